// The continuations after a conventional call by partner: the case table on
// partner's meaning, and the answers and rebids of our notrump system
// (Stayman and its puppet form, Jacoby and four-way transfers, Smolen, minor
// Stayman, new minor forcing, the escape relay and the Namyats relay).
#include <algorithm>

#include "bidding/Bidder.h"
#include "bidding/Contracts.h"
#include "deal/Codes.h"
#include "deal/DealState.h"
#include "deal/Hands.h"
#include "deal/LogicError.h"

namespace tw::bidding {

using namespace contracts;

// Dispatches on the meaning given to partner's last call, so a Meaning set in a branch below picks
// the method for the next turn: AnswerStayman sets 159, which leads partner to
// ResponderAfterStaymanAnswer. A meaning without a case throws LogicError, so a new one needs its
// entry here before calls with it are routed to this table.
void Bidder::Bid_Special() {
    switch (PartnerMeaning) {
    case 1: return RespondToNamyats();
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
        if (deal.CandidateCall == ThreeClubs) {
            // Meaning 20 takes partner on to AfterPuppetCompletion at his next turn.
            Meaning(20);
            Score(100);
        }
        return;
    case 20: return AfterPuppetCompletion();
    case 21: return AnswerMinorSuitStayman();
    case 22: return AfterMinorStaymanAnswer();
    case 141: return RespondToWeakTwo();
    case 142: return RespondToIntermediateTwo();
    case 143: return OpenerAfterWeakTwoResponse();
    case 144: return AnswerOgust();
    case 145: return AfterOgustAnswer();
    case 146: return RespondToFlannery();
    case 147: return AfterFlanneryResponse();
    case 148: return RespondToRomanTwoDiamonds();
    case 149: return AfterRomanRelay();
    case 150:
        // Nothing is explained after this call.
        At("Bid_Special", 150);
        return;
    case 151:
    case 152: return SlamTry();
    case 153: return AfterIntermediateTwoResponse();
    case 154:
    case 155: return RebidAfterTwoClubs();
    case 156: return SecondNegative();
    case 157: return ResponderAfterTwoClubsSequence();
    case 158: return AnswerStayman();
    case 159: return ResponderAfterStaymanAnswer();
    case 160: return RespondToPreempt();
    case 161:
        // Only a notrump without a jump, to play.
        At("Bid_Special", 161);
        if (deal.CandidateStrain == 4 && JumpLevel == 0) Meaning(89);
        return;
    case 162: return AnswerStrongTwoClubs();
    case 164: return AfterNamyatsRelay();
    case 165: return ResponderAfterTwoClubsRebid();
    case 166: return AnswerGrandSlamForce();
    default: throw LogicError("Bid_Special");
    }
}

// Each form counts only if its option is on and our side has made the notrump call it belongs to:
// Pup1 goes with meaning 41, Pup2 with 43.
bool Bidder::PuppetStaymanPlayed() {
    return (On("Pup1") && deal.OurMeanings.Contains(41)) ||
           (On("Pup2") && deal.OurMeanings.Contains(43));
}

// The candidate is partner's suit bid one step higher: the completion.
static bool OneStepAbove(int partnerCall, int call) {
    // Without the IsBid test, a partner call coded 2, which is no bid, would make 1C (code 3) look
    // like a completion.
    return IsBid(partnerCall) && call == partnerCall + 1;
}

// The bare completion scores 10. A super-accept in a suit scores 0 under WALS when the right-hand
// opponent passed, otherwise 100 under ACCP, and is rejected with neither; less than five points
// in the suit bid brings the score down to 0, below the completion.
void Bidder::AcceptTransfer() {
    TShownRanges& S = ShownBlock;
    const int call = deal.CandidateCall;
    const int strain = deal.CandidateStrain;
    if (call < 3) return;
    if (OneStepAbove(PartnerLastCall, call)) {
        At("AcceptTransfer", 1);
        Meaning(14);
        Score(10);
        // Once the transfer is doubled, completing is no longer automatic under ACCP: it shows
        // three or four cards.
        if (deal.DoubledState == 1 && On("ACCP")) {
            SetSuitRange(strain, 3, 4);
            Alert(53);
        }
        return;
    }
    if (CallDistance(deal.LastContract, call) > 6) return;
    // A super-accept: four-card support and a maximum.
    At("AcceptTransfer", 2);
    Meaning(14);
    if (On("WALS") && call != TwoNotrump && deal.RhoPassed) {
        Score(0);
    } else if (On("ACCP")) {
        Score(100);
        Alert(142);
    } else {
        Reject();
    }
    if (IsSuit(PartnerSuit)) SetSuitRange(PartnerSuit, 4, 4);
    if (strain == 4) {
        Score(1);
    } else {
        SetSuitRange(strain, 4, 4);
        if (HcpIn(strain) < 5) Score(0);
    }
    S.MinPoints = S.MaxPoints - 1;
}

void Bidder::CompleteFourWayTransfer() {
    TShownRanges& S = ShownBlock;
    const int call = deal.CandidateCall;
    const int strain = deal.CandidateStrain;
    if (call < 3) return;
    if (Is("1N2S", "4-WAY ")) {
        At("CompleteFourWayTransfer", 1);
        Meaning(102);
        S.AgreedStrain = static_cast<std::uint8_t>(strain);
        // In this setting there is a single completion, 3C over our 1NT or 4C over our 2NT; other
        // bids score -100.
        const bool completion = (call == ThreeClubs && OwnLastCall == OneNotrump) ||
                                (call == MakeBid(4, 0) && OwnLastCall == TwoNotrump);
        Score(completion ? 100 : -100);
        return;
    }
    if (CallDistance(PartnerLastCall, call) > 2) return;
    At("CompleteFourWayTransfer", 2);
    Meaning(68);
    const int agreed = PartnerShown.AgreedStrain;
    S.AgreedStrain = static_cast<std::uint8_t>(agreed);
    // The two steps tell partner about his suit. This one, with three cards and a top honour,
    // scores 50 and beats the other's 40; without the honour it scores -100 and the other step is
    // preferred.
    if (strain == StrainAbove(OwnLastStrain)) {
        S.FocusSuit = static_cast<std::uint8_t>(agreed);
        if (IsSuit(agreed)) {
            SetMinLen(agreed, 3);
            S.Stopper[agreed] = 1;
            Score(Me().Suits[agreed].TopHonourCount() > 0 ? 50 : -100);
        }
    } else {
        Score(40);
    }
}

// Answers stay on the level of partner's question. Majors are shown from four cards, or five in
// puppet and in a suit the opponents have shown; a minor or notrump limits both majors. A spade
// answer also denies four hearts unless hearts are theirs, so a hand with both bids hearts.
void Bidder::AnswerStayman() {
    TShownRanges& S = ShownBlock;
    const int call = deal.CandidateCall;
    const int strain = deal.CandidateStrain;
    if (call < 3 || deal.CandidateLevel > BidLevel(PartnerLastCall)) return;
    const bool rhoBid = IsBid(Me().RhoLastCall);
    const bool puppet = PuppetStaymanPlayed();
    if (strain == 4) {
        At("AnswerStayman", 1);
        Meaning(116);
        OpponentSuitsStopped();
        SetMaxLen(2, 3);
        SetMaxLen(3, 3);
        // After our own 128 the answers split on strength: notrump shows 11 or more, the minor
        // denial at most 10.
        if (OwnLastMeaning == 128) S.MinPoints = 11;
        if (On("Cart"))
            Score(8);
        else if (rhoBid && S.MinPoints < 14)
            Reject();
        return;
    }
    At("AnswerStayman", 2);
    Meaning(159);
    Score(WeakNoTrump() && deal.DoubledState == 0 && rhoBid ? -100 : 9);
    if (IsMajor(strain)) {
        SetMinLen(strain, deal.OpponentsShowedSuit(strain) || puppet ? 5 : 4);
        if (strain == 3 && !deal.OpponentsShowedSuit(2)) SetMaxLen(2, 3);
        return;
    }
    // The denial in a minor.
    for (int m = 2; m <= 3; ++m)
        SetMaxLen(m, deal.OpponentsShowedSuit(m) || puppet ? 4 : 3);
    if (puppet) {
        Alert(155);
        if (!(Len(2) == 4 && Len(3) == 4)) Reject();
    }
    if (OwnLastMeaning == 128) S.MaxPoints = 10;
}

// Strength comes from the level first, then the strain decides the shape. Some branches replace
// the points, as Crawling Stayman and the slam-going minor do, so the ladder has to run before
// them. Partner's answer and the puppet setting decide what a major means: a raise, the major not
// held, or a suit of responder's own.
void Bidder::ResponderAfterStaymanAnswer() {
    TShownRanges& S = ShownBlock;
    const int call = deal.CandidateCall;
    const int level = deal.CandidateLevel;
    const int strain = deal.CandidateStrain;
    if (call < 3) return;
    const int answer = PartnerLastStrain;
    const bool puppetDenial = PartnerLastCall == TwoDiamonds && PuppetStaymanPlayed();

    // The strength each level shows.
    if (level < GameLevelOfStrain && JumpLevel == 0) {
        Points(InviteNeed - 1, deal.GameNeed - 2);
    } else if (level <= GameLevelOfStrain) {
        Points(deal.GameNeed - 1, SlamTryNeed - 1);
    } else if (level == 5) {
        Points(SlamTryNeed, 32 - PartnerMin);
    } else if (level == 6) {
        Points(33 - PartnerMin, 36 - PartnerMin);
    } else if (level == 7) {
        Points(37 - PartnerMin, 40);
    }

    if (strain == 4) {
        if (puppetDenial) {
            At("ResponderAfterStaymanAnswer", 2);
            Meaning(108);
            if (JumpLevel > 0) {
                SetSuitRange(2, 0, 3);
                SetSuitRange(3, 0, 3);
                Alert(151);
            } else {
                SetSuitRange(2, 4, 4);
                SetSuitRange(3, 4, 4);
                Alert(150);
            }
            Score(100);
            return;
        }
        At("ResponderAfterStaymanAnswer", 2);
        Meaning(116);
        // A heart answer first limits spades to three. Unless the plain 2NT applies, that limit is
        // then replaced by exactly four: notrump after Stayman promises the major opener has not
        // shown.
        if (answer == 2) SetMaxLen(3, 3);
        if (IsMajor(answer)) {
            const bool plainTwoNotrump = level == 2 && (Is("1N2N", "-> 3\xC0") || !LebensohlOn() ||
                                                        deal.TheirMeanings == TMeaningSet{27});
            if (!plainTwoNotrump) {
                SetMaxLen(answer, 3);
                SetSuitRange(OtherMajor(answer), 4, 4);
            }
        } else {
            SetMaxLen(2, 4);
            SetMaxLen(3, 4);
        }
        // The ladder has no step for 4NT, which lies above notrump's game and under the five
        // level. Facing 15 it shows 17 to 18.
        if (level == 4) {
            Points(32 - PartnerMin, 33 - PartnerMin);
            Score(10);
        } else if (level >= 5) {
            PlaceContract();
            return;
        }
        if (level < 3) {
            for (int s = 0; s < 4; ++s)
                if (deal.OpponentsShowedSuit(s) && !Me().Suits[s].HasStopper()) Score(0);
        } else {
            OpponentSuitsStopped();
        }
    } else if (call == MakeBid(4, 0) && On("Gerb")) {
        At("ResponderAfterStaymanAnswer", 3);
        ScoreAceAsk();
        if (answer <= 1) SetMinLen(answer, 0);
    } else if (strain == answer && IsMajor(strain)) {
        At("ResponderAfterStaymanAnswer", 4);
        Meaning(68);
        SetMinLen(strain, level > 4 && JumpLevel > 0 ? std::min(FitTarget, 5) : FitTarget);
        Score(20);
    } else if (puppetDenial && IsMajor(strain)) {
        // Puppet Stayman: responder names the major he does not hold.
        At("ResponderAfterStaymanAnswer", 5);
        Meaning(108);
        Alert(149);
        Score(100);
        // Naming the major not held lets the notrump hand play in the other one. A single jump
        // names a major that is held: hearts show four with four or five spades, spades show four
        // with five hearts.
        if (JumpLevel == 0) {
            SetSuitRange(strain, 0, 3);
            SetSuitRange(OtherMajor(strain), 4, 4);
        } else if (JumpLevel == 1) {
            SetSuitRange(strain, 4, 4);
            if (strain == 2)
                SetSuitRange(3, 4, 5);
            else
                SetSuitRange(2, 5, 5);
            S.MaxPoints = 40;
        } else {
            Reject();
        }
    } else if (IsMajor(strain)) {
        At("ResponderAfterStaymanAnswer", 6);
        // Has to be tested before Smolen and the natural bid, which would otherwise claim 2H. Its
        // range, starting at 0, replaces the ladder's.
        if (call == TwoHearts && PartnerLastCall == TwoDiamonds && On("CRAW") &&
            deal.PartnerSeat == deal.OpenerSeat) {
            // Crawling Stayman: weak with both majors.
            Meaning(102);
            Alert(148);
            Points(0, InviteNeed - 1);
            SetMinLen(2, 4);
            SetMinLen(3, 4);
        } else if (level < 4 && On("SMOL") && deal.LastStrain == 1) {
            // Smolen: four cards in the major bid, five or more in the other.
            Meaning(17);
            // Meaning 17 takes opener to AfterSmolen, where he chooses between a major and
            // notrump.
            Alert(9);
            SetSuitRange(strain, 4, 4);
            SetSuitRange(OtherMajor(strain), 5, 7);
            Score(100);
        } else {
            Meaning(95);
            SetSuitRange(strain, 5, 7);
            SetSuitRange(OtherMajor(strain), 4, 4);
            if (IsMajor(answer)) {
                SetSuitRange(answer, 0, 3);
                SetMinLen(strain, 6);
            } else if (PartnerLastCall == TwoDiamonds) {
                SetMinLen(strain, 5);
            }
            Score(Len(strain) + 5);
        }
    } else if (strain <= 1 && Is(strain == 0 ? "1N3C" : "1N3D", "FORCIN")) {
        At("ResponderAfterStaymanAnswer", 7);
        Meaning(81);
        SetMinLen(strain, JumpLevel + 6);
        Score(JumpLevel > 0 ? -100 : 6);
    } else {
        At("ResponderAfterStaymanAnswer", 7);
        // In ConstructiveSuitBid this meaning leads opener to AfterStaymanFollowUp.
        Meaning(118);
        Points(SlamTryNeed, 40);
        Score(JumpLevel > 0 ? -100 : 50);
        SetMinLen(strain, 6);
        S.MaxLosers = 5.5;
    }

    // A non-jump below game was capped as an invitation. When the known points exceed 28, say 14
    // facing 15, the cap is lifted, so that a strong hand can also make the bid.
    if (level < GameLevelOfStrain && std::max(S.MinPoints, Me().Shown.MinPoints) + PartnerMin > 28)
        S.MaxPoints = 40;
}

// Bidding partner's suit shows three-card support, other answers at most two cards there. Outside
// the step answers, support without a jump takes the bottom of the range and a jump the top: 12 to
// 14 becomes 12 to 13 or 13 to 14.
void Bidder::AnswerNewMinorForcing() {
    THands& me = Me();
    TShownRanges& S = ShownBlock;
    const int call = deal.CandidateCall;
    const int level = deal.CandidateLevel;
    const int strain = deal.CandidateStrain;
    if (call < 3 || level > 3) return;
    const int P = PartnerSuit;
    if (Is("Witt", "1") && level == 3 && deal.RhoPassed && deal.LastLevel == 2) {
        // Step answers at the three level by the top honours in partner's suit.
        At("AnswerNewMinorForcing", 1);
        Meaning(68);
        Alert(40);
        // Rejected first, so that only a step that fits the hand earns a score: clubs for no top
        // honour, hearts for one, spades for two. A lone queen fits both diamonds and hearts, and
        // the 60 for diamonds beats 50.
        Reject();
        S.MinPoints += 2;
        if (!IsSuit(P)) return;
        SetMinLen(P, 3);
        const TSuitData& sd = me.Suits[P];
        const int t = sd.TopHonourCount();
        if (strain == 0 && t == 0)
            Score(50);
        else if (strain == 1 && sd.TopHonours() == "Q")
            Score(60);
        else if (strain == 2 && t == 1)
            Score(50);
        else if (strain == 3 && t == 2)
            Score(50);
        else if (strain == 4 && t == 0 && me.ShapeCode == 4333) {
            Score(50);
            Meaning(89);
        }
        return;
    }
    if (!IsSuit(P)) return;
    if (strain != P) {
        At("AnswerNewMinorForcing", 2);
        Meaning(116);
        Alert(15);
        SetMaxLen(P, 2);
        if (IsSuit(strain)) {
            SetMinLen(strain, 3);
            S.Stopper[strain] = 1;
        }
        if (IsSuit(me.Shown.FirstSuit)) S.Stopper[me.Shown.FirstSuit] = 1;
        if (deal.LastContract != PartnerLastCall) Reject();
        if (strain == 4) {
            if (OwnLastStrain == 4 && level == BidLevel(OwnLastCall) + 1) S.MinPoints += 1;
            if (!(JumpLevel <= 1 && call <= ThreeNotrump)) {
                Reject();
                SetMinPointsForLevel(level);
            }
        } else if (JumpLevel == 0) {
            S.MaxPoints -= 1;
            Score(Len(strain) + (me.Suits[strain].HasStopper() ? 10 : 0));
            if (IsBid(OwnPreviousCall) && strain == BidStrain(OwnPreviousCall))
                SetMinLen(strain, 5);
        }
        return;
    }
    At("AnswerNewMinorForcing", 3);
    Meaning(68);
    SetMinLen(P, 3);
    if (IsBid(me.RhoLastCall)) SetMinPointsForLevel(level);
    if (JumpLevel == 0) {
        S.MaxPoints = S.MinPoints + 1;
    } else if (JumpLevel == 1) {
        // The jump shows the top of the range already shown.
        S.MinPoints = S.MaxPoints - 1;
        S.Stopper[P] = 1;
    } else {
        Reject();
    }
}

// Support for a major below the five level scores 100; notrump below the four level limits both
// majors to a doubleton. The higher choices, a jump, four of a major or 3NT, add a point to the
// minimum.
void Bidder::AfterSmolen() {
    TShownRanges& S = ShownBlock;
    const int level = deal.CandidateLevel;
    const int strain = deal.CandidateStrain;
    if (deal.CandidateCall < 3) return;
    if (IsMajor(strain) && level < 5) {
        At("AfterSmolen", 1);
        Meaning(68);
        SetMinLen(strain, FitTarget);
        if (level == 4 || JumpLevel > 0) S.MinPoints += 1;
        Score(100);
    } else if (strain == 4 && level < 4) {
        At("AfterSmolen", 2);
        Meaning(116);
        SetMaxLen(2, 2);
        SetMaxLen(3, 2);
        if (level == 3 || JumpLevel > 0) S.MinPoints += 1;
    }
}

// A completion looks the same whatever it answers, so our own last meaning tells which sequence is
// running: 12 for the transfer, 90 for the Lebensohl relay.
void Bidder::AfterTransferCompleted() {
    switch (OwnLastMeaning) {
    case 12: return RebidAfterTransferCompleted();
    case 90: return AfterLebensohlCompletion();
    case 93: {
        const int call = deal.CandidateCall;
        if (call < 3 || PartnerPreviousCall != deal.LastContract) return;
        At("AfterTransferCompleted", 93);
        if (call == deal.LastContract + 1) {
            Meaning(116);
            Score(10);
        } else if (call == TwoNotrump) {
            Meaning(116);
            if (IsSuit(deal.LastStrain)) ShownBlock.Stopper[deal.LastStrain] = 1;
        }
        return;
    }
    case 114:
        if (deal.CandidateCall >= 3 &&
            (Me().LongestSuit() == deal.LastStrain || deal.CandidateStrain == 4)) {
            At("AfterTransferCompleted", 114);
            FindBid();
        }
        return;
    default: return;
    }
}

// Sorts the bid by its place relative to their suit. A lower suit is to play and stays under
// GameNeed. A higher one asks for 24 points together and notrump for 25: facing 15, that is 9 and
// 10.
void Bidder::AfterLebensohlCompletion() {
    TShownRanges& S = ShownBlock;
    const int call = deal.CandidateCall;
    const int strain = deal.CandidateStrain;
    const int opp = OpponentSuit();
    if (call < 3 || JumpLevel > 0 || !IsSuit(opp)) return;
    const int len = IsSuit(strain) ? Len(strain) : 0;
    if (strain == 4) {
        At("AfterLebensohlCompletion", 1);
        Meaning(116);
        Alert(25);
        SetAllSuitsRange(5);
        Score(PairMinPoints);
        S.Stopper[opp] = 1;
        S.MinPoints = 25 - PartnerMin;
    } else if (strain < opp) {
        At("AfterLebensohlCompletion", 2);
        Meaning(89);
        SetMinLen(strain, 5);
        S.MaxPoints = deal.GameNeed - 1;
        // Partner's three clubs is already the contract. With GameNeed 10, a floor of 20 over a
        // ceiling of 9 leaves no hand for another club bid, so passing plays the suit.
        if (strain == deal.LastStrain)
            S.MinPoints = 20;
        else
            Score(10);
    } else if (strain > opp) {
        At("AfterLebensohlCompletion", 3);
        Meaning(108);
        SetMinLen(strain, 5);
        Score(len + 20 + (IsMajor(strain) ? 10 : 0));
        S.MinPoints = 24 - PartnerMin;
    } else {
        // The cue bid of their suit: the unbid majors without a stopper.
        At("AfterLebensohlCompletion", 4);
        Meaning(119);
        if (IsMajor(opp)) {
            SetSuitRange(OtherMajor(opp), 4, 4);
        } else {
            SetMinLen(2, 3);
            SetMinLen(3, 3);
        }
        Score(Me().Suits[opp].HasStopper() ? 30 : -100);
        S.Stopper[opp] = 1;
        Alert(25);
        S.MinPoints = InviteNeed;
    }
}

// Without interference or a jump, offers the first suit shown or a lower one. A lower suit claims
// a stopper, and the score is the points held in the suit bid, so the strongest holding wins.
void Bidder::RebidAfterMeaning15() {
    const int strain = deal.CandidateStrain;
    const int first = Me().Shown.FirstSuit;
    if (deal.CandidateCall < 3 || JumpLevel != 0 || !deal.RhoPassed || !IsSuit(strain) ||
        !IsSuit(first) || strain > first)
        return;
    At("RebidAfterMeaning15", 1);
    Meaning(68);
    if (strain != first) ShownBlock.Stopper[strain] = 1;
    Score(HcpIn(strain));
}

// Correcting partner's undisturbed clubs to diamonds sets no point minimum; other suits, or
// diamonds reached otherwise, must have the strength for their level.
void Bidder::AfterEscapeRelay() {
    const int call = deal.CandidateCall;
    const int strain = deal.CandidateStrain;
    if (call < 3) return;
    if (PartnerLastCall == deal.LastContract && PartnerLastStrain == 0 && strain == 1 &&
        JumpLevel == 0) {
        At("AfterEscapeRelay", 1);
        Meaning(89);
        SetMinLen(1, 5);
        ShownBlock.FocusSuit = 1;
    } else if (IsSuit(strain)) {
        At("AfterEscapeRelay", 2);
        Meaning(108);
        SetMinLen(strain, 5);
        SetMinPointsForLevel(deal.CandidateLevel);
    }
}

void Bidder::AfterPuppetCompletion() {
    TShownRanges& S = ShownBlock;
    const int strain = deal.CandidateStrain;
    if (deal.CandidateCall < 3 || JumpLevel != 0) return;
    // A three-suited hand: the call names the short suit (3NT short clubs).
    At("AfterPuppetCompletion", 1);
    Meaning(109);
    Alert(84);
    S.HcpOnly = true;
    // All four suits get 4 to 5 cards first, and the short one is overwritten below; in the
    // reverse order the loop would erase the shortness.
    for (int s = 0; s < 4; ++s)
        SetSuitRange(s, 4, 5);
    // Clubs and notrump both show short clubs and divide the range: notrump up to 16, clubs from
    // 17.
    if (strain == 0)
        S.MinPoints = 17;
    else if (strain == 4)
        S.MaxPoints = 16;
    SetSuitRange(strain == 4 ? 0 : strain, 0, 1);
}

// Notrump scores 100 and denies four cards in either minor. With four cards clubs score 108 and
// diamonds 107, with five diamonds 109, so the longer minor wins and equal length goes to clubs.
void Bidder::AnswerMinorSuitStayman() {
    const int call = deal.CandidateCall;
    const int strain = deal.CandidateStrain;
    const int rho = Me().RhoLastCall;
    if (call < 3 || JumpLevel > 0 || IsMajor(strain) || (IsBid(rho) && BidLevel(rho) > 1)) return;
    At("AnswerMinorSuitStayman", 1);
    Meaning(22);
    if (strain == 4) {
        Score(100);
        SetMaxLen(0, 3);
        SetMaxLen(1, 3);
    } else {
        SetMinLen(strain, 4);
        Score(2 * Len(strain) + 100 - strain);
    }
}

// The tests narrow step by step: minors from the four level, minors more than two steps above
// partner's answer, majors and notrump, and last a minor within two steps. Each branch relies on
// the earlier ones having returned.
void Bidder::AfterMinorStaymanAnswer() {
    THands& me = Me();
    TShownRanges& S = ShownBlock;
    const int call = deal.CandidateCall;
    const int level = deal.CandidateLevel;
    const int strain = deal.CandidateStrain;
    if (call < 3) return;
    const bool minor = strain <= 1;
    if (minor && level >= 4) {
        At("AfterMinorStaymanAnswer", 1);
        Meaning(68);
        SetMinLen(strain, FitTarget);
        const int need = PointsNeededForLevel(level);
        Points(need - 1, need + 2);
        Score(Len(strain) + PartnerMinLen(strain));
        return;
    }
    if (JumpLevel > 1 || level >= 5) return;
    const int distance = CallDistance(PartnerLastCall, call);
    if (minor && distance > 2) {
        At("AfterMinorStaymanAnswer", 3);
        Meaning(102);
        SetSuitRange(0, 5, 6);
        SetSuitRange(1, 5, 6);
        Points(SlamTryNeed, SlamTryNeed + 2);
        if (strain == PartnerLastStrain)
            Score(200);
        else if (strain == 1)
            Reject();
        return;
    }
    if (!minor) {
        At("AfterMinorStaymanAnswer", 4);
        Meaning(102);
        SetSuitRange(0, 4, 6);
        SetSuitRange(1, 4, 6);
        int agreed;
        // Partner's four-card minor is taken as trumps, clubs first. Without one it is notrump,
        // unless this hand has a seven-card suit of its own.
        if (PartnerShown.MinLength[0] == 4)
            agreed = 0;
        else if (PartnerShown.MinLength[1] == 4)
            agreed = 1;
        else if (me.LongestLength() < 7)
            agreed = 4;
        else
            agreed = me.LongestSuit();
        S.AgreedStrain = static_cast<std::uint8_t>(agreed);
        S.FocusSuit = static_cast<std::uint8_t>(agreed);
        // The second test wins when both hold: a jump to the four level needs 31 together, not 33.
        // Facing 15 that is 16 instead of 18.
        if (JumpLevel == 1) S.MinPoints = 33 - PartnerMin;
        if (JumpLevel == 0 || level == 4) S.MinPoints = 31 - PartnerMin;
        if (IsSuit(agreed)) {
            const int together = PartnerMinLen(agreed) + Len(agreed);
            if (me.TotalPoints() < S.MinPoints && together > 7) {
                // A light hand with at least eight cards together is let off two points but must
                // meet a loser limit. With 15 opposite and eight cards this gives 13 / 3 + 1 -
                // 0.5, about 4.8 losers; with nine, 5.3. Dividing by 3.0 keeps the fraction.
                S.MaxLosers = (PartnerMin - 2) / 3.0 + 1 - (together == 8 ? 0.5 : 0.0);
                S.MinPoints -= 2;
            }
        }
        if (strain == 4) {
            SetSuitRange(2, 2, 2);
            SetSuitRange(3, 2, 2);
            if (level != 3) Reject();
        } else if (JumpLevel > 0) {
            Reject();
        } else {
            // A control bid: shortness and control in the major.
            Meaning(152);
            // Meaning 152 sends partner to SlamTry.
            SetSuitRange(strain, 0, 1);
            S.Control[strain] = 1;
            SetSuitRange(OtherMajor(strain), 2, 3);
        }
        return;
    }
    const int rho = me.RhoLastCall;
    if ((IsBid(rho) && BidLevel(rho) > 1) || deal.LastStrain == 1 || (strain == 0 && Len(0) >= 4))
        return;
    At("AfterMinorStaymanAnswer", 5);
    Meaning(102);
    if (deal.IsDefender())
        SetMinPointsForLevel(level);
    else
        S.MaxPoints = InviteNeed - 1;
    if (strain == 0) {
        if (WeakNoTrump()) {
            SetMinLen(0, 4);
            SetMinLen(1, 4);
            S.MaxPoints = deal.GameNeed - 1;
        } else {
            SetSuitRange(0, 5, 6);
            SetSuitRange(1, 5, 6);
        }
    } else {
        SetMinLen(1, 6);
        SetMaxLen(0, 4);
    }
    Score(10 * Len(strain) - strain);
}

// If the suit last bid is our longest, no bid is explained and it can stand. Otherwise a six-card
// suit is offered without a jump. A bid by the right-hand opponent also rejects the call unless
// DoubledState is 1.
void Bidder::AfterNamyatsRelay() {
    const int strain = deal.CandidateStrain;
    if (deal.CandidateCall < 3 || Me().LongestSuit() == deal.LastStrain || !IsSuit(strain)) return;
    At("AfterNamyatsRelay", 1);
    Meaning(89);
    SetMinLen(strain, 6);
    Score(50);
    if (JumpLevel > 0 || (IsBid(Me().RhoLastCall) && deal.DoubledState != 1)) Reject();
}

} // namespace tw::bidding
