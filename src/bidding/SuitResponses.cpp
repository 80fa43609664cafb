// The responder's first call after partner opens one of a suit: raises
// (single, jump, Bergen, Drury by a passed hand), new suits at the one and two
// levels, jump shifts, splinters and preempts, and the notrump responses.
#include <algorithm>

#include "bidding/Bidder.h"
#include "deal/Codes.h"
#include "deal/DealState.h"
#include "deal/Hands.h"

namespace tw::bidding {

namespace {

// Clubs and diamonds 2-4, the majors 2 to n.
void BalancedWithMajorsUpTo(Bidder& b, int n) {
    // Callers pass 3 to deny a four-card major and 4 where such a suit may still be held, as in
    // the 2NT answer to a major.
    b.SetSuitRange(0, 2, 4);
    b.SetSuitRange(1, 2, 4);
    b.SetSuitRange(2, 2, n);
    b.SetSuitRange(3, 2, n);
}

} // namespace

// Splits the answers by strain and then by level. Notrump bids above the four level get no meaning
// here.
void Bidder::RespondToSuitOpening() {
    const int call = deal.CandidateCall;
    if (call < 3) return;
    const int strain = deal.CandidateStrain;
    const int level = deal.CandidateLevel;
    if (IsSuit(strain)) {
        SuitResponse();
    } else if (level == 1) {
        OneNTResponse();
    } else if (level == 2) {
        TwoNTResponse();
    } else if (level == 3) {
        ThreeNTResponse();
    } else if (level == 4) {
        At("RespondToSuitOpening", 3);
        ScoreAceAsk();
        // Asks for nine trumps between the two hands: if partner has shown five, this hand
        // promises four.
        if (IsSuit(PartnerSuit)) SetMinLen(PartnerSuit, 9 - PartnerShown.MinLength[PartnerSuit]);
    }
}

// The order of the tests matters, because the special situations reuse bids that would otherwise
// be read as raises or new suits. Whatever is left is split by level and jump at the end.
void Bidder::SuitResponse() {
    TShownRanges& S = ShownBlock;
    const int C = deal.CandidateStrain;
    const int call = deal.CandidateCall;
    const int level = deal.CandidateLevel;
    const int P = PartnerSuit;
    THands& me = Me();
    // Must come before the tests below: 3C and 3D here describe support for partner's major, and
    // would otherwise be taken for jump shifts in the minors.
    if (deal.RhoPassed && IsMajor(P) && On("BERG") && call >= 13 && call <= 20) {
        At("SuitResponse", 1);
        BergenRaises();
        return;
    }
    if (RhoHand().Shown.TwoSuited && On("UnUn")) {
        At("SuitResponse", 2);
        BidOverTwoSuiter();
        return;
    }
    if (PartnerLastStrain == 4 && BidLevel(PartnerLastCall) >= 4) {
        At("SuitResponse", 3);
        // Over partner's notrump bid at the four level or higher, suits other than the agreed one
        // are left without a meaning or score.
        if (C != S.AgreedStrain) return;
        FindBid();
        SetMinLen(C, FitTarget);
        Score(260);
        return;
    }
    if (PartnerMeaning == 35) {
        At("SuitResponse", 4);
        if (JumpLevel > 0 || C == deal.LastStrain) return;
        if (C == P) {
            Meaning(68);
            SetMinLen(C, 4);
        } else {
            Meaning(108);
            SetMinLen(C, 5);
        }
        S.MaxPoints = 13;
        return;
    }
    if (C == PartnerNamedStrain()) {
        RaisePartner();
        return;
    }
    if (me.RhoLastCall == MakeBid(1, 4)) {
        At("SuitResponse", 6);
        Meaning(77);
        SetPointRange(5, 9);
        SetMinLen(C, 5);
        const TSuitData& sd = me.Suits[C];
        // A bid over 1NT must be at the two level, with good honours or with points plus length
        // above 10. Five cards with 6 points make 11 and qualify; with 5 points they make 10 and
        // need the honours.
        if (level == 2 && (sd.HonourCount() > 2.1 || sd.HCP() + sd.Length > 10))
            Score(50);
        else
            Reject();
        return;
    }
    // A single jump that lands on the four level counts as a double jump, not as a jump shift.
    if (level == 1)
        OneLevelNewSuit();
    else if (JumpLevel == 0)
        TwoLevelNewSuit();
    else if (JumpLevel == 1 && level < 4)
        JumpShiftResponse();
    else
        DoubleJumpResponse();
}

void Bidder::RaisePartner() {
    TShownRanges& S = ShownBlock;
    const int C = deal.CandidateStrain;
    const int level = deal.CandidateLevel;
    Meaning(68);
    if (level >= 5) {
        At("RaisePartner", 1);
        SetMinLen(C, FitTarget);
        SetMinPointsForLevel(level);
        if (JumpLevel > 2) {
            // A result of 4 means no such doubleton and is no valid suit, so it is tested before
            // it is used as an index. A doubleton that partner does not stop either lowers the
            // score from 25 to 2.
            const int d = FindUnguardedDoubleton();
            Score(d != 4 && PartnerShown.Stopper[d] == 0 ? 2 : 25);
        } else if (deal.RhoPassed) {
            Score(10);
        } else {
            Score(50);
            S.MinPoints -= 2;
        }
        return;
    }
    if (JumpLevel == 0) {
        SingleRaise();
    } else if (JumpLevel == 1) {
        // Has to precede the double-jump branch, which would otherwise treat 1C - 4C as a preempt.
        // 1H - 4H passes this test because it reaches game, and goes on to that branch.
        JumpRaise();
    } else if (level - BidLevel(PartnerLastCall) >= 3 && level < GameLevels[C]) {
        // A jump to three levels above partner's bid, still below game (one
        // club - four clubs), has no meaning.
        At("RaisePartner", 4);
        Undefined();
    } else if (JumpLevel == 2) {
        At("RaisePartner", 3);
        if (C <= 1) {
            SetPointRange(6, 10);
            // In competition a jump to four of the major is a game bid on values, so three trumps
            // suffice. Undisturbed, the branch below asks for two cards more than the fit target.
            SetMinLen(C, FitTarget + 2);
        } else if (level == 4 && !deal.RhoPassed) {
            SetMinLen(C, 3);
            SetPointRange(deal.GameNeed, deal.GameNeed + 1);
            Score(70);
        } else {
            if (deal.CallCount > 3)
                S.MinPoints = 10;
            else
                SetPointRange(6, 10);
            SetMinLen(C, FitTarget + 2);
            Score(100);
            if (!deal.RhoPassed) {
                S.MaxPoints = 40;
                Score(1);
            }
        }
    } else {
        At("RaisePartner", 4);
        Undefined();
    }
}

void Bidder::SingleRaise() {
    THands& me = Me();
    TShownRanges& S = ShownBlock;
    const int C = deal.CandidateStrain;
    const int level = deal.CandidateLevel;
    const TSuitData& sd = me.Suits[C];
    const int rhoMeaning = RhoHand().LastMeaning;
    if (IsMajor(C)) {
        At("SingleRaise", 1);
        if (deal.CallToMake == 1)
            Score(100);
        else if (sd.Length == 3 && sd.HCP() < 2 && deal.RhoPassed && me.TotalPoints() >= 8)
            Score(1);
        else
            Score(50);
        At("SingleRaise", 2);
        // Exactly three cards, because under BERG the hands with four trumps have their own bids
        // in BergenRaises.
        if (On("BERG") && deal.RhoPassed) {
            SetSuitRange(C, 3, 3);
        } else if (FitTarget == 4) {
            SetMinLen(C, 3);
            if (sd.HonourCount() < 1.1 && sd.HCP() < 2 && deal.RhoPassed) Score(1);
        } else {
            SetMinLen(C, FitTarget);
        }
        At("SingleRaise", 3);
        if (level == 2) {
            if (deal.RhoPassed && On("MRCS")) {
                SetPointRange(8, 10);
                if (!On("BERG")) SetMaxLen(C, 5);
                S.OverstatedSuit = 4;
                Score(120);
                Alert(125);
            } else if (deal.RhoPassed || NegativeDoubleApplies()) {
                SetPointRange(6, 10);
            } else {
                SetPointRange(8, 12);
            }
        } else if (level == 3) {
            SetPointRange(8, 12);
        } else if (level == 4) {
            SetPointRange(10, 15);
        } else {
            SetMinPointsForLevel(level);
            S.MinPoints -= 3;
        }
        At("SingleRaise", 4);
        if (sd.Length < FitTarget && sd.HCP() < 2 && FourCardMajorOpening() && deal.RhoPassed) {
            Score(1);
        } else if (rhoMeaning == 49 && (On("\\XML") || On("\\XM+"))) {
            // This is opener raising responder's suit in competition. With SupX on, the raise
            // promises a fourth card, replacing the length set earlier.
            SetPointRange(6, 10);
        } else if (deal.CurrentSeat == deal.OpenerSeat && deal.DoubledState == 0 &&
                   !deal.RhoPassed && On("SupX")) {
            Alert(64);
            SetMinLen(C, 4);
        }
        return;
    }
    At("SingleRaise", 11);
    Score(sd.Length + 2);
    // Here the simple raise of a minor is the strong one, with no maximum set. JumpRaise uses the
    // same test to make its jump weak, so the two must be changed together.
    if (level == 2 && SRFOrODFApplies()) {
        S.MinPoints = SystemIsKaplan() ? 9 : 11;
        Alert(32);
        Score(33);
    } else if (rhoMeaning == 49 && On("\\XiW")) {
        SetPointRange(9, 10);
    } else if (level == 2) {
        if ((Is("(DRC", "Limit") && !deal.RhoPassed) || On("(DRI"))
            SetPointRange(6, 9);
        else if (deal.RhoPassed || NegativeDoubleApplies())
            SetPointRange(6, 10);
        else
            SetPointRange(8, 12);
    } else {
        SetMinPointsForLevel(level);
        S.MinPoints -= 2;
    }
    // A hand with four cards in an unbid major could have made a negative double, so raising the
    // minor instead denies that length.
    for (int s : {2, 3})
        if (NegativeDoubleApplies() && !deal.OpponentsShowedSuit(s)) SetSuitRange(s, 0, 3);
    // Kept last so that, after a 1NT overcall, 5 to 8 points and five trumps replace whatever
    // range the branches above set.
    if (me.RhoLastCall == MakeBid(1, 4)) {
        SetPointRange(5, 8);
        SetMinLen(C, 5);
    } else {
        SetMinLen(C, 4);
    }
}

void Bidder::JumpRaise() {
    THands& me = Me();
    TShownRanges& S = ShownBlock;
    const int C = deal.CandidateStrain;
    const int level = deal.CandidateLevel;
    const int rhoMeaning = RhoHand().LastMeaning;
    const TSuitData& sd = me.Suits[C];
    if (!IsMajor(C)) {
        At("JumpRaise", 1);
        // Jumping in a minor denies a four-card major, which would have been shown first.
        SetSuitRange(2, 0, 3);
        SetSuitRange(3, 0, 3);
        SetMinLen(C, C == 1 && !deal.BidderVulnerable && !deal.RhoPassed ? 4 : 5);
        Score(65);
        if (rhoMeaning == 49) {
            if (On("\\XiW")) {
                SetPointRange(11, 12);
            } else {
                SetPointRange(4, 8);
                Alert(66);
            }
        } else if (!SRFOrODFApplies()) {
            // The counterpart of SingleRaise: when the simple raise is not the strong one, the
            // jump carries 13 to 16, otherwise it is weak with 4 to 8.
            SetPointRange(13, 16);
        } else {
            SetPointRange(4, 8);
            Alert(66);
        }
        return;
    }
    At("JumpRaise", 11);
    // A hand with an earlier call may jump on three trumps if they include some honour strength.
    if (deal.CallCount > 3 && sd.Length == 3 && sd.HonourCount() > 0)
        SetMinLen(C, 3);
    else
        SetMinLen(C, deal.RhoPassed ? 4 : 3);
    Score(100);
    if (level > 3) {
        At("JumpRaise", 12);
        SetMinPointsForLevel(level);
        S.MinPoints -= 2;
        return;
    }
    At("JumpRaise", 13);
    // The first matching agreement wins, so the order of these tests sets the priority: the
    // agreements over RHO's meaning 49 come before the general ones, and the strong jump is what
    // remains.
    if (rhoMeaning == 49 && (On("\\XML") || On("\\XM+"))) {
        Alert(66);
        SetMinLen(C, 4);
        SetPointRange(4, 8);
    } else if (MDRIOrMODIApplies()) {
        if (On("MODI")) {
            SetPointRange(11, 12);
        } else if (On("MODW")) {
            SetPointRange(4, 7);
            SetMinLen(C, 4);
        } else {
            S.MinPoints = 13;
        }
    } else if ((On("MDRW") && deal.RhoPassed) || (Is("MDRC", "WEAK") && !deal.RhoPassed)) {
        Alert(66);
        SetPointRange(4, 8);
        SetMinLen(C, 4);
    } else {
        // A passed hand has called before.
        S.MinPoints = deal.CallCount > 3 && OwnLastCall == 2 ? 11 : 13;
    }
}

// Each bid is tied to a trump length and strength. For partner's major, 3C shows 7 to 10, 3D 11 to
// 12 and the direct jump to three 0 to 6, so the weakest hand takes up the most room at that
// level.
void Bidder::BergenRaises() {
    THands& me = Me();
    TShownRanges& S = ShownBlock;
    const int call = deal.CandidateCall;
    const int C = deal.CandidateStrain;
    const int level = deal.CandidateLevel;
    const int P = PartnerSuit;
    const bool vul = deal.BidderVulnerable;
    At("BergenRaises", 1);
    Meaning(68);
    Score(100);
    if (level == 3) SetSuitRange(P, 4, 6);
    if (call == MakeBid(3, 0)) {
        SetPointRange(7, 10);
        Alert(114);
    } else if (call == MakeBid(3, 1)) {
        SetPointRange(11, 12);
        Alert(65);
    } else if (call == MakeBid(3, P)) {
        SetPointRange(0, 6);
        // Vulnerable, the weak jump needs at least 3 points, and the trump length is capped at
        // five instead of six.
        if (vul) {
            S.MinPoints = 3;
            SetMaxLen(C, 5);
        }
        Alert(66);
    } else if (level == 3 && C == OtherMajor(P)) {
        Meaning(74);
        S.MinPoints = 13;
        for (int s = 0; s < 4; ++s)
            if (s != P) SetMaxLen(s, 5);
        // The bid in the other major announces a short suit somewhere, so a hand whose shortest
        // suit has two or more cards is rejected.
        if (Len(me.ShortestSuit()) > 1) Reject();
        Alert(120);
    } else if (call == MakeBid(4, 0)) {
        SetMinLen(P, 5);
        for (int s = 0; s < 4; ++s) {
            if (s != P) SetSuitRange(s, 3, 4);
            S.Stopper[s] = 1;
        }
        S.MinPoints = 16;
        Alert(116);
    } else if (call == MakeBid(4, 1)) {
        SetMinLen(P, 5);
        SetPointRange(7, 12);
        Alert(117);
    } else if (call == MakeBid(4, P)) {
        SetMinLen(P, 5);
        SetPointRange(vul ? 3 : 0, 6);
        Alert(118);
    } else if (call == MakeBid(4, 2) && P == 3) {
        Meaning(89);
        SetMinLen(2, 8);
        SetSuitRange(P, 0, 3);
        S.Stopper[2] = 1;
        SetPointRange(5, 8);
        S.HcpOnly = true;
        if (me.Suits[2].HonourCount() < 2) Reject();
        Alert(119);
    } else {
        Undefined();
    }
}

// CallCount above 3 means that responder has called before. After pass, pass, 1H, pass the count
// is 4 and responder opened the auction with a pass; after 1H, pass it is 2.
bool Bidder::DruryApplies() {
    return IsMajor(PartnerSuit) && (deal.RhoPassed || deal.DoubledState == 1) &&
           deal.CallCount > 3 && (On("DRUY") || On("REVD") || On("2WAY") || On("DRUF"));
}

void Bidder::DruryResponse() {
    THands& me = Me();
    TShownRanges& S = ShownBlock;
    const int call = deal.CandidateCall;
    const int P = PartnerSuit;
    At("DruryResponse", 1);
    const bool twoClubs = call == MakeBid(2, 0);
    // 2C is accepted under each of the agreements, 2D only under the two-way form. There 2C shows
    // exactly three trumps and 2D four or more.
    if (twoClubs || (call == MakeBid(2, 1) && On("2Way")))
        Score(150);
    else
        Reject();
    At("DruryResponse", 2);
    if (On("Druy")) {
        Meaning(23);
        Alert(28);
        SetMinLen(P, 3);
    } else if (On("RevD")) {
        Meaning(25);
        Alert(29);
        SetMinLen(P, 3);
    } else if (On("2Way")) {
        Meaning(25);
        Alert(127);
        if (twoClubs)
            SetSuitRange(P, 3, 3);
        else
            SetMinLen(P, 4);
    } else {
        Meaning(24);
        Alert(140);
        SetMinLen(P, 3);
    }
    At("DruryResponse", 3);
    S.MinPoints = 10;
    S.MaxLosers = 8.5;
    // Ranges alone do not stop an unsuitable hand, so the hand itself is tested too: at least 10
    // total points and no more than 8.5 losers.
    if (me.LosingTricks > 8.5 || me.TotalPoints() < 10) Reject();
}

void Bidder::OneLevelNewSuit() {
    THands& me = Me();
    TShownRanges& S = ShownBlock;
    const int C = deal.CandidateStrain;
    const int len = Len(C);
    const int total = me.TotalPoints();
    At("OneLevelNewSuit", 1);
    Meaning(76);
    const int rhoCall = me.RhoLastCall;
    // Over a 1H overcall, four spades can be shown with a negative double, so bidding 1S promises
    // five.
    SetMinLen(
        C, C == 3 && IsBid(rhoCall) && BidStrain(rhoCall) == 2 && NegativeDoubleApplies() ? 5 : 4);
    At("OneLevelNewSuit", 2);
    // Below 11 points, a four-card major is shown ahead of diamonds.
    if (C == 1 && total < 11 && On("FREQ") && (Len(2) == 4 || Len(3) == 4))
        Reject();
    else if (C == 3 && Len(2) == 4 && Len(3) == 4 && deal.LastContract < MakeBid(1, 2))
        Reject();
    else
        Score(9 * len + C + (C == 1 && total < 8 ? 5 : 0));
    if (deal.RhoPassed) {
        At("OneLevelNewSuit", 3);
        S.MinPoints = 5;
        if (deal.CallCount < 4 && (me.HCP < 5 || (me.HCP == 5 && me.LosingTricks > 10))) Score(-1);
        if (SystemIsKaplan()) {
            if (C == 1) SetMinLen(1, 3);
            if (C == 3 && len == 4 && PartnerSuit == 2) Score(1);
        }
    } else {
        At("OneLevelNewSuit", 4);
        if (IsMajor(C) && !deal.BidderVulnerable) {
            S.MinPoints = 7;
        } else {
            S.MinPoints = 8;
            // Taking the maximum keeps the five spades promised over a 1H overcall; a plain 4
            // would lower them.
            SetMinLen(C, std::max(S.MinLength[C], 4));
        }
    }
}

void Bidder::TwoLevelNewSuit() {
    THands& me = Me();
    TShownRanges& S = ShownBlock;
    const int C = deal.CandidateStrain;
    const int call = deal.CandidateCall;
    const int level = deal.CandidateLevel;
    const int P = PartnerSuit;
    const int len = Len(C);
    // Bids in an opponent's suit and Drury are taken out first, because neither says anything
    // about length in the suit bid.
    if (deal.OpponentsShowedSuit(C)) {
        At("TwoLevelNewSuit", 1);
        CueBidTheirSuit();
        return;
    }
    if ((call == MakeBid(2, 0) || (call == MakeBid(2, 1) && On("2Way"))) && DruryApplies()) {
        At("TwoLevelNewSuit", 2);
        DruryResponse();
        return;
    }
    const bool fit = IsMajor(P) && Len(P) >= 3;
    if (fit) S.AgreedStrain = static_cast<std::uint8_t>(P);
    At("TwoLevelNewSuit", 4);
    Meaning(77);
    // 11 points at the two level and 13 at the three level. Several branches below replace this.
    S.MinPoints = 2 * level + 7;
    if (C <= 1 && (deal.CallToMake == MakeBid(1, 2) || deal.CallToMake == MakeBid(1, 3)) &&
        me.HCP < 11)
        Score(1);
    else
        Score(9 * len + C);
    // The allowance shrinks with height: 8 losers at the two level, 7 at the three level.
    if (!deal.RhoPassed && len >= 7) S.MaxLosers = 10.0 - level;
    At("TwoLevelNewSuit", 7);
    if (SystemIsKaplan() && deal.RhoPassed) {
        if (P == 1) {
            S.MinPoints = 9;
            SetMinLen(C, 4);
            SetMaxLen(2, 3);
            SetMaxLen(3, 3);
        } else if (IsMajor(C)) {
            SetMinLen(C, 5);
            S.MinPoints = 10;
        } else {
            S.MinPoints = 12;
            SetMinLen(C, 4);
            if (deal.CurrentSeat == deal.OpenerSeat && len == 4 && (Len(2) >= 4 || Len(3) >= 4))
                Reject();
        }
    } else if (IsMajor(C)) {
        CallScore += 20;
        if (deal.RhoPassed) TwoOverOneTest();
        SetMinLen(C, 5);
    } else {
        if (level == 2 && MajorOneNTForcing()) {
            SetMinLen(C, 4);
            TwoOverOneTest();
        } else {
            SetMinLen(C, deal.DoubledState == 1 || level > 2 ? 5 : 4);
        }
        // Over a double the new minor is weak, with 4 to 9 points and a six-card suit, replacing
        // the ranges above.
        if (me.RhoLastCall == 1 && !On("NSF2")) {
            SetPointRange(4, 9);
            SetMinLen(C, 6);
        }
        // A flat hand with four-card support has little reason to show a minor. Clubs score 0, and
        // so do diamonds when they are stronger than the clubs; otherwise diamonds are rejected.
        if (me.ShapeCode == 4333 && IsSuit(P) && Len(P) == 4) {
            if (C == 0)
                Score(0);
            else if (HcpIn(0) < HcpIn(1))
                Score(0);
            else
                Reject();
        } else if (C == 1 && Len(1) == 4 && Len(0) == 4) {
            Score(1);
        }
        if (me.TotalPoints() > 16 && C == me.LongestSuit()) CallScore += 10;
    }
    if (level > 3 && IsSuit(P)) SetMaxLen(P, IsMajor(P) ? 3 : 4);
    At("TwoLevelNewSuit", 9);
    // With three cards in partner's major, a new suit at the three level or higher in competition
    // would hide the support, so it is rejected.
    if (fit && level > 2 && !deal.RhoPassed) {
        Reject();
    } else if ((deal.CallCount > 3 || (!deal.RhoPassed && NegativeDoubleApplies())) &&
               !SystemIsKaplan() && len < 5) {
        Score(1);
    }
    // Two over one forces to game only when the right-hand opponent passed,
    // as in the two-over-one test: over a takeout double or an overcall the
    // new suit keeps the range shown above (after 1H X, 2D may be weak).
    if (On("2/1G") && JumpLevel == 0 && deal.CallMeaning == 77 &&
        (PartnerMeaning == 39 || PartnerMeaning == 40) && OwnLastMeaning != 27 && deal.RhoPassed) {
        At("TwoLevelNewSuit", 10);
        // Runs after TwoOverOneTest and replaces the 13 set there with the game requirement of
        // this deal.
        S.MinPoints = deal.GameNeed;
        Alert(112);
    }
}

void Bidder::TwoOverOneTest() {
    // Applies to an undisturbed first response only; in other auctions the caller's ranges stay as
    // they are.
    if (!deal.RhoPassed || deal.DoubledState != 0 || deal.CallCount >= 4 || !SystemIsTwoOverOne())
        return;
    THands& me = Me();
    TShownRanges& S = ShownBlock;
    const int C = deal.CandidateStrain;
    At("TwoOverOneTest", 1);
    if (On("2/1G")) {
        Alert(112);
        S.MinPoints = 13;
        S.GameForcing = true;
        return;
    }
    Alert(129);
    const int total = me.TotalPoints();
    const int P = PartnerSuit;
    // The early return skips the rejections below. The ten-point minimum is the same on both
    // paths.
    if (total > 12 && (Len(C) >= 5 || (IsSuit(P) && Len(P) >= 3))) {
        S.MinPoints = 10;
        return;
    }
    if (total == 12)
        Reject();
    else if (total <= 11 && Len(C) < 6)
        Reject();
    S.MinPoints = 10;
}

void Bidder::JumpShiftResponse() {
    THands& me = Me();
    TShownRanges& S = ShownBlock;
    const int C = deal.CandidateStrain;
    const int call = deal.CandidateCall;
    const int level = deal.CandidateLevel;
    const int P = PartnerSuit;
    const int PLS = PartnerNamedStrain();
    const TSuitData& sd = me.Suits[C];
    const int rhoMeaning = RhoHand().LastMeaning;
    // A jump in an opponent's suit shows shortness there and four or more cards for partner.
    // Without the agreement, or when partner has named no suit, the call gets no meaning.
    if (deal.OpponentsShowedSuit(C) && level >= 3) {
        if (!On("MRSp") || !IsSuit(PLS)) return;
        At("JumpShiftResponse", 1);
        Meaning(83);
        Alert(51);
        S.FocusSuit = static_cast<std::uint8_t>(PLS);
        SetSuitRange(PLS, 4, 6);
        SetSuitRange(C, 0, 1);
        SetPointRange(13, 16);
        Score(me.SecondLength() < 5 ? 100 : 1);
        return;
    }
    if (deal.RhoPassed && deal.CallCount > 3) {
        At("JumpShiftResponse", 2);
        // Where Drury takes the cheaper bid in the minor, the jump is the way to show the suit
        // naturally: six cards, 11 points and at most two in partner's suit.
        if (DruryApplies() && (call == MakeBid(3, 0) || (call == MakeBid(3, 1) && On("2way")))) {
            Meaning(77);
            SetMinLen(C, 6);
            S.MinPoints = 11;
            if (IsSuit(PLS)) SetMaxLen(PLS, 2);
            Score(10);
        } else {
            Meaning(82);
            S.MinPoints = 13;
            SetMinLen(C, 5);
            if (IsSuit(P)) SetMinLen(P, 5);
        }
    } else if (WeakJumpShiftApplies() || (rhoMeaning == 49 && On("JSWk"))) {
        At("JumpShiftResponse", 3);
        Meaning(81);
        Alert(88);
        SetPointRange(5, 8);
        // Six cards at the two level and seven at the three level.
        SetMinLen(C, level + 4);
        if (IsSuit(P)) SetMaxLen(P, IsMajor(P) ? 2 : 3);
        return;
    } else if (SystemIsForum()) {
        At("JumpShiftResponse", 4);
        Meaning(82);
        S.MinPoints = 18;
        SetMinLen(C, 6);
        Score(sd.TopHonourCount() >= 2 ? 100 : -100);
    } else {
        At("JumpShiftResponse", 5);
        Meaning(82);
        if (rhoMeaning == 49) {
            if (On("JSFo"))
                SetPointRange(13, 40);
            else if (On("JSGo"))
                SetPointRange(9, 12);
            else if (On("JSWk"))
                SetPointRange(4, 8);
            else
                SetPointRange(17, 19);
        } else {
            SetPointRange(17, 19);
        }
        SetMinLen(C, 4);
        // With an eight-card fit, length and points decide the score and partner's suit is noted.
        // Without one, the hand needs a good suit of its own and no second suit of four cards.
        if (IsSuit(PLS) && Len(PLS) + PartnerShown.MinLength[PLS] >= 8) {
            Score(sd.HCP() + 10 * sd.Length);
            S.FocusSuit = static_cast<std::uint8_t>(PLS);
            if (sd.HasStopper()) CheckMinimumSuitBid();
        } else if (me.SecondLength() < 4 &&
                   ((sd.Length >= 5 && sd.HonourCount() > 2) || (sd.Length >= 6 && sd.HCP() > 5))) {
            Score(10 * sd.Length + C + 150);
        } else {
            Reject();
        }
    }
    // Allows two points below the promise, as length can make up for them: with a minimum of 17,
    // 15 high-card points pass and 14 are rejected.
    if (deal.CallMeaning == 82 && me.HCP + 2 < S.MinPoints) {
        At("JumpShiftResponse", 6);
        Reject();
    }
}

void Bidder::DoubleJumpResponse() {
    THands& me = Me();
    TShownRanges& S = ShownBlock;
    const int C = deal.CandidateStrain;
    const int level = deal.CandidateLevel;
    const int PLS = PartnerNamedStrain();
    // Swiss and splinter raises need partner's major as the suit to raise.
    if (IsMajor(PLS) && (deal.RhoPassed || RhoHand().LastMeaning == 49)) {
        if (level == 4 && C <= 1 && On("SWIS")) {
            At("DoubleJumpResponse", 1);
            Meaning(88);
            Alert(52);
            SetSuitRange(PLS, 4, 5);
            SetPointRange(13, 16);
            const TSuitData& trumps = me.Suits[PLS];
            const bool good = (trumps.Length == 4 && trumps.TopHonourCount() >= 2) ||
                              (trumps.Length >= 5 && (trumps.HasRank(14) || trumps.HasRank(13)));
            // Good trumps lift 4C to 200, ahead of 4D at 150.
            Score(C == 0 && good ? 200 : 150);
            if (me.HCP == 16) Score(1);
        } else if (JumpLevel == 2 && On("MRSp")) {
            At("DoubleJumpResponse", 1);
            Meaning(83);
            Alert(51);
            SetSuitRange(PLS, 4, 5);
            SetSuitRange(C, 0, 1);
            SetPointRange(13, 16);
            Score(me.SecondLength() < 5 ? 100 : 1);
        }
        return;
    }
    At("DoubleJumpResponse", 2);
    Meaning(89);
    for (int s = 0; s < 4; ++s)
        SetMaxLen(s, 3);
    // Must follow the loop, which also capped the suit being bid at three cards.
    SetSuitRange(C, 7, 13);
    S.HcpOnly = true;
    SetPointRange(6, 12);
    S.PointsAndLosers = true;
    // One loser fewer is allowed for each level higher, adjusted by the margin for vulnerability.
    S.MaxLosers = VulMargin(deal.RelativeVul[deal.CurrentSide]) + 5.5 - level;
    Score(IsMajor(C) && level == 5 ? -100 : 120);
}

void Bidder::OneNTResponse() {
    THands& me = Me();
    TShownRanges& S = ShownBlock;
    const int P = PartnerSuit;
    Meaning(76);
    if (P == 0 || (P == 1 && SystemIsKaplan())) {
        At("OneNTResponse", 1);
        SetPointRangeFromCard("C1N");
        // A minimum of 0 means the card gave no range, so the usual 6 to 10 is filled in.
        if (S.MinPoints == 0) SetPointRange(6, 10);
        Score(5);
    } else {
        At("OneNTResponse", 2);
        if (deal.CallCount > 3)
            S.MinPoints = 6;
        else
            SetPointRange(6, 10);
        if (IsMajor(P)) {
            SetMaxLen(3, 3);
            if (SystemIsStandard())
                SetMaxLen(P, 2);
            else if (On("MRCs") && Len(P) >= 3)
                S.MaxPoints = 7;
            else
                SetMaxLen(P, 3);
        } else if (P == 1) {
            SetMaxLen(2, 3);
            SetMaxLen(3, 3);
        }
    }
    At("OneNTResponse", 3);
    if (!deal.RhoPassed) {
        SetPointRange(8, 10);
        if ((P == 0 || P == 1) && IsSuit(PartnerLastStrain)) SetMaxLen(PartnerLastStrain, 5);
    } else if (IsMajor(P) && MajorOneNTForcing() && deal.CallCount < 4) {
        Meaning(78);
        S.MinPoints = 6;
        if (On("M1NF")) {
            S.MaxPoints = 14;
            Alert(37);
        } else if (On("M1NS")) {
            S.MaxPoints = 12;
            Alert(141);
        }
        // Three-card support with 10 or more total points and no short suit goes through this 1NT
        // at 110.
        Score(me.NoShortSuit && Len(P) == 3 && me.TotalPoints() > 9 ? 110 : 25);
    }
    // Suits ranking above partner's could have been bid at the one level, so 1NT denies four cards
    // there: after 1D, both majors are capped at three.
    if (IsSuit(P))
        for (int s = P + 1; s < 4; ++s)
            if (!deal.OpponentsShowedSuit(s)) SetMaxLen(s, 3);
    // Has to come after the loop, since it relaxes the spade limit from three to four.
    if (SystemIsKaplan() && P == 2 && !deal.OpponentsShowedSuit(3)) SetMaxLen(3, 4);
    At("OneNTResponse", 5);
    if (deal.RhoPassed && me.HCP < S.MinPoints) {
        Reject();
    } else if (Len(me.ShortestSuit()) <= 1 || (!deal.RhoPassed && !OpponentSuitsStopped())) {
        Score(5);
    } else if (deal.CallCount < 4 || deal.RhoPassed) {
        // Keeps the 110 or 25 from the major branch and gives other hands at least 5. A short
        // suit, or an opponent's suit without a stopper, has already been cut to 5 above.
        Score(std::max(CallScore, 5));
    } else {
        Score(10);
        if (S.MaxPoints == 0) S.MaxPoints = 12;
    }
}

void Bidder::TwoNTResponse() {
    TShownRanges& S = ShownBlock;
    const int P = PartnerSuit;
    const bool takeout = RhoHand().LastMeaning == 49;
    if (takeout && IsMajor(P) && (On("\\XML") || On("\\XM+") || On("\\XMW"))) {
        At("TwoNTResponse", 1);
        Meaning(68);
        S.FocusSuit = static_cast<std::uint8_t>(P);
        SetSuitRange(P, 3, 6);
        // The same bid covers three strengths: 10 to 12, 10 or more, or 5 to 9. The weak form
        // makes up for its lack of points with a fourth trump.
        if (On("\\XML")) {
            SetPointRange(10, 12);
            Alert(87);
        } else if (On("\\XM+")) {
            S.MinPoints = 10;
            Alert(143);
        } else {
            SetPointRange(5, 9);
            SetMinLen(P, 4);
            Alert(66);
        }
    } else if (takeout && (P == 0 || P == 1) && (On("\\XiL") || On("\\Xi+") || On("\\XiW"))) {
        At("TwoNTResponse", 2);
        Meaning(68);
        S.FocusSuit = static_cast<std::uint8_t>(P);
        if (On("\\XiL")) {
            SetPointRange(10, 12);
            Alert(87);
        } else if (On("\\Xi+")) {
            S.MinPoints = 10;
            Alert(143);
        } else {
            SetPointRange(5, 9);
            Alert(66);
        }
        if (deal.BidderVulnerable) S.MaxPoints += 1;
        SetSuitRange(P, 4, 7);
    } else if (P == 0 || P == 1) {
        At("TwoNTResponse", 3);
        Meaning(116);
        BalancedWithMajorsUpTo(*this, 3);
        SetPointRangeFromCard("C2N");
    } else if (IsMajor(P) && (On("1M2N") || On("BERG"))) {
        At("TwoNTResponse", 4);
        Meaning(85);
        S.FocusSuit = static_cast<std::uint8_t>(P);
        Alert(86);
        for (int s = 0; s < 4; ++s)
            SetSuitRange(s, 2, 4);
        // Placed after the loop so that partner's major gets four or five cards instead of the
        // general two to four.
        SetSuitRange(P, 4, 5);
        S.MinPoints = 13;
    } else {
        At("TwoNTResponse", 5);
        Meaning(116);
        BalancedWithMajorsUpTo(*this, 4);
        SetPointRangeFromCard("M2N");
        // No maximum from the card means no agreement, so a default for the system is used: 11 to
        // 12 under Forum, otherwise 13 to 15.
        if (S.MaxPoints == 0) {
            if (SystemIsForum()) {
                if (IsSuit(P)) SetMaxLen(P, 2);
                SetPointRange(11, 12);
            } else {
                SetPointRange(13, 15);
            }
        }
    }
    At("TwoNTResponse", 6);
    // Stoppers and length in the opponents' suits matter for the natural meaning only; the raises
    // score 150 without that check.
    if (deal.CallMeaning == 116) {
        OpponentSuitsStopped();
        for (int s = 0; s < 4; ++s)
            if (deal.OpponentsShowedSuit(s)) SetMaxLen(s, 5);
        Score(100);
    } else {
        Score(150);
    }
}

void Bidder::ThreeNTResponse() {
    THands& me = Me();
    TShownRanges& S = ShownBlock;
    const int P = PartnerSuit;
    if (deal.RhoPassed && On("BERG") && IsMajor(P)) {
        At("ThreeNTResponse", 1);
        Meaning(89);
        Score(100);
        for (int s = 0; s < 4; ++s) {
            if (s == P) continue;
            SetSuitRange(s, 3, 4);
            S.Stopper[s] = 1;
        }
        // Three trumps and three to four cards elsewhere leave one shape, 4-3-3-3 with the
        // four-card suit outside trumps (3 + 4 + 3 + 3 = 13).
        SetSuitRange(P, 3, 3);
        Alert(54);
        SetPointRange(13, 15);
        S.HcpOnly = true;
        return;
    }
    At("ThreeNTResponse", 2);
    OpponentSuitsStopped();
    if (IsMajor(P)) {
        if (On("1M3N")) {
            Meaning(86);
            Alert(54);
            for (int s = 0; s < 4; ++s)
                SetSuitRange(s, 3, 4);
            SetSuitRange(P, 3, 3);
            SetPointRange(13, 15);
        } else {
            Meaning(116);
            BalancedWithMajorsUpTo(*this, 3);
            SetPointRangeFromCard("M3N");
            if (S.MaxPoints == 0) SetPointRange(16, 18);
        }
    } else {
        At("ThreeNTResponse", 3);
        Meaning(116);
        BalancedWithMajorsUpTo(*this, 3);
        if (!deal.RhoPassed || deal.DoubledState > 0) {
            // In competition 3NT is bid on the points needed for game, and a double stopper is
            // promised in the suit bid on the right.
            S.MinPoints = deal.GameNeed;
            const int rhoCall = me.RhoLastCall;
            if (IsBid(rhoCall) && IsSuit(BidStrain(rhoCall))) S.Stopper[BidStrain(rhoCall)] = 2;
        } else {
            SetPointRangeFromCard("C3N");
        }
        if (S.MinPoints == 0) {
            if (SystemIsStandard())
                SetPointRange(16, 18);
            else
                SetPointRange(13, 14);
        }
    }
    At("ThreeNTResponse", 4);
    if (deal.CallMeaning != 116) {
        Score(150);
        return;
    }
    Score(100);
    for (int s = 0; s < 4; ++s) {
        // The natural bid promises at least two cards in each suit, so a singleton is recorded as
        // overstated and the score falls from 100 to 10.
        if (me.Suits[s].Length == 1 && !deal.OpponentsShowedSuit(s)) {
            S.OverstatedSuit = static_cast<std::uint8_t>(s);
            Score(10);
        }
        // Promises a stopper wherever partner has shown none. Taking the maximum keeps the 2 set
        // above for the overcalled suit.
        if (PartnerShown.Stopper[s] < 1) S.Stopper[s] = std::max(1, S.Stopper[s]);
    }
}

} // namespace tw::bidding
