// The calls after a completed Jacoby transfer: the responder's second call
// (raise, notrump, a second suit, the ace ask, Walsh and four-card transfer
// follow-ups), and the opener's answer to responder's notrump or relay.
#include <algorithm>

#include "bidding/Bidder.h"
#include "bidding/Contracts.h"
#include "deal/Codes.h"
#include "deal/DealState.h"
#include "deal/Hands.h"

namespace tw::bidding {

using namespace contracts;

bool Bidder::BelaMarked() {
    return On("Bela");
}

// Rates the candidate as responder's second bid. The branches are tried in order and each one
// returns, so a call belongs to the first branch that fits and the natural new suit at the end
// takes what is left. Passes and doubles, with codes below 3, are not rated.
void Bidder::RebidAfterTransferCompleted() {
    THands& me = Me();
    TShownRanges& S = ShownBlock;
    const int call = deal.CandidateCall;
    const int level = deal.CandidateLevel;
    const int strain = deal.CandidateStrain;
    if (call < 3) return;
    // T is the suit the transfer showed, one strain above the bid made: a diamond bid gives
    // hearts. When that is no suit, there was no transfer to follow up.
    const int T = StrainAbove(OwnLastStrain);
    if (!IsSuit(T)) return;
    // Cards needed in T to guarantee eight between the hands; opposite a partner who has shown
    // two, fit is 6.
    const int fit = 8 - PartnerMinLen(T);

    // With "Gerb" on, four clubs asks and four notrump falls through to the notrump branch below
    // as a plain contract. Opposite a partner with at least 15 points the ask needs 32 - 15 = 17.
    if ((call == FourNotrump && !On("Gerb")) || (call == MakeBid(4, 0) && On("Gerb"))) {
        At("RebidAfterTransferCompleted", 1);
        ScoreAceAsk();
        S.FocusSuit = static_cast<std::uint8_t>(T);
        SetMinLen(T, fit);
        S.MinPoints = 32 - PartnerMin;
        return;
    }
    if (strain == 4) {
        At("RebidAfterTransferCompleted", 2);
        PlaceContract();
        if (level < 4) {
            // Five cards in the suit shown and a balanced hand: partner chooses.
            Meaning(84);
            for (int s = 0; s < 4; ++s)
                SetMaxLen(s, 4);
            // The loop has just capped T at four along with the other suits, so this range must
            // follow it. With exactly five cards promised, a six-card suit refuses the bid.
            SetSuitRange(T, 5, 5);
            if (Len(T) >= 6) Reject();
            OpponentSuitsStopped();
        }
        return;
    }
    if (strain == T) {
        At("RebidAfterTransferCompleted", 3);
        Meaning(68);
        SetMinLen(T, fit);
        Score(45);
        if (level == 3)
            Points(InviteNeed, deal.GameNeed - 1);
        else if (level == 4)
            Points(deal.GameNeed, SlamTryNeed);
        else
            Reject();
        // Length beyond what the bid promises makes up for one point.
        if (MinLen(T) < Len(T)) S.MinPoints -= 1;
        return;
    }
    if (deal.OpponentsShowedSuit(strain)) {
        At("RebidAfterTransferCompleted", 4);
        CueBidTheirSuit();
        SetMinLen(T, 5);
        if (JumpLevel > 0) Reject();
        return;
    }
    // Tested before the branch for both majors: with this convention on, three hearts after a
    // transfer to spades shows four spades, not five.
    if (BelaMarked() && JumpLevel == 0 && level == 3) {
        // Four cards in the suit shown, five or six in this one.
        At("RebidAfterTransferCompleted", 5);
        Meaning(108);
        SetSuitRange(T, 4, 4);
        SetSuitRange(strain, 5, 6);
        Alert(42);
        Score(200);
        Points(InviteNeed - 1, deal.GameNeed - 1);
        return;
    }
    if (strain == 2 && T == 3) {
        // Five or more cards in both majors.
        At("RebidAfterTransferCompleted", 6);
        Meaning(102);
        SetSuitRange(2, 5, 6);
        SetSuitRange(3, 5, 6);
        Score(100);
        // The point ranges climb with the level without overlapping from five upwards. With
        // PartnerMin 15, level five stops at 17, six takes 18 to 21 and seven starts at 22.
        switch (level) {
        case 3: Points(InviteNeed - 1, deal.GameNeed - 1); break;
        case 4: Points(deal.GameNeed, SlamTryNeed - 1); break;
        case 5: Points(SlamTryNeed, 32 - PartnerMin); break;
        case 6: Points(33 - PartnerMin, 36 - PartnerMin); break;
        case 7: Points(37 - PartnerMin, 40); break;
        default: break;
        }
        return;
    }
    if (call == TwoSpades && T == 2 && On("WALS")) {
        // Walsh: a slam try in a good long minor.
        At("RebidAfterTransferCompleted", 7);
        Meaning(84);
        Alert(115);
        Points(SlamTryNeed, 40);
        const bool good = me.LongestLength() >= 6 && me.SecondLength() <= 4 &&
                          SlamTrySuitQuality(me.LongestSuit());
        Score(good ? 50 : -100);
        return;
    }
    At("RebidAfterTransferCompleted", 8);
    Meaning(108);
    if (JumpLevel == 0) {
        // MinPoints serves first as scratch: the requirement of the next level becomes the maximum
        // when the convention is on, and only then is the real minimum stored. Swapping these
        // lines would lose that maximum.
        SetMinPointsForLevel(level + 1);
        if (BelaMarked()) S.MaxPoints = S.MinPoints;
        S.MinPoints = PointsNeededForLevel(level) + 2;
    } else {
        S.MinPoints = deal.GameNeed;
    }
    if (deal.OurMeanings.Contains(43) && JumpLevel == 0) {
        SetMinLen(strain, 4);
        S.MaxPoints = 40;
    } else {
        SetMinLen(strain, JumpLevel > 0 ? 5 : 4);
    }
    const int len = Len(strain);
    // A four-card suit scores less the further the bid lies from the last contract, so the cheaper
    // one wins: 9 at distance 1. Five cards score 30 and six score 40.
    Score(len == 4 ? 10 - CallDistance(deal.LastContract, call) : 10 * len - 20);
    SetMinLen(T, 5);
    switch (level) {
    case 4: S.MaxPoints = 32 - PartnerMin; break;
    case 5: Points(SlamNeed - 1, SlamNeed); break;
    case 6: Points(SlamNeed + 1, SlamNeed + 2); break;
    case 7: Points(SlamNeed + 3, 40); break;
    default: break;
    }
    // Replaces the length score, so a new suit above the four level wins only when hardly anything
    // else scores.
    if (level > 4) Score(1);
}

void Bidder::OpenerAfterTransferNotrump() {
    TShownRanges& S = ShownBlock;
    const int call = deal.CandidateCall;
    const int level = deal.CandidateLevel;
    const int strain = deal.CandidateStrain;
    if (call < 3) return;
    const bool walshRelay =
        On("WALS") && ((PartnerPreviousCall == TwoDiamonds && PartnerLastCall == TwoSpades) ||
                       (PartnerPreviousCall == MakeBid(3, 1) && PartnerLastCall == ThreeSpades));
    if (walshRelay) {
        // After the relay only the notrump asking for the minor.
        At("OpenerAfterTransferNotrump", 1);
        if (strain == 4 && JumpLevel == 0)
            Meaning(84);
        else
            Undefined();
        return;
    }
    if ((PartnerLastCall == TwoNotrump && OwnPreviousCall == TwoDiamonds) ||
        (PartnerLastCall == ThreeNotrump && OwnPreviousCall == MakeBid(3, 1))) {
        // Responder names his long minor: directly, or a major for the minor
        // two strains below with a good suit.
        if (!IsSuit(strain) || JumpLevel > 0) return;
        At("OpenerAfterTransferNotrump", 2);
        Meaning(108);
        S.MinPoints = SlamTryNeed;
        if (strain <= 1) {
            SetMinLen(strain, 6);
            Alert(152);
            Score(50);
        } else {
            const int minor = strain - 2;
            SetMinLen(minor, 6);
            Alert(153);
            const int hcp = HcpIn(minor);
            if (hcp >= 9 || (hcp == 8 && Me().Suits[minor].HasRank(11))) Score(100);
        }
        return;
    }
    if (level > GameLevelOfStrain) return;
    At("OpenerAfterTransferNotrump", 3);
    // Falls back to 4, notrump, when partner's previous call was no bid; the suit tests below then
    // skip T.
    const int T = IsBid(PartnerPreviousCall) ? StrainAbove(BidStrain(PartnerPreviousCall)) : 4;
    Meaning(68);
    Score(70);
    // Choosing another strain denies three cards in the transfer suit, and choosing T promises
    // them.
    if (IsSuit(T)) {
        if (T != strain)
            SetMaxLen(T, 2);
        else
            SetMinLen(T, 3);
    }
    if (IsSuit(strain) && strain != T) SetMinLen(strain, 6);
    // Only below three notrump is there still an invitation to answer. If opener has shown at
    // least 15, bidding three notrump or higher needs 17, while a lower three-level bid caps the
    // hand at 16.
    if (deal.LastContract < ThreeNotrump) {
        const int earlier = Me().Shown.MinPoints;
        if (call >= ThreeNotrump)
            S.MinPoints = earlier + 2;
        else if (level == 3)
            S.MaxPoints = earlier + 1;
    }
}

} // namespace tw::bidding
