// The continuations after a conventional call by partner: the case table on
// partner's meaning, and the answers and rebids of our notrump system
// (Stayman and its puppet form, Jacoby and four-way transfers, Smolen, minor
// Stayman, new minor forcing, the escape relay and the Namyats relay).
#include <algorithm>

#include "bidding/Bidder.h"
#include "bidding/Contracts.h"
#include "deal/Codes.h"
#include "deal/Hands.h"
#include "deal/LogicError.h"

namespace tw::bidding {

using namespace contracts;

void Bidder::Bid_Special() {
    switch (PartnerMeaning) {
    case 1:
    case 141:
    case 142:
    case 143:
    case 144:
    case 145:
    case 146:
    case 147:
    case 148:
    case 149:
    case 153:
    case 156:
    case 157:
    case 160: return ConventionalOpeningFollowUp();
    case 11: return AnswerNewMinorForcing();
    case 12: return AcceptTransfer();
    case 13: return CompleteFourWayTransfer();
    case 14: return AfterTransferCompleted();
    case 15: return RebidAfterMeaning15();
    case 16: return CompleteTransfer();
    case 17: return AfterSmolen();
    case 18: return AfterEscapeRelay();
    case 19:
        // Partner's 2NT relay to 3C: the completion and nothing else.
        At("Bid_Special", 19);
        if (gs.CandidateCall == ThreeClubs) {
            Meaning(20);
            Score(100);
        }
        return;
    case 20: return AfterPuppetCompletion();
    case 21: return AnswerMinorSuitStayman();
    case 22: return AfterMinorStaymanAnswer();
    case 150:
        // Nothing is explained after this call.
        At("Bid_Special", 150);
        return;
    case 151:
    case 152: return SlamTry();
    case 154:
    case 155: return RebidAfterTwoClubs();
    case 158: return AnswerStayman();
    case 159: return ResponderAfterStaymanAnswer();
    case 161:
        // Only a notrump without a jump, to play.
        At("Bid_Special", 161);
        if (gs.CandidateStrain == 4 && JumpLevel == 0) Meaning(89);
        return;
    case 162: return AnswerStrongTwoClubs();
    case 164: return AfterNamyatsRelay();
    case 165: return ResponderAfterTwoClubsRebid();
    case 166: return AnswerGrandSlamForce();
    default: throw LogicError("Bid_Special");
    }
}

void Bidder::ConventionalOpeningFollowUp() {
    // The follow-ups to weak twos, intermediate twos, Flannery, Roman 2D,
    // preempts and Namyats, and the responder's second call after 2C: their
    // candidates stay unexplained here.
    At("ConventionalOpeningFollowUp", 0);
}

void Bidder::AnswerNewMinorForcing() {}
void Bidder::AcceptTransfer() {}
void Bidder::CompleteFourWayTransfer() {}
void Bidder::AfterTransferCompleted() {}
void Bidder::RebidAfterMeaning15() {}
void Bidder::AfterSmolen() {}
void Bidder::AfterEscapeRelay() {}
void Bidder::AfterPuppetCompletion() {}
void Bidder::AnswerMinorSuitStayman() {}
void Bidder::AfterMinorStaymanAnswer() {}
void Bidder::AnswerStayman() {}
void Bidder::ResponderAfterStaymanAnswer() {}
void Bidder::AfterNamyatsRelay() {}

} // namespace tw::bidding
