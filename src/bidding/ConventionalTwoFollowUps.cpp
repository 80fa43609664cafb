// The conventional two-bids: the answers to a Flannery 2D and the opener's
// rebid after them, the answers to a Roman 2D with its 2NT relay and the
// opener's short-suit answer, and the answers to an intermediate two with
// the opener's rebid.
#include <algorithm>

#include "bidding/Bidder.h"
#include "deal/Codes.h"
#include "deal/DealState.h"
#include "deal/Hands.h"

namespace tw::bidding {

// Rates one candidate answer per run. A path that returns without setting a meaning leaves the
// call unexplained, and the dispatcher rejects it; the ranges set here are tested against the hand
// afterwards by CheckShownRanges.
void Bidder::RespondToFlannery() {
    At("RespondToFlannery", 0);
    THands& me = Me();
    TShownRanges& S = ShownBlock;
    const int call = deal.CandidateCall;
    const int strain = deal.CandidateStrain;
    const int level = deal.CandidateLevel;
    if (call < 3 || level > 4) return;
    const int len = IsSuit(strain) ? Len(strain) : 0;

    if (call == MakeBid(2, NoTrump)) {
        At("RespondToFlannery", 1);
        Meaning(147);
        // Support for a major makes this the main strong answer. With PartnerMin 11, GameNeed is
        // 15 and InviteNeed 13, so it promises 11 points. Without support it needs 13 points and a
        // five-card minor, and then scores just 5.
        if (Len(Spades) >= 4 || Len(Hearts) >= 3) {
            Score(50);
            S.MinPoints = InviteNeed - 2;
        } else if (me.TotalPoints() <= 12 || (Len(Clubs) < 5 && Len(Diamonds) < 5)) {
            Reject();
        } else {
            Score(5);
        }
        return;
    }
    if (call == MakeBid(3, NoTrump)) {
        At("RespondToFlannery", 2);
        Meaning(89);
        Points(16, 33 - PartnerMax);
        // Points and losers are both set, so the range check may accept a hand short of 16 points
        // on its losers. A hand below 4.5 losers is vetoed as too strong.
        S.MaxLosers = 5.8;
        S.MinLosers = 4.5;
        SetMaxLen(Hearts, 2);
        SetMaxLen(Spades, 3);
        Score(me.NoShortSuit ? 100 : -100);
        return;
    }
    if (call == MakeBid(4, NoTrump)) {
        At("RespondToFlannery", 2);
        ScoreAceAsk();
        return;
    }
    if (strain == NoTrump) return;

    if (level == 2) {
        // To play in a major at the two level.
        At("RespondToFlannery", 3);
        Meaning(89);
        // Spades must be longer than hearts, so 4-4 in the majors scores 11 for hearts against 4 -
        // 3 + 6 = 7 for spades. With two cards in each, hearts still lead by 6 to 5.
        if (strain == Spades && Len(Spades) >= 4 && Len(Spades) > Len(Hearts))
            Score(12);
        else if (strain == Hearts && Len(Hearts) >= 3)
            Score(11);
        else
            Score(len - strain + 6);
        if (strain == Spades) SetMinLen(Spades, 1);
        // A double leaves 2D as the last contract, so the weak range still applies. Once the
        // opponents have bid, the call is voluntary and needs an eight-card fit and 8 points.
        if (deal.LastContract == MakeBid(2, Diamonds)) {
            Points(0, InviteNeed - 3);
        } else {
            SetMinLen(strain, FitTarget);
            Points(8, InviteNeed - 3);
        }
        return;
    }
    // Decides which hand declares a major game. With a tenace here the direct raise (60 or more)
    // beats the transfer (12), so the lead comes up to it. Without one, the direct raise starts
    // from 12 and the transfer is rated higher, making the opener declarer.
    const bool minorTenace = me.Suits[Clubs].HasTenace() || me.Suits[Diamonds].HasTenace();
    if (IsMajor(strain)) {
        At("RespondToFlannery", 4);
        Meaning(68);
        S.FocusSuit = static_cast<std::uint8_t>(strain);
        SetMinLen(strain, FitTarget);
        if (level == 3)
            Points(InviteNeed - 2, deal.GameNeed - 1);
        else
            Points(deal.GameNeed, SlamNeed - 2);
        Score(len - FitTarget + (minorTenace ? 60 : 12));
        return;
    }
    // A minor: natural at the three level, at the four level a transfer to
    // the major above it.
    At("RespondToFlannery", 5);
    Meaning(147);
    if (level == 3) {
        SetMinLen(strain, 5);
    } else if (strain == Clubs) {
        SetMinLen(Hearts, 3);
    } else {
        SetMinLen(Spades, 4);
    }
    // Applies to the three-level minor and to both transfers, so each of them promises the values
    // for game. FitTarget in the transfer's score is measured in the minor bid, not in the major
    // asked for.
    S.MinPoints = deal.GameNeed;
    if (level < 4)
        Score(7);
    else
        Score(minorTenace ? 12 : 50 - FitTarget);
}

// Rates the opener's rebid by partner's last call: a four-level answer first, then the 2NT
// enquiry, then the rest. The order matters, since the limit on high bids below would otherwise
// discard the completion of a transfer.
void Bidder::AfterFlanneryResponse() {
    At("AfterFlanneryResponse", 0);
    TShownRanges& S = ShownBlock;
    const int call = deal.CandidateCall;
    const int strain = deal.CandidateStrain;
    const int level = deal.CandidateLevel;
    if (call < 3) return;

    // Partner's 4C or 4D asks for the major above it; the completion is
    // rated whether or not the opponents came in.
    if (BidLevel(PartnerLastCall) == 4) {
        At("AfterFlanneryResponse", 1);
        Meaning(68);
        // Calls are numbered five to a level, so two steps up is the major above the minor: 4C is
        // 18 and 4H is 20.
        if (call == PartnerLastCall + 2) Score(100);
        return;
    }
    if (deal.RhoPassed && call >= MakeBid(4, Hearts)) return;

    if (PartnerLastCall == MakeBid(2, NoTrump)) {
        // The opener's shape and strength.
        At("AfterFlanneryResponse", 2);
        Meaning(108);
        if (strain == Hearts || strain == Spades) {
            // Both majors describe two cards in each minor and differ in strength: hearts up to 13
            // points, spades from 14. No score is given here, so the range check separates them.
            SetSuitRange(Clubs, 2, 2);
            SetSuitRange(Diamonds, 2, 2);
            if (strain == Hearts)
                S.MaxPoints = 13;
            else
                S.MinPoints = 14;
        } else if (strain == NoTrump) {
            Undefined();
        } else if (level == 4) {
            // Four cards in the minor bid and a void in the other one.
            SetSuitRange(strain, 4, 4);
            // Clubs are 0 and diamonds 1, so 1 - strain is the other minor.
            SetSuitRange(1 - strain, 0, 0);
        } else if (level == 3) {
            SetMinLen(strain, 3);
        }
        return;
    }

    At("AfterFlanneryResponse", 3);
    if (call == MakeBid(3, NoTrump)) {
        const int P = PartnerSuit;
        // Without a suit from partner there is nothing to index below, and the call stays
        // unexplained.
        if (!IsSuit(P)) return;
        Meaning(89);
        SetMinLen(P, 1);
        S.Stopper[P] = 1;
        Score(Me().Suits[P].TopHonourCount() > 0 ? 100 : -100);
        return;
    }
    if (call == MakeBid(3, Hearts)) {
        Meaning(89);
        Score(50);
        return;
    }
    NewSuitOrRaise();
    // The cap keeps these calls behind 3H at 50 and a good 3NT at 100. Negative scores pass
    // through unchanged, so a rejection survives.
    CallScore = std::min(CallScore, 1);
}

// After a pass on the right, the answers are the 2NT relay or a weak suit bid up to 3C. After
// interference the system is off and bids are rated as natural, capped at 1.
void Bidder::RespondToRomanTwoDiamonds() {
    At("RespondToRomanTwoDiamonds", 0);
    const int call = deal.CandidateCall;
    const int strain = deal.CandidateStrain;
    if (call < 3) return;
    if (!deal.RhoPassed) {
        At("RespondToRomanTwoDiamonds", 2);
        NewSuitOrRaise();
        CallScore = std::min(CallScore, 1);
        return;
    }
    if (call > MakeBid(3, Clubs)) return;
    if (call == MakeBid(2, NoTrump)) {
        RomanRelayAnswer();
        return;
    }
    if (!IsSuit(strain)) return;
    At("RespondToRomanTwoDiamonds", 1);
    Meaning(108);
    // Keeps the combined maximum at 25: if partner may hold 20, this shows at most 5. Stronger
    // hands are vetoed here and left to the relay.
    ShownBlock.MaxPoints = 25 - PartnerMax;
    SetMinLen(strain, strain == Clubs ? 5 : 3);
    // The length is the score, so the longest suit wins among the weak answers, while the relay's
    // 10 beats them when the hand has its 11 points.
    Score(Len(strain));
}

void Bidder::RomanRelayAnswer() {
    At("RomanRelayAnswer", 1);
    Meaning(149);
    // The alert follows the same card setting that AfterRomanRelay reads for the answer; the two
    // tests must stay alike.
    Alert(Is("2D2N", "SUIT B") ? 137 : 108);
    ShownBlock.MinPoints = 11;
    Score(10);
}

void Bidder::AfterRomanRelay() {
    At("AfterRomanRelay", 0);
    const int call = deal.CandidateCall;
    const int strain = deal.CandidateStrain;
    if (call < 3 || strain == NoTrump) return;
    At("AfterRomanRelay", 1);
    // All four suits first get the lengths of a three-suited hand, with a fifth card possible just
    // in a minor. The short suit's range must be set after these, because it replaces one of them.
    SetSuitRange(Clubs, 4, 5);
    SetSuitRange(Diamonds, 4, 5);
    SetSuitRange(Hearts, 4, 4);
    SetSuitRange(Spades, 4, 4);
    // The answer names the short suit, or with "suit below short" the suit
    // below it: spades then stand for short clubs.
    int shortSuit = strain;
    if (Is("2D2N", "SUIT B")) {
        shortSuit = NextSuitUp(strain);
        Alert(138);
    } else {
        Alert(109);
    }
    SetSuitRange(shortSuit, 0, 1);
    Meaning(120);
    // The score ignores the hand; the length check picks the true answer. Over 2NT, 3C is one step
    // and no jump, while 4C is six steps, a jump of (6 - 1) / 5 = 1, and is refused.
    Score(JumpLevel > 0 ? -100 : 100);
}

void Bidder::RespondToIntermediateTwo() {
    At("RespondToIntermediateTwo", 0);
    THands& me = Me();
    TShownRanges& S = ShownBlock;
    const int call = deal.CandidateCall;
    const int strain = deal.CandidateStrain;
    const int level = deal.CandidateLevel;
    if (call < 3) return;
    // Every bid starts rejected at -100 and must earn a score below. The negative branch tests for
    // exactly that value to find calls no earlier branch accepted.
    Reject();
    if (IsSuit(strain) && strain == PartnerSuit) {
        At("RespondToIntermediateTwo", 1);
        Meaning(68);
        SetMinLen(strain, 3);
        S.MinPoints = 6;
        const int aces = me.CountRank(Ace);
        // Aces choose the level of the raise: none goes straight to four, one or more stays at
        // three to leave room.
        if ((level == 4 && aces == 0) || (level == 3 && aces > 0)) Score(100);
    } else if (IsSuit(strain)) {
        At("RespondToIntermediateTwo", 2);
        Meaning(108);
        SetMinLen(strain, 4);
        S.MinPoints = 7;
        // One more card is worth ten steps of bidding. Five spades at 2S (11) give 50 + 40 - 11 =
        // 79, five clubs at 3C (13) give 77, six clubs 87.
        if (me.QuickTricks >= 1.5 && JumpLevel == 0) Score(10 * Len(strain) + 40 - call);
    }
    if (strain == NoTrump || CallScore == -100) {
        // The negative answer: too few quick tricks for a constructive call.
        At("RespondToIntermediateTwo", 3);
        Meaning(153);
        if (me.QuickTricks < 1.5 && level == 2) Score(100);
    }
}

void Bidder::AfterIntermediateTwoResponse() {
    At("AfterIntermediateTwoResponse", 0);
    TShownRanges& S = ShownBlock;
    const int call = deal.CandidateCall;
    const int strain = deal.CandidateStrain;
    const int level = deal.CandidateLevel;
    if (call < 3) return;
    Reject();
    if (strain == NoTrump) {
        At("AfterIntermediateTwoResponse", 1);
        if (level == 4) {
            ScoreAceAsk();
        } else if (level <= 3) {
            Meaning(116);
            ShowStoppersWherePartnerHasNone();
            // The yardstick for the new suits below: four spades score 40 - 3 + 20 = 57 and go
            // ahead of notrump, while five diamonds score 49 and fall behind.
            Score(50);
            SetAllSuitsRange(4);
        }
        return;
    }
    if (strain != OwnLastStrain) {
        At("AfterIntermediateTwoResponse", 2);
        Meaning(108);
        SetMinLen(strain, 4);
        if (JumpLevel == 0) Score(10 * Len(strain) - strain + (IsMajor(strain) ? 20 : 0));
        return;
    }
    At("AfterIntermediateTwoResponse", 3);
    Meaning(108);
    if (level == 3) {
        Score(1);
    } else if (level <= GameLevelOfStrain || level >= 6) {
        // Game or slam only with the losers the level allows.
        S.MaxLosers = 7.0 - level;
        Score(Me().AdjustedLosers() > S.MaxLosers ? -100 : 20);
    }
}

} // namespace tw::bidding
