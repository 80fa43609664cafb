// Precision sequences: the answers to the strong one club and to the
// Precision 1D, 2C and 2D openings, and the calls that follow them (the
// strong-club opener after a positive or negative answer, the asks of suit
// quality and shape, the relays). A call the Precision raters leave
// unexplained is rated again as a response to a one-of-a-suit opening.
#include <algorithm>

#include "bidding/Bidder.h"
#include "deal/Codes.h"
#include "deal/DealState.h"
#include "deal/Hands.h"

namespace tw::bidding {

namespace {

// The next suit up, counting round from spades to clubs: a jump in a suit
// shows the singleton in the suit above it, and a spade jump the singleton
// club.
int SuitAbove(int suit) {
    // Takes suits only. ItalianShapeJump tests IsSuit before calling, and AnswerStrongClub has
    // already returned for notrump.
    return (suit + 1) % 4;
}

} // namespace

// Picks the rater by the meaning of partner's last call. The codes are the ones the raters
// themselves write: AnswerPrecisionTwoClubs sets 127 for its ask, and case 127 answers it. A code
// changed in one place must be changed in the other.
void Bidder::BidPCDispatch() {
    // Must be set before the switch: AnswerSuitQualityAsk, AfterShapeJump and ShowShapeAfterRelay
    // choose their case by this distance.
    PrecisionSteps = CallDistance(deal.LastContract, deal.CandidateCall);
    // Copied before a rater can write to the block, so that the second rating below can start from
    // the same state.
    const TShownRanges entry = ShownBlock;
    switch (PartnerMeaning) {
    case 32:
    case 139: AfterStrongClubPositive(); break;
    case 122: AnswerStrongClub(); break;
    case 123: AnswerPrecisionOneDiamond(); break;
    case 124: AnswerPrecisionTwoClubs(); break;
    case 125: AnswerPrecisionTwoDiamonds(); break;
    case 126: RebidAfterTwoDiamondsAsk(); break;
    case 127: AnswerTwoClubsAsk(); break;
    case 128: RebidAfterNotrumpAnswer(); break;
    case 129: AnswerRelay(); break;
    case 130: RebidAfterOneDiamondAnswer(); break;
    case 131: AfterStopperShowing(); break;
    case 132: AfterClubRaise(); break;
    case 133: AfterShapeJump(); break;
    case 134: ShowShapeAfterRelay(); break;
    case 135: TrumpAgreementInPrecision(); break;
    case 136: NewSuitOrRaise(); break;
    case 137: AfterPrecisionNotrump(); break;
    case 138: AnswerSuitQualityAsk(); break;
    case 140: AfterNegativeAnswer(); break;
    default: break;
    }
    // A rater declines a call by returning without setting a meaning, as
    // RebidAfterOneDiamondAnswer does for a diamond rebid at level 4. An early return added to a
    // rater therefore sends the call on to the second rating.
    if (deal.CallMeaning != 28) return;
    // Rated afresh as a response to a one-of-a-suit opening: nothing a
    // Precision rule wrote before it declined the call is kept.
    At("BidPCDispatch", 1);
    ShownBlock = entry;
    CallScore = 0;
    deal.CallAlert = 0;
    // After an artificial answer (its strain none of the suits partner's
    // record shows) the answer names no suit: no bid is rated as its raise.
    // The flag holds for this rating alone, however it ends.
    struct NoSuitNamed {
        bool& flag;
        ~NoSuitNamed() { flag = false; }
    } guard{AnswerNamesNoSuit};
    // Set once the guard exists, so the reset is certain. After a negative 1D (meaning 140), for
    // example, the flag goes up if partner's record shows diamonds as neither first nor second
    // suit.
    AnswerNamesNoSuit = (PartnerMeaning < 122 || PartnerMeaning > 125) &&
                        IsSuit(PartnerLastStrain) && PartnerLastStrain != PartnerShown.FirstSuit &&
                        PartnerLastStrain != PartnerShown.SecondSuit;
    RespondToSuitOpening();
}

void Bidder::ItalianShapeJump() {
    TShownRanges& S = ShownBlock;
    const int strain = deal.CandidateStrain;
    At("ItalianShapeJump", 1);
    S.MinPoints = 8;
    Alert(110);
    if (JumpLevel == 1) Score(300 + strain);
    // Four cards everywhere comes first, and the singleton suit is overwritten afterwards; the
    // other order would lose the singleton.
    for (int s = 0; s < 4; ++s)
        SetSuitRange(s, 4, 4);
    if (IsSuit(strain)) {
        Meaning(72);
        const int singleton = SuitAbove(strain);
        // A jump in hearts shows one spade, a jump in spades one club.
        SetSuitRange(singleton, 1, 1);
    } else if (IsSuit(PartnerSuit)) {
        // A notrump bid has no suit above it to point to, so here the singleton is in partner's
        // own suit.
        Meaning(116);
        SetSuitRange(PartnerSuit, 1, 1);
    }
}

// The tests run in a fixed order and lean on each other: notrump is gone before the suit tests,
// and the weak 2H and 2S are taken out before the general branch for levels 1 and 2. A call that
// matches no branch keeps its meaning and is rated again by BidPCDispatch.
void Bidder::AnswerStrongClub() {
    THands& me = Me();
    TShownRanges& S = ShownBlock;
    const int call = deal.CandidateCall;
    const int strain = deal.CandidateStrain;
    const int level = deal.CandidateLevel;
    S.HcpOnly = true;
    // Once right-hand opponent has acted, calls up to 2D and every higher call without a jump go
    // to the interference rater. Jumps above 2D stay here with their uncontested meaning.
    if (!deal.RhoPassed && (call <= MakeBid(2, Diamonds) || JumpLevel == 0)) {
        At("AnswerStrongClub", 1);
        AnswerStrongClubOverInterference();
        return;
    }
    if (call == MakeBid(1, Diamonds)) {
        At("AnswerStrongClub", 2);
        Meaning(140);
        Alert(26);
        // The negative answer scores 0, so a positive answer with a score above that is preferred.
        // With "Ital" on, a 4441 hand of 8 or more high-card points scores 100 here instead.
        Score(me.HCP >= 8 && On("Ital") && me.ShapeCode == 4441 ? 100 : 0);
        return;
    }
    if (strain == NoTrump) {
        At("AnswerStrongClub", 3);
        if (level == 1) {
            Meaning(128);
            Points(8, 13);
        } else if (level == 2) {
            Meaning(116);
            Points(14, 40);
        } else {
            return;
        }
        SetBalancedRanges();
        const TSuitData& longest = me.Suits[me.LongestSuit()];
        // A five-card minor with at most 2 points in it does not stand in the way of notrump:
        // J8652 passes this test, KJ652 does not and is left to the suit answer.
        const bool weakMinor = !IsMajor(longest.Suit) && longest.Length < 6 && longest.HCP() <= 2 &&
                               longest.HonourCount() <= 2.0;
        if (longest.Length < 5 || weakMinor)
            Score(20);
        else
            Reject();
        return;
    }
    // Has to come before the test for level 2 below, or PositiveSuitAnswer would claim these jumps
    // and show 8 points instead of 4 to 7.
    if (call == MakeBid(2, Hearts) || call == MakeBid(2, Spades)) {
        At("AnswerStrongClub", 4);
        Meaning(108);
        SetMinLen(strain, 6);
        Alert(104);
        Points(4, 7);
        const TSuitData& sd = me.Suits[strain];
        if (sd.TopHonours() == "AK")
            Reject();
        else
            Score(sd.HonourCount() == 2.0 ? 200 : 0);
        // Exactly two honours lift the score to 200; other suits that pass the test above stay at
        // 0, level with the 1D answer.
        return;
    }
    if (level <= 2) {
        At("AnswerStrongClub", 5);
        PositiveSuitAnswer();
        return;
    }
    // Covers 3C up to 4D. With "Ital" off these calls get no meaning here.
    if (call >= MakeBid(3, Clubs) && call < MakeBid(4, Hearts) && On("Ital")) {
        At("AnswerStrongClub", 6);
        Meaning(133);
        // Sets four cards in each suit as a base, which the branches below loosen or overwrite for
        // the suits that may be short.
        for (int s = 0; s < 4; ++s)
            SetSuitRange(s, 4, 4);
        if (me.ShapeCode == 4441)
            Score(200);
        else
            Reject();
        // From 3H upwards the hand is strong and the singleton is named at once: 3H shows one
        // spade, 4D one heart.
        if (call >= MakeBid(3, Hearts)) {
            S.MinPoints = 14;
            Alert(107);
            SetSuitRange(SuitAbove(strain), 1, 1);
        } else if (strain == Clubs) {
            // 3C tells that the singleton is black but not which, so both black suits get 1 to 4.
            // Partner's relay in AfterShapeJump asks, and ShowShapeAfterRelay answers. 3D does the
            // same for the red suits.
            Points(8, 13);
            Alert(105);
            SetSuitRange(Spades, 1, 4);
            SetSuitRange(Clubs, 1, 4);
        } else {
            Points(8, 13);
            Alert(106);
            SetSuitRange(Hearts, 1, 4);
            SetSuitRange(Diamonds, 1, 4);
        }
    }
}

// The natural positive, shared by the uncontested and the contested answers: five cards and 8
// points, with no upper limit set here. It is the longer suit that scores higher, except that
// majors go first.
void Bidder::PositiveSuitAnswer() {
    const int strain = deal.CandidateStrain;
    At("PositiveSuitAnswer", 1);
    Meaning(139);
    SetMinLen(strain, 5);
    ShownBlock.MinPoints = 8;
    // 2D is excused from the jump test because 1D is taken by the negative answer, so diamonds
    // have to be shown one level higher.
    if (JumpLevel > 0 && deal.CandidateCall != MakeBid(2, Diamonds))
        Reject();
    else
        Score(Len(strain) + (IsMajor(strain) ? 10 : 0));
}

// Splits on what right-hand opponent did: a double, a suit bid, or a bid in notrump. Suit answers
// in each case go through PositiveSuitAnswer.
void Bidder::AnswerStrongClubOverInterference() {
    THands& me = Me();
    TShownRanges& S = ShownBlock;
    const int call = deal.CandidateCall;
    const int strain = deal.CandidateStrain;
    S.HcpOnly = true;
    if (deal.DoubledState == 1) {
        At("AnswerStrongClubOverInterference", 1);
        if (call == MakeBid(1, Diamonds)) {
            Meaning(140);
            // Over the double 1D has a range of its own, 6 to 7, where the uncontested 1D in
            // AnswerStrongClub sets none.
            Points(6, 7);
        } else if (call == MakeBid(1, NoTrump)) {
            Meaning(116);
            S.MinPoints = 14;
            SetBalancedRanges();
            Score(100);
            if (deal.LastContract != MakeBid(1, Clubs) && IsSuit(RhoSuit)) S.Stopper[RhoSuit] = 1;
        } else if (IsSuit(strain)) {
            PositiveSuitAnswer();
        }
        return;
    }
    const int rhoCall = RhoHand().LastCall;
    if (rhoCall < 3) return;
    if (IsSuit(BidStrain(rhoCall))) {
        At("AnswerStrongClubOverInterference", 2);
        const int theirs = BidStrain(rhoCall);
        // Bidding the opponent's own suit shows 8 or more points without promising length there.
        // It scores 4 without a stopper and 0 with one, which leaves stopped hands to the notrump
        // answer below.
        if (strain == theirs) {
            Meaning(91);
            SetAllSuitsRange(4);
            Score(me.Suits[theirs].HasStopper() ? 0 : 4);
            S.MinPoints = 8;
        } else if (IsSuit(strain)) {
            PositiveSuitAnswer();
        } else {
            Meaning(116);
            Points(8, 10);
            SetBalancedRanges();
            S.Stopper[theirs] = 1;
        }
        return;
    }
    if (IsSuit(strain)) {
        At("AnswerStrongClubOverInterference", 3);
        PositiveSuitAnswer();
        S.MaxPoints = 8;
    }
}

// Four groups in order: one of a major, suits without a jump from level 2, suit jumps, and notrump
// as what remains. The major answers come first and score above 50, so a four-card major is
// normally shown before a minor.
void Bidder::AnswerPrecisionOneDiamond() {
    THands& me = Me();
    const int call = deal.CandidateCall;
    const int strain = deal.CandidateStrain;
    const int level = deal.CandidateLevel;
    if (call == MakeBid(1, Hearts) || call == MakeBid(1, Spades)) {
        At("AnswerPrecisionOneDiamond", 1);
        Meaning(130);
        Points(7, 15);
        SetMinLen(strain, 4);
        // With both majors hearts score 53 and spades 52, whatever their lengths, so the cheaper
        // one is bid. A single four-card major scores 54.
        if (Len(Hearts) >= 4 && Len(Spades) >= 4)
            Score(55 - strain);
        else
            Score(Len(strain) + 50);
        return;
    }
    if (IsSuit(strain) && level > 1 && JumpLevel == 0) {
        At("AnswerPrecisionOneDiamond", 2);
        Points(11, 15);
        SetMaxLen(Hearts, 3);
        SetMaxLen(Spades, 3);
        // Six cards score 55 and upwards. A shorter suit is bid on shape alone: refused when
        // NoShortSuit is set, otherwise 50.
        if (Len(strain) >= 6)
            Score(Len(strain) + 49);
        else if (me.NoShortSuit)
            Reject();
        else
            Score(50);
        if (strain == Diamonds) {
            Meaning(68);
            SetMinLen(Diamonds, 4);
            // Comes after the length scoring so that four cards in both minors still raise
            // diamonds where the test above refused the call.
            if (Len(Diamonds) == 4 && Len(Clubs) == 4) Score(100);
        } else {
            Meaning(77);
            SetMinLen(strain, 5);
        }
        return;
    }
    if (IsSuit(strain)) {
        At("AnswerPrecisionOneDiamond", 3);
        // Tested ahead of the jump levels: 3D over 1D is itself a single jump and would otherwise
        // be shown as 16 points or more.
        if (call == MakeBid(3, Diamonds)) {
            Meaning(68);
            SetMinLen(Diamonds, 5);
            Points(4, 7);
            Score(12);
        } else if (JumpLevel == 1) {
            Meaning(82);
            Points(16, 40);
            SetMinLen(strain, 5);
            // A five-card suit needs 5 points in it, such as KQ. Below 14 high-card points the
            // jump also gives way when BetterCallKept reports another call.
            if ((Len(strain) == 5 && HcpIn(strain) < 5) || (me.HCP < 14 && BetterCallKept()))
                Reject();
            else
                Score(Len(strain) + 75);
        } else if (JumpLevel == 2) {
            Meaning(89);
            Points(3, 6);
            SetMinLen(strain, 7);
            Score(10);
        }
        return;
    }
    At("AnswerPrecisionOneDiamond", 4);
    Meaning(116);
    // A general cap of five, which the levels below tighten or replace; it has to run before the
    // switch.
    for (int s = 0; s < 4; ++s)
        SetMaxLen(s, 5);
    switch (level) {
    case 1:
        SetMaxLen(Hearts, 3);
        SetMaxLen(Spades, 3);
        Points(7, 11);
        // Seven points are the bottom of the range and suffice only together with exactly four
        // diamonds.
        if (me.TotalPoints() == 7 && Len(Diamonds) != 4) Reject();
        break;
    case 2:
        Points(16, 40);
        for (int s = 0; s < 4; ++s)
            SetSuitRange(s, 2, 4);
        // Widens diamonds after the loop has set 2 to 4, giving 2 to 6 there in the end.
        SetMaxLen(Diamonds, 6);
        ShowStoppersWherePartnerHasNone();
        Score(100);
        break;
    case 3:
        for (int s = 0; s < 4; ++s)
            SetSuitRange(s, 3, 4);
        Points(14, 15);
        if (me.ShapeCode != 4333) Reject();
        break;
    case 4:
        Meaning(5);
        Reject();
        break;
    // Returns, unlike the other levels, which break out and go through the stopper check after the
    // switch.
    default: Undefined(); return;
    }
    OpponentSuitsStopped();
}

// Opener's second bid after a one-of-a-major answer: notrump, a raise, diamonds again, or a new
// suit. Double jumps to level 4 or higher get no meaning here.
void Bidder::RebidAfterOneDiamondAnswer() {
    TShownRanges& S = ShownBlock;
    const int call = deal.CandidateCall;
    const int strain = deal.CandidateStrain;
    const int level = deal.CandidateLevel;
    if (JumpLevel >= 2 && level >= 4) return;
    if (strain == NoTrump) {
        At("RebidAfterOneDiamondAnswer", 1);
        if (level > 2) return;
        for (int s = 0; s < 4; ++s)
            SetMaxLen(s, 5);
        // Over 1H opener could still have bid 1S, so notrump denies four spades. Over 1S four
        // hearts stay possible, since showing them would take the bidding to level 2.
        if (PartnerSuit == Hearts)
            SetMaxLen(Spades, 3);
        else
            SetMaxLen(Hearts, 4);
        // Four cards in partner's suit would raise instead, which is the length the raise below
        // promises.
        if (IsSuit(PartnerSuit)) SetMaxLen(PartnerSuit, 3);
        for (int s = 0; s < 4; ++s)
            if (deal.OpponentsShowedSuit(s)) S.Stopper[s] = 1;
        Score(16);
        Meaning(116);
        if (level == 1) {
            S.MaxPoints = 13;
        } else {
            Points(14, 15);
            SetMinLen(Diamonds, 4);
        }
        return;
    }
    if (strain == PartnerSuit) {
        At("RebidAfterOneDiamondAnswer", 2);
        Meaning(68);
        // Every level scores alike, so a raise to six or seven must pass
        // the slam test, or the tie rule would jump to slam; failing it, it
        // scores below a pass.
        Score(level >= 6 && !CheckSlamControls() ? -1 : 70);
        SetMinLen(strain, 4);
        if (level == 3) {
            // In competition the jump needs 15 points, and three-card support is allowed by
            // marking the suit as overstated. Otherwise it shows a fixed hand: six diamonds, five
            // cards in partner's suit and 14 to 15 points.
            if (!deal.RhoPassed) {
                S.MinPoints = 15;
                if (Len(strain) == 3) S.OverstatedSuit = static_cast<std::uint8_t>(strain);
            } else {
                S.MaxLosers = 5.5;
                SetMinLen(Diamonds, 6);
                SetSuitRange(strain, 5, 5);
                Points(14, 15);
            }
        }
        return;
    }
    if (strain == Diamonds) {
        At("RebidAfterOneDiamondAnswer", 3);
        // Diamonds from level 4 upwards leave without a meaning and are rated again by
        // BidPCDispatch.
        if (level >= 4) return;
        Meaning(97);
        SetMinLen(Diamonds, 5);
        if (level == 3) Points(14, 15);
        return;
    }
    At("RebidAfterOneDiamondAnswer", 4);
    if (level == 1) {
        Meaning(94);
        SetMinLen(strain, 4);
    } else if (call == MakeBid(2, Clubs)) {
        Meaning(95);
        SetMinLen(Clubs, 5);
        // With four spades the 1S rebid was available over hearts, so 2C denies them.
        if (PartnerSuit == Hearts) SetMaxLen(Spades, 3);
    } else if (level == 2) {
        // The other new suits at level 2 promise extra strength, with the diamonds longer than the
        // second suit: five and four.
        Meaning(95);
        SetMinLen(strain, 4);
        SetMinLen(Diamonds, 5);
        S.MinPoints = 14;
    }
}

// Raisers, askers and natural bidders over 2C are told apart here. The 2D ask stands before the
// natural suits, so that 2D is natural only when "PAsk" is off.
void Bidder::AnswerPrecisionTwoClubs() {
    THands& me = Me();
    TShownRanges& S = ShownBlock;
    const int call = deal.CandidateCall;
    const int strain = deal.CandidateStrain;
    const int level = deal.CandidateLevel;
    if (JumpLevel > 1) return;
    if (call == MakeBid(2, NoTrump)) {
        At("AnswerPrecisionTwoClubs", 1);
        Meaning(116);
        Points(10, 11);
        SetBalancedRanges();
        SetMaxLen(Hearts, 3);
        SetMaxLen(Spades, 3);
        ShowStoppersWherePartnerHasNone();
    } else if (call == MakeBid(2, Diamonds) && On("PAsk")) {
        At("AnswerPrecisionTwoClubs", 2);
        Meaning(127);
        Alert(18);
        S.MinPoints = 6;
        // The ask looks for a four-card major, so the hand must hold one of exactly four cards.
        // Under 10 total points it needs at least four cards in both majors.
        const bool fourCardMajor = Len(Hearts) == 4 || Len(Spades) == 4;
        const bool bothMajors = Len(Hearts) >= 4 && Len(Spades) >= 4;
        if (!fourCardMajor || (me.TotalPoints() < 10 && !bothMajors))
            Reject();
        else
            Score(10);
    } else if (IsSuit(strain) && strain != Clubs && level < 4) {
        At("AnswerPrecisionTwoClubs", 3);
        Meaning(95);
        // The demands grow with the bid: 2H shows five cards and 6 points, the jump to 3H six
        // cards and 12 points.
        SetMinLen(strain, JumpLevel + 5);
        S.MinPoints = 6 * level - 6;
        if (JumpLevel == 0) Score(10);
    } else if (strain == Clubs) {
        At("AnswerPrecisionTwoClubs", 4);
        Meaning(68);
        const int rv = deal.RelativeVul[deal.CurrentSide];
        // Three points per level, shifted by relative vulnerability: with rv at 0, 3C shows 6 to 8
        // and 4C shows 9 to 11.
        Points(rv + 3 * level - 3, rv + 3 * level - 1);
        SetMinLen(Clubs, level);
    }
    // After an opposing call everything but a club raise shows at least 8 points. The max keeps a
    // higher minimum already set, such as the 12 for a jump to 3H.
    if (strain != Clubs && !deal.RhoPassed) S.MinPoints = std::max(S.MinPoints, 8);
}

// Opener's answers when 2D asked. Three stopped suits is the dividing line: 2NT needs them, while
// 3C, 3D and 4C are refused with them.
void Bidder::AnswerTwoClubsAsk() {
    TShownRanges& S = ShownBlock;
    const int call = deal.CandidateCall;
    const int strain = deal.CandidateStrain;
    const int level = deal.CandidateLevel;
    if (!deal.RhoPassed) {
        At("AnswerTwoClubsAsk", 1);
        NewSuitOrRaise();
        return;
    }
    At("AnswerTwoClubsAsk", 2);
    // Both majors are capped at three from the start; a bid at level 2 then replaces the cap for
    // the suit it names.
    SetMaxLen(Hearts, 3);
    SetMaxLen(Spades, 3);
    if (call == MakeBid(2, NoTrump)) {
        Meaning(129);
        Alert(22);
        OpponentSuitsStopped();
        SetMinLen(Clubs, 6);
        if (StoppedSuitCount() > 2)
            Score(5);
        else
            Reject();
    } else if (IsSuit(strain) && level == 2) {
        Meaning(95);
        SetSuitRange(strain, 4, 9);
        // The other major is opened up to four again, since a hand with both shows hearts first.
        if (IsMajor(strain)) SetSuitRange(OtherMajor(strain), 0, 4);
        if (Len(strain) == 5 && Len(Clubs) <= 5)
            Reject();
        else
            Score(Len(strain) - strain);
    } else if (call == MakeBid(3, Clubs) || call == MakeBid(3, Diamonds)) {
        Meaning(95);
        // 3C and 3D both show four diamonds; the call chosen tells the strength, up to 13 or from
        // 14.
        SetMinLen(Diamonds, 4);
        if (strain == Clubs) {
            Alert(93);
            S.MaxPoints = 13;
        } else {
            Alert(94);
            S.MinPoints = 14;
        }
        if (StoppedSuitCount() > 2 || (Me().TotalPoints() == 13 && HcpIn(strain) < 5)) Reject();
    } else if (call == MakeBid(4, Clubs)) {
        Meaning(95);
        Alert(94);
        SetMinLen(Clubs, 6);
        SetMaxLen(Diamonds, 3);
        S.MinPoints = 13;
        if (StoppedSuitCount() > 2 || HcpIn(Clubs) <= 4) Reject();
    }
}

// The 2NT ask, a good diamond suit and notrump are dealt with first. What is left are clubs and
// the majors, weak without a jump and stronger with one.
void Bidder::AnswerPrecisionTwoDiamonds() {
    TShownRanges& S = ShownBlock;
    const int call = deal.CandidateCall;
    const int strain = deal.CandidateStrain;
    const int level = deal.CandidateLevel;
    if (call == MakeBid(2, NoTrump)) {
        At("AnswerPrecisionTwoDiamonds", 1);
        Meaning(126);
        Alert(18);
        S.MinPoints = 10;
        // A four-card major doubles the value of asking, as the answer can uncover a fit there.
        Score(Len(Hearts) == 4 || Len(Spades) == 4 ? 4 : 2);
        return;
    }
    if (call == MakeBid(3, Diamonds)) {
        At("AnswerPrecisionTwoDiamonds", 2);
        Meaning(108);
        S.MinPoints = 10;
        SetMinLen(Diamonds, 6);
        SetMaxLen(Hearts, 3);
        SetMaxLen(Spades, 3);
        if (HcpIn(Diamonds) > 5)
            Score(100);
        else
            Reject();
        return;
    }
    if (level > 4) return;
    if (strain == NoTrump) {
        At("AnswerPrecisionTwoDiamonds", 3);
        // Has to run before the length caps, which are added to whatever the general rater has
        // shown.
        NewSuitOrRaise();
        SetMaxLen(Hearts, 3);
        SetMaxLen(Spades, 3);
        SetMaxLen(Diamonds, 7);
        return;
    }
    if (strain == Diamonds) return;
    At("AnswerPrecisionTwoDiamonds", 4);
    if (JumpLevel == 0) {
        Meaning(89);
        S.MaxPoints = 10;
    } else {
        PrecisionTwoDiamondsJump();
    }
    const int len = Len(strain);
    if (strain == Clubs) {
        Score(len - 2);
        SetMaxLen(Hearts, 3);
        SetMaxLen(Spades, 3);
        SetMinLen(Clubs, 4);
    } else {
        // Five cards in a major score 6 and four score 4, while five clubs reach just 3, so a
        // major is preferred.
        Score(len + (len > 4 ? 1 : 0));
    }
    if (strain == Hearts && JumpLevel == 0) {
        // 2H is the cheapest place to stop and may be made on three cards. Its score of 1 keeps it
        // behind bids with real length.
        SetMinLen(Hearts, 3);
        Score(1);
    } else {
        // Four cards are enough without a jump; a jump by one or more levels promises five.
        SetMinLen(strain, std::min(5, JumpLevel + 4));
    }
}

void Bidder::PrecisionTwoDiamondsJump() {
    THands& me = Me();
    TShownRanges& S = ShownBlock;
    At("PrecisionTwoDiamondsJump", 1);
    Meaning(108);
    // A single jump shows 11 to 13 and a double jump 14 or more. At level 4 the upper limit is not
    // set here but still moves below.
    S.MinPoints = 3 * JumpLevel + 8;
    if (deal.CandidateLevel < 4) S.MaxPoints = S.MinPoints + 2;
    // Diamond values opposite partner's shortness are mostly wasted: count
    // the ace and the top honours as tricks, not points.
    const TSuitData& d = me.Suits[Diamonds];
    const int total = me.TotalPoints();
    // Strips the points for diamonds beyond four and all diamond honours, then adds back 4 for the
    // ace alone, 7 with the king, 9 with the queen too. A 15-point hand with AQ and four diamonds
    // works as 15 - 6 + 4 = 13.
    int working = total - std::max(d.Length - 4, 0) - d.HCP();
    if (d.HasRank(14) && !d.HasRank(13))
        working += 4;
    else if (d.HasRank(14) && d.HasRank(13) && !d.HasRank(12))
        working += 7;
    else if (d.HasRank(14) && d.HasRank(13) && d.HasRank(12))
        working += 9;
    // The upper limit is raised by the wasted points, rather than the hand marked down: in that
    // example 13 becomes 15, so the 15-point hand still fits the range.
    S.MaxPoints += total - working;
}

// Describes opener's exact shape after the 2NT ask. Uncontested answers come from a table; after
// an opposing bid a few special calls take over.
void Bidder::RebidAfterTwoDiamondsAsk() {
    THands& me = Me();
    const int call = deal.CandidateCall;
    const int strain = deal.CandidateStrain;
    if (deal.RhoPassed) {
        // Spades, hearts, diamonds, clubs (low-high), alert, points.
        struct Row {
            // Each pair is a low and high card count for a suit. A point limit of -1 means the
            // limit is left as it was.
            int call, sLo, sHi, hLo, hHi, dLo, dHi, cLo, cHi, alert, minPts, maxPts;
        };
        static constexpr Row rows[] = {
            {MakeBid(3, Clubs), 3, 3, 4, 4, 1, 1, 5, 5, 95, -1, 13},
            {MakeBid(3, Diamonds), 4, 4, 3, 3, 1, 1, 5, 5, 96, -1, 13},
            {MakeBid(3, Hearts), 3, 3, 4, 4, 1, 1, 5, 5, 97, 14, -1},
            {MakeBid(3, Spades), 4, 4, 3, 3, 1, 1, 5, 5, 98, 14, -1},
            {MakeBid(3, NoTrump), 4, 4, 4, 4, 1, 1, 4, 4, 99, -1, -1},
            {MakeBid(4, Clubs), 4, 4, 4, 4, 0, 1, 4, 5, 100, -1, 13},
            {MakeBid(4, Diamonds), 4, 4, 4, 4, 0, 0, 5, 5, 101, 14, -1},
            {MakeBid(4, Hearts), 4, 4, 4, 4, 1, 1, 4, 4, 102, 14, -1},
        };
        // The first row with the same call decides. 3C and 3D show up to 13 points; 3H and 3S
        // repeat their two shapes with 14 or more.
        for (const Row& r : rows) {
            if (r.call != call) continue;
            At("RebidAfterTwoDiamondsAsk", 1);
            Meaning(108);
            SetSuitRange(Spades, r.sLo, r.sHi);
            SetSuitRange(Hearts, r.hLo, r.hHi);
            SetSuitRange(Diamonds, r.dLo, r.dHi);
            SetSuitRange(Clubs, r.cLo, r.cHi);
            Alert(r.alert);
            if (r.minPts >= 0) ShownBlock.MinPoints = r.minPts;
            if (r.maxPts >= 0) ShownBlock.MaxPoints = r.maxPts;
            if (call == MakeBid(3, NoTrump)) {
                // More than 2 points in the singleton diamond means the king or ace, which is
                // worth a trick in notrump. Without it a 4-4-1-4 hand has to use another answer.
                if (HcpIn(Diamonds) > 2)
                    Score(10);
                else
                    Reject();
            }
            return;
        }
        // Calls outside the table stay unexplained and go to the second rating.
        return;
    }
    At("RebidAfterTwoDiamondsAsk", 2);
    const int theirs = deal.LastStrain;
    if (theirs == Diamonds) {
        if (IsMajor(strain) && JumpLevel == 0 && me.ShapeCode == 5431) {
            Meaning(108);
            Alert(27);
            Score(250);
            SetSuitRange(Clubs, 5, 5);
            SetSuitRange(Diamonds, 1, 1);
            // The bid names the four-card major, which with five clubs and one diamond leaves
            // three cards in the other.
            SetSuitRange(strain, 4, 4);
            SetSuitRange(OtherMajor(strain), 3, 3);
        }
    } else if (IsMajor(theirs)) {
        // With three cards in their major opener passes, with four doubles, so partner can read
        // the length from the call.
        if (call == CallPass && Len(theirs) == 3) {
            Meaning(35);
            Alert(27);
        } else if (call == CallDouble) {
            Meaning(29);
            Alert(27);
            SetMinLen(theirs, 4);
        }
    }
}

// Strong opener's bids over a balanced positive: 2C asks for majors, suits from 2D to 2S are
// natural, notrump limits the hand, and 4C asks for aces.
void Bidder::RebidAfterNotrumpAnswer() {
    const int call = deal.CandidateCall;
    const int strain = deal.CandidateStrain;
    if (call == MakeBid(2, Clubs)) {
        At("RebidAfterNotrumpAnswer", 1);
        Meaning(158);
        Alert(11);
        // The ask pays off only with a four-card major to match, so a hand without one of exactly
        // four cards is refused.
        if (Len(Hearts) != 4 && Len(Spades) != 4) Reject();
    } else if (call >= MakeBid(2, Diamonds) && call <= MakeBid(2, Spades)) {
        At("RebidAfterNotrumpAnswer", 2);
        Meaning(108);
        SetMinLen(strain, 5);
        Score(Len(strain));
    } else if (call == MakeBid(2, NoTrump) || call == MakeBid(3, NoTrump)) {
        At("RebidAfterNotrumpAnswer", 3);
        Meaning(116);
        SetBalancedRanges();
        if (call == MakeBid(2, NoTrump))
            ShownBlock.MaxPoints = 16;
        else
            Points(17, 19);
        // Notrump is closed to hands with a four-card or longer major, which leaves them to 2C or
        // to the suit itself.
        if (Len(Hearts) >= 4 || Len(Spades) >= 4)
            Reject();
        else
            Score(2);
    } else if (call == MakeBid(4, Clubs)) {
        At("RebidAfterNotrumpAnswer", 4);
        ScoreAceAsk();
        SetBalancedRanges();
        ShownBlock.MinPoints = 20;
        // Scores below the 2 of the notrump bids; its own minimum of 20 points is what selects it.
        Score(1);
    }
}

void Bidder::AfterStrongClubPositive() {
    TShownRanges& S = ShownBlock;
    const int strain = deal.CandidateStrain;
    const int level = deal.CandidateLevel;
    if (IsSuit(strain) && strain != PartnerSuit) {
        At("AfterStrongClubPositive", 1);
        if (JumpLevel > 1) return;
        Meaning(156);
        SetMinLen(strain, 5);
        const int len = Len(strain);
        // Integer division makes this a step: five cards score 5, six score 56, seven 57. Against
        // the 50 for a plain raise, a six-card suit is shown first and a five-card suit is not.
        Score(len + 50 * (len / 6));
        if (JumpLevel == 1) {
            // The jump asks for more on three counts: a sixth card, 8 points in the suit and 19
            // points in total.
            SetMinLen(strain, 6);
            if (HcpIn(strain) < 8) Reject();
            Points(19, 40);
        }
        if (IsSuit(PartnerSuit)) SetMaxLen(PartnerSuit, 3);
        return;
    }
    if (IsSuit(strain)) {
        At("AfterStrongClubPositive", 2);
        if (JumpLevel > 0) {
            Meaning(68);
            SetBalancedRanges();
            // Follows SetBalancedRanges so that the trump length has the last word; for every jump
            // the value comes to 4.
            SetMinLen(strain, std::min(4, JumpLevel + 3));
            Score(25 - 5 * JumpLevel);
            // Tested in this order, a single jump counts as strong even when it reaches game. A
            // longer jump straight to game is limited to 17, and one to another level is refused.
            if (JumpLevel == 1)
                Points(18, 40);
            else if (level == GameLevelOfStrain)
                S.MaxPoints = 17;
            else
                Reject();
        } else {
            // The raise asks about partner's suit only below game; at game
            // and above it is a raise.
            if (On("PAsk") && level < GameLevelOfStrain) {
                Meaning(138);
                Alert(18);
            } else {
                Meaning(68);
            }
            Score(50);
            SetMinLen(strain, 3);
        }
        return;
    }
    if (JumpLevel == 0) {
        At("AfterStrongClubPositive", 3);
        // Meaning 137 brings the next call by partner to AfterPrecisionNotrump.
        Meaning(137);
        Alert(23);
    }
}

// Opener's rebid after the 1D negative: notrump by strength, then majors, then minors. Bids above
// level 3 and double jumps stay unexplained.
void Bidder::AfterNegativeAnswer() {
    TShownRanges& S = ShownBlock;
    const int strain = deal.CandidateStrain;
    const int level = deal.CandidateLevel;
    if (level > 3) return;
    if (strain == NoTrump) {
        At("AfterNegativeAnswer", 1);
        SetBalancedRanges();
        if (level == 1) {
            Meaning(41);
            Points(16, 19);
        } else if (level == 2) {
            Meaning(43);
            Points(23, 24);
        } else {
            Meaning(44);
            Points(25, 40);
            ShowStoppersWherePartnerHasNone();
        }
        Score(10);
        return;
    }
    if (JumpLevel > 1) return;
    const int len = Len(strain);
    if (IsMajor(strain)) {
        At("AfterNegativeAnswer", 2);
        Meaning(94);
        Score(len + 4);
        if (level == 1) {
            SetMinLen(strain, 4);
            // A four-card major with fewer than 2 points in it drops from 8 to 1, so almost
            // anything else is preferred.
            if (len == 4 && HcpIn(strain) < 2) Score(1);
        } else {
            // Replaces the meaning set above. Without a jump this shows five cards and 16 points,
            // with a single jump six cards and 19.
            Meaning(156);
            SetMinLen(strain, JumpLevel + 5);
            S.MinPoints = 3 * JumpLevel + 16;
            S.MaxLosers = 4.5;
            const TSuitData& sd = Me().Suits[strain];
            // Five cards headed by the ace, king, queen and jack may stand in for a longer suit,
            // so the suit is recorded as overstated.
            if (len == 5 && sd.HasRank(14) && sd.HasRank(13) && sd.HasRank(12) && sd.HasRank(11))
                S.OverstatedSuit = static_cast<std::uint8_t>(strain);
        }
        return;
    }
    At("AfterNegativeAnswer", 3);
    Meaning(95);
    SetMinLen(strain, 5);
    // A five-card minor scores 8 against 9 for a five-card major; a jump adds 3.
    Score(len + 3 * JumpLevel + 3);
    if (JumpLevel == 1) {
        Meaning(105);
        S.MinPoints = 21;
    }
}

// Answers the ask in steps above the last contract, by top honours and by length over or under six
// cards. The suit asked about is the one this hand bid last, and it becomes the agreed strain.
// With KQ962 the count is 2 and the suit short, so step 3 matches.
void Bidder::AnswerSuitQualityAsk() {
    const int suit = OwnLastStrain;
    if (!IsSuit(suit)) return;
    At("AnswerSuitQualityAsk", 1);
    ShownBlock.AgreedStrain = static_cast<std::uint8_t>(suit);
    Alert(19);
    Meaning(151);
    const TSuitData& sd = Me().Suits[suit];
    PrecisionTopHonours = sd.TopHonourCount();
    const int tops = PrecisionTopHonours;
    const bool shortSuit = sd.Length <= 5;
    bool matches = false;
    switch (PrecisionSteps) {
    case 1: matches = tops == 0; break;
    case 2: matches = tops == 1 && shortSuit; break;
    case 3: matches = tops == 2 && shortSuit; break;
    case 4: matches = tops == 1 && !shortSuit; break;
    // Three top honours are shown here whatever the length: a five-card
    // suit headed by the ace, king and queen has no other step to answer.
    case 5: matches = (tops == 2 && !shortSuit) || tops == 3; break;
    // Distances beyond five leave matches false, so such calls are refused.
    default: break;
    }
    if (matches)
        Score(100);
    else
        Reject();
}

// The positive answerer's next call after opener's notrump: own suit again, notrump, or a new suit
// up to level 3.
void Bidder::AfterPrecisionNotrump() {
    THands& me = Me();
    TShownRanges& S = ShownBlock;
    const int strain = deal.CandidateStrain;
    const int level = deal.CandidateLevel;
    const int own = Me().Shown.FirstSuit;
    At("AfterPrecisionNotrump", 1);
    if (JumpLevel == 1) Points(11, 40);
    if (IsSuit(strain) && strain == own) {
        Meaning(97);
        SetMinLen(strain, 6);
        // Aces count 2 and kings 1, and 3 is enough: an ace and a king, or three kings.
        if (JumpLevel == 1 && 2 * me.CountRank(14) + me.CountRank(13) < 3) Reject();
    } else if (strain == NoTrump) {
        Meaning(116);
        // The suit already shown keeps its length; the others are 2-3.
        for (int s = 0; s < 4; ++s)
            if (s != own) SetSuitRange(s, 2, 3);
        // The notrump rebid splits at 10 against 11 points over 1NT, and at 13 against 14 over
        // higher bids; the jump takes the upper half.
        const bool overOneNotrump = PartnerLastCall == MakeBid(1, NoTrump);
        if (JumpLevel > 0)
            S.MinPoints = overOneNotrump ? 11 : 14;
        else
            S.MaxPoints = overOneNotrump ? 10 : 13;
    } else if (IsSuit(strain) && level <= 3) {
        Meaning(108);
        SetMinLen(strain, 4);
    }
    // Kept last so that the refusal of a double jump follows whatever the branches above did.
    if (JumpLevel > 1) Reject();
}

// Rates bids at level 3 alone. A major is natural; 3C shows up to 9 points, while 3D and 3NT show
// 10 or more and share the meaning that leads to AfterStopperShowing.
void Bidder::AnswerRelay() {
    const int strain = deal.CandidateStrain;
    if (deal.CandidateLevel != 3) return;
    At("AnswerRelay", 1);
    if (IsMajor(strain)) {
        Meaning(95);
        SetMinLen(strain, 5);
        Points(12, 40);
    } else {
        Meaning(131);
        if (strain == Clubs)
            Points(0, 9);
        else
            Points(10, 40);
    }
}

void Bidder::AfterStopperShowing() {
    THands& me = Me();
    const int strain = deal.CandidateStrain;
    if (JumpLevel > 0) return;
    At("AfterStopperShowing", 1);
    Meaning(132);
    Alert(25);
    Points(14, 40);
    // Opposite the weak 3C the clubs must run nearly alone: AKQ with six cards makes 9 + 6 = 15
    // and passes, AQ with six makes 12 and is refused.
    if (PartnerLastStrain == Clubs && HcpIn(Clubs) + Len(Clubs) < 14) Reject();
    // Records the suits this hand really stops, whichever call is being rated.
    for (int s = 0; s < 4; ++s)
        if (me.Suits[s].HasStopper()) ShownBlock.Stopper[s] = 1;
    const bool minor = strain == Clubs || strain == Diamonds;
    // A call survives only when one particular suit lacks a stopper: spades for a heart bid,
    // hearts for a spade bid, diamonds for notrump. Minor bids are refused outright.
    if (minor || (strain == Hearts && me.Suits[Spades].HasStopper()) ||
        (strain == Spades && me.Suits[Hearts].HasStopper()) ||
        (strain == NoTrump && me.Suits[Diamonds].HasStopper()))
        Reject();
}

void Bidder::AfterClubRaise() {
    const int strain = deal.CandidateStrain;
    const int level = deal.CandidateLevel;
    if (strain == Clubs) {
        At("AfterClubRaise", 1);
        Meaning(68);
        if (level > 4) SetMinPointsForLevel(level);
    } else if (strain == NoTrump && JumpLevel == 0) {
        At("AfterClubRaise", 2);
        PlaceContract();
        // PlaceContract goes first, then its minimum is lifted for 3NT, where the stoppers carry
        // the bid rather than the points.
        if (level == 3) ShownBlock.MinPoints = 0;
        ShowStoppersWherePartnerHasNone();
        Score(100);
    }
}

// Opener's move after a 4441 jump. Above 3D the singleton is already known, so the general rater
// takes over; over 3C and 3D opener can relay, ask in a suit, or bid game.
void Bidder::AfterShapeJump() {
    TShownRanges& S = ShownBlock;
    const int call = deal.CandidateCall;
    const int strain = deal.CandidateStrain;
    const int partner = PartnerLastCall;
    if (partner > MakeBid(3, Diamonds)) {
        At("AfterShapeJump", 1);
        NewSuitOrRaise();
        return;
    }
    if (PrecisionSteps == 1) {
        // The relay asks for the singleton: above the asks in a suit (rated
        // by its length) and below the game to play (its length + 10).
        At("AfterShapeJump", 2);
        Meaning(134);
        Alert(108);
        Score(10);
        return;
    }
    // 3C puts the singleton in a black suit, so four hearts and four diamonds are certain; 3D
    // promises four cards in each black suit. The asks and the game bids below are therefore in
    // those suits.
    const bool overClubs = partner == MakeBid(3, Clubs),
               overDiamonds = partner == MakeBid(3, Diamonds);
    if ((overClubs && (call == MakeBid(3, Hearts) || call == MakeBid(4, Diamonds))) ||
        (overDiamonds && (call == MakeBid(3, Spades) || call == MakeBid(4, Clubs)))) {
        At("AfterShapeJump", 3);
        Meaning(138);
        Alert(18);
        SetMinLen(strain, IsMajor(strain) ? 4 : 5);
        Score(Len(strain));
        S.MinPoints = 18;
    } else if ((overClubs && call == MakeBid(4, Hearts)) ||
               (overDiamonds && call == MakeBid(4, Spades))) {
        At("AfterShapeJump", 4);
        Meaning(89);
        SetSuitRange(strain, 4, 4);
        // Four cards score 14 here against 4 in the ask, so with 18 to 20 points the direct game
        // wins; the ask has no upper limit.
        Score(Len(strain) + 10);
        Points(18, 20);
    }
}

void Bidder::ShowShapeAfterRelay() {
    // After a club bid the relay asks about the black suits, otherwise the
    // red: one step shows the first of the two short and the second four
    // long, two steps the other way round.
    const bool afterClubs = OwnLastStrain == Clubs;
    const int first = afterClubs ? Clubs : Diamonds, second = afterClubs ? Spades : Hearts;
    At("ShowShapeAfterRelay", 1);
    // Other distances say nothing about the singleton and are left without a meaning.
    if (PrecisionSteps != 1 && PrecisionSteps != 2) return;
    Meaning(108);
    Alert(109);
    const bool oneStep = PrecisionSteps == 1;
    // After a club bid, one step shows one club and four spades, and two steps show four clubs and
    // one spade.
    SetSuitRange(first, oneStep ? 1 : 4, oneStep ? 1 : 4);
    SetSuitRange(second, oneStep ? 4 : 1, oneStep ? 4 : 1);
}

// Puts trumps on the pair by length, then treats game and slam apart: at game the score is the
// combined length, and beyond game there is a control test. Below game no score is set here.
void Bidder::TrumpAgreementInPrecision() {
    THands& me = Me();
    const int strain = deal.CandidateStrain;
    const int level = deal.CandidateLevel;
    if (!IsSuit(strain)) return;
    At("TrumpAgreementInPrecision", 1);
    Meaning(89);
    SetMinLen(strain, FitTarget);
    if (level == GameLevelOfStrain) {
        Score(Len(strain) + PartnerShown.MinLength[strain]);
    } else if (level > GameLevelOfStrain) {
        const int controls =
            2 * me.CountRank(14) + std::max(0, PartnerShown.Aces) + me.CountRank(13);
        // The bar rises with the level: 10 controls for six, 11 for seven.
        if (controls < level + 4) Reject();
    }
}

} // namespace tw::bidding
