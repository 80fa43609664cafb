// Advancing partner's two-suited calls (Michaels and top-and-bottom cue
// bids, the unusual notrump) and partner's calls in a defence to an opening
// 1NT (Cappelletti, Astro, Landy and the other major two-suiters, Brozel,
// Cansino, DONT), with the relays, asks and rebids that follow them.
#include <algorithm>

#include "bidding/Bidder.h"
#include "bidding/Contracts.h"
#include "deal/Codes.h"
#include "deal/DealState.h"
#include "deal/Hands.h"

namespace tw::bidding {

using namespace contracts;

// Takes the ace's four points out of the suit's honour count, so a caller that scores aces
// separately does not count them twice: A K Q gives 9 - 4 = 5. An argument that is no suit gives
// 0, so AdvanceUnusualNT can pass partner's two suits without testing them first.
int Bidder::HonourPointsWithoutAce(int suit) {
    if (!IsSuit(suit)) return 0;
    return HcpIn(suit) - (Me().Suits[suit].HasRank(14) ? 4 : 0);
}

// The tests run in order and the first that fits decides. Notrump leaves at once, scored only as a
// jump to 4NT. Suits in which partner has promised four cards go to AdvanceTwoSuitedCueRaise
// before jumps are dropped, so a raise may jump while the calls below it may not.
void Bidder::AdvanceTwoSuitedCue() {
    const int call = deal.CandidateCall;
    const int level = deal.CandidateLevel;
    const int strain = deal.CandidateStrain;
    const int a = PartnerShown.TwoSuitFirst, b = PartnerShown.TwoSuitSecond;
    At("AdvanceTwoSuitedCue", 1);
    if (strain == 4) {
        if (call == FourNotrump && JumpLevel > 0) ScoreAceAsk();
        return;
    }
    if (PartnerMinLen(strain) >= 4) {
        At("AdvanceTwoSuitedCue", 2);
        AdvanceTwoSuitedCueRaise();
        return;
    }
    if (JumpLevel > 0) return;
    if (CueBidRaiseOn()) {
        At("AdvanceTwoSuitedCue", 4);
        Meaning(75);
        if (IsSuit(a)) SetMaxLen(a, 2);
        if (IsSuit(b)) SetMaxLen(b, 2);
        SetMinLen(strain, 6);
        // Subtracting the call number makes the cheapest bid of the suit score best: 2S is call 11
        // and scores 89, 3S is call 16 and scores 84. Once right-hand opponent has acted, or a
        // double stands, the long suit is refused.
        if (deal.RhoPassed && deal.DoubledState == 0)
            Score(100 - call);
        else
            Reject();
        return;
    }
    if (IsMajor(PartnerLastStrain) || PartnerLastStrain == 4) {
        At("AdvanceTwoSuitedCue", 5);
        Meaning(108);
        SetMinLen(strain, 7);
        if (deal.OpponentsShowedSuit(strain))
            Reject();
        else
            Score(Len(strain));
        // In competition the long suit needs values as well as length: 12 points at the three
        // level, 15 at the four level. With a pass on the right and no double, length alone is the
        // promise.
        if (!deal.RhoPassed || deal.DoubledState != 0) ShownBlock.MinPoints = 3 * level + 3;
        return;
    }
    // Reached only when partner's last strain was neither a major nor notrump, since the branch
    // above returns for those. Three cards in each major are promised, so a fit is at hand
    // whichever partner goes back to.
    if (strain <= 1) {
        At("AdvanceTwoSuitedCue", 6);
        SlamTry();
        SetMinLen(2, 3);
        SetMinLen(3, 3);
        SetMinPointsForLevel(level);
    }
}

// Fills in length, losers and points for a raise, then scores it by ten per trump plus the honours
// in the suit, so length comes first and honours separate equal lengths. The loser limits have to
// be set before the score, because the last step compares the hand with them.
void Bidder::AdvanceTwoSuitedCueRaise() {
    THands& me = Me();
    TShownRanges& S = ShownBlock;
    const int s = deal.CandidateStrain;
    const int level = deal.CandidateLevel;
    const int len = Len(s);
    Meaning(68);
    const bool competing = !deal.RhoPassed && deal.DoubledState == 0;
    if (JumpLevel > 0 || competing) {
        // The losing-trick count turned into a limit: level 3 opposite 7 losers allows 18 - 3 - 7
        // = 8. When PartnerLosers is 12 or more there is nothing to count from and the limit stays
        // as it was.
        if (PartnerLosers < 12.0) S.MaxLosers = 18 - level - PartnerLosers;
        SetMinLen(s, 3);
    } else {
        SetMinLen(s, 2);
    }
    // A limit below 12 counts as a real one. Action on the right stretches it by 0.75, so 8
    // becomes 8.75, and below game the floor is one loser less, 7.75. At game or higher no floor
    // is set, as stronger hands have to be able to bid it too.
    if (S.MaxLosers < 12.0) {
        if (!deal.RhoPassed) S.MaxLosers += 0.75;
        if (level < GameLevelOfStrain) S.MinLosers = S.MaxLosers - 1;
    }
    // Length in both majors makes the fit play well: fewer losers.
    if (Len(2) + Len(3) >= 6) me.LoserAdjust = -2.0;
    if (level > GameLevelOfStrain || deal.OpponentsShowedSuit(s))
        Reject();
    else if (len == 3 && me.TotalPoints() < S.MinPoints + 2 && level > 3)
        Score(1);
    else
        Score(HcpIn(s) + 10 * len);
    // A single jump shows 10 points, and a raise without a jump over right-hand opponent's action
    // shows 6. A quiet raise without a jump keeps the minimum it came with.
    if (JumpLevel > 0 || !deal.RhoPassed) S.MinPoints = 4 * JumpLevel + 6;
    // The same raise scores the same at every level, so a jump would win the
    // tie with the cheapest raise: it keeps its score only when the pair may
    // hold the points for its level, or the hand meets the losing-trick
    // limit of the jump.
    const bool losersMet = S.MaxLosers < 12.0 && me.AdjustedLosers() <= S.MaxLosers;
    // Five trumps with 4 honour points score 54 at each level. A single jump without the points or
    // the losing-trick count drops to 53 and so loses to the cheapest raise. Scores of zero or
    // less are left alone.
    if (JumpLevel > 0 && CallScore > 0 && PairMaxPoints < SuitLevelPoints[level] && !losersMet)
        CallScore -= JumpLevel;
}

// Their suit is tested before partner's two suits, so a strain that is both is treated as a cue
// bid. Longer jumps leave at the top, and notrump passes through with nothing set here.
void Bidder::AdvanceUnusualNT() {
    THands& me = Me();
    TShownRanges& S = ShownBlock;
    const int level = deal.CandidateLevel;
    const int strain = deal.CandidateStrain;
    const int a = PartnerShown.TwoSuitFirst, b = PartnerShown.TwoSuitSecond;
    const int rv = deal.RelativeVul[deal.CurrentSide];
    At("AdvanceUnusualNT", 1);
    if (JumpLevel > 1) return;
    if (IsSuit(strain) && deal.OpponentsShowedSuit(strain)) {
        Meaning(91);
        // The points shown are capped: a GameNeed of 20 shows 18, one of 15 shows 15. Three cards
        // in either of partner's suits are enough support for the cue bid, but it has to stay at
        // or below the four level and must not jump.
        S.MinPoints = std::min(18, deal.GameNeed);
        if (JumpLevel > 0 || level > 4)
            Undefined();
        else if ((IsSuit(a) && Len(a) >= 3) || (IsSuit(b) && Len(b) >= 3))
            Score(70);
        else
            Reject();
        return;
    }
    if (IsSuit(strain) && (strain == a || strain == b)) {
        At("AdvanceUnusualNT", 2);
        const int len = Len(strain);
        Meaning(68);
        // The strain is subtracted to settle equal holdings in favour of the lower suit: three
        // clubs with 4 points score 34, three diamonds with 4 points score 33.
        Score(HcpIn(strain) + 10 * len - strain);
        if (JumpLevel > 0) {
            S.MinPoints = 10;
            // A jump must reach 10 from aces at four each, the other honours in partner's two
            // suits and the trump length. One ace, K Q in a suit of partner's and four trumps make
            // 4 + 5 + 4 = 13; without the ace the sum is 9 and the jump is refused.
            if (level > GameLevelOfStrain)
                Reject();
            else if (4 * me.CountRank(14) + HonourPointsWithoutAce(a) + HonourPointsWithoutAce(b) +
                         len <
                     10)
                Reject();
        }
        SetMinLen(strain, 3);
        // Partner's call is still the contract, so this is a plain choice of suit. Returning here
        // keeps the tests below, meant for bidding over opponents, from changing the score.
        if (deal.RhoPassed && PartnerLastCall == deal.LastContract) {
            CheckMinimumSuitBid();
            return;
        }
        if (deal.DoubledState != 0) return;
        S.MinPoints = 3 * level;
        // Not vulnerable, as many trumps as the level is enough, so four cards bid at the four
        // level score 80 whatever their honours. Other hands go on to the honour test.
        if (!deal.BidderVulnerable && len >= level) {
            Score(80);
            return;
        }
        // Here aces do count, unlike in the jump test. The honours in partner's suits must come to
        // rv + 3, so an rv of 1 asks for 4 points. A suit that is not set adds nothing.
        const int fit = (IsSuit(a) ? HcpIn(a) : 0) + (IsSuit(b) ? HcpIn(b) : 0);
        if (fit < rv + 3 || (JumpLevel > 0 && level > 5)) Reject();
        return;
    }
    if (IsSuit(strain)) {
        At("AdvanceUnusualNT", 3);
        NewSuitOrRaise();
        ScoreIfStanding(-1);
    }
}

void Bidder::AdvanceAstro() {
    TShownRanges& S = ShownBlock;
    const int strain = deal.CandidateStrain;
    At("AdvanceAstro", 1);
    if (IsSuit(strain) && strain == PartnerSuit) {
        Meaning(68);
        SetMinLen(strain, FitTarget);
        // The invitation stops one point short of GameNeed, so the two ranges do not overlap.
        // Levels other than three show the values for game.
        if (deal.CandidateLevel == 3)
            SetPointRange(InviteNeed, deal.GameNeed - 1);
        else
            S.MinPoints = deal.GameNeed;
        Score(100);
    } else if (deal.CandidateCall == PartnerLastCall + 1) {
        // The relay asks for partner's other suit.
        Meaning(61);
        // The relay is the very next step, so 2C (call 8) is relayed by 2D (call 9). It denies
        // three cards in the suit partner is known to hold.
        if (IsSuit(PartnerSuit)) SetMaxLen(PartnerSuit, 2);
    }
}

void Bidder::AnswerAstroRelay() {
    const int strain = deal.CandidateStrain;
    At("AnswerAstroRelay", 1);
    if (!IsSuit(strain) || JumpLevel != 0) return;
    Meaning(108);
    // Only a suit with no length promised so far can be the unknown one. The test comes before the
    // five-card promise is set below, so it reads the earlier minimum.
    if (MinLen(strain) <= 0)
        Score(10);
    else
        Reject();
    SetMinLen(strain, 5);
}

void Bidder::AdvanceMajorsTwoSuiter() {
    TShownRanges& S = ShownBlock;
    const int call = deal.CandidateCall;
    const int level = deal.CandidateLevel;
    const int strain = deal.CandidateStrain;
    At("AdvanceMajorsTwoSuiter", 1);
    if (IsMajor(strain)) {
        Meaning(68);
        if (level == 2) {
            SetMinLen(strain, 2);
        } else {
            // Above the two level the raise needs one card more than the level: four at the three
            // level, five at the four level. At the two level a doubleton will do, with no points
            // promised.
            SetMinLen(strain, level + 1);
            S.MinPoints = 8;
        }
        if (level < 5)
            Score(HcpIn(strain) + Len(strain) + 20);
        else
            Reject();
    } else if (call == TwoNotrump) {
        // Asks for partner's shape.
        Meaning(64);
        Alert(37);
        // The ask needs three cards in both majors but scores only 0, so an accepted raise with
        // three trumps, worth at least 23, comes before it.
        S.MinPoints = 15;
        if (Len(2) >= 3 && Len(3) >= 3)
            Score(0);
        else
            Reject();
    } else if (IsSuit(strain)) {
        Meaning(108);
        // Length and points grow with the level: six cards and 14 points at the two level, seven
        // and 15 at the three level. The limit of two cards in each major tells partner there is
        // no fit, and the suit needs at least 7 honour points of its own.
        SetMinLen(strain, level + 4);
        S.MinPoints = level + 12;
        SetMaxLen(2, 2);
        SetMaxLen(3, 2);
        if (HcpIn(strain) > 6)
            Score(Len(strain) + 50);
        else
            Reject();
    }
}

// Describes the two-suiter after the ask. A major bid at the three level shows five cards and
// scores ten per card plus honours, so the longer major comes first and honours settle equal
// length.
void Bidder::AnswerTwoNotrumpAsk() {
    TShownRanges& S = ShownBlock;
    const int level = deal.CandidateLevel;
    const int strain = deal.CandidateStrain;
    At("AnswerTwoNotrumpAsk", 1);
    if (IsMajor(strain)) {
        Meaning(68);
        SetMinLen(strain, level + 2);
        if (level == 3)
            Score(HcpIn(strain) + 10 * Len(strain));
        else
            Reject();
    } else if (IsSuit(strain) && level == 3) {
        Meaning(108);
        // Three cards here and five in each major make 13, so the shape is fully known. With more
        // than 4 points in the minor the score of 70 beats either five-card major, which reaches
        // 60 at most.
        SetMinLen(strain, 3);
        SetMinLen(2, 5);
        SetMinLen(3, 5);
        S.MinPoints = 12;
        if (HcpIn(strain) > 4) Score(70);
    }
}

void Bidder::AdvanceCappelletti() {
    TShownRanges& S = ShownBlock;
    const int call = deal.CandidateCall;
    const int strain = deal.CandidateStrain;
    const int jump = JumpLevel;
    At("AdvanceCappelletti", 1);
    if (call > ThreeSpades) return;
    if (PartnerLastCall == TwoClubs) {
        // Partner has a single long suit.
        if (call == TwoDiamonds) {
            Meaning(63);
            // After a redouble the 2D relay may be where the hand is played, so it then promises
            // three diamonds.
            if (deal.DoubledState == 2) SetMinLen(1, 3);
        } else if (IsSuit(strain)) {
            Meaning(108);
            // A suit bid in place of the relay shows 8 points and five cards, a single jump 11
            // points and seven cards. Both need 6 honour points in the suit.
            S.MinPoints = 3 * jump + 8;
            SetMinLen(strain, 2 * jump + 5);
            if (HcpIn(strain) < 6) Reject();
        }
    } else if (PartnerLastCall == TwoHearts || PartnerLastCall == TwoSpades) {
        // Partner has the major and a minor.
        const int major = PartnerLastStrain;
        Meaning(63);
        Score(40);
        if (strain == major) {
            SetMinLen(strain, 4);
            S.MinPoints = 6;
        } else if (strain == 4) {
            SetMaxLen(major, 2);
            // Notrump names neither minor, so partner may land in the shorter one. Both must be at
            // least as long as the major: two spades and a singleton club refuse the bid.
            if (Len(0) < Len(major) || Len(1) < Len(major)) Reject();
        } else if (jump == 0) {
            Meaning(89);
            SetMinLen(strain, 7);
            // Replaces the 40 given above, which makes a suit of one's own the last resort even
            // with seven cards.
            Score(1);
        } else {
            Reject();
        }
    }
}

void Bidder::AdvanceBrozel() {
    const int call = deal.CandidateCall;
    const int strain = deal.CandidateStrain;
    At("AdvanceBrozel", 1);
    if (JumpLevel > 1) return;
    if (PartnerLastCall == 1) {
        // Partner's double shows one long suit: 2C asks for it.
        if (call == TwoClubs && JumpLevel == 0 && deal.LastContract == 7 && deal.DoubledState == 1)
            Meaning(63);
        return;
    }
    if (BidLevel(PartnerLastCall) == 2 || strain == 4 ||
        (!deal.RhoPassed && deal.DoubledState != 1)) {
        if (call != TwoNotrump) return;
        Meaning(63);
        SetMinLen(0, 2);
        SetMinLen(1, 2);
        const int major = PartnerLastCall == TwoHearts ? 2 : 3;
        SetMaxLen(major, 2);
        Score(40);
        // The major is held to two cards and the shorter minor has to match it, since partner may
        // choose either minor. With equal minors the pick makes no difference, as only the length
        // is used.
        const int shorterMinor = Len(0) < Len(1) ? 0 : 1;
        if (Len(shorterMinor) < Len(major)) Reject();
        return;
    }
    if (BidLevel(PartnerLastCall) == 3 && IsSuit(strain)) {
        // Partner's three-suiter, short in the suit bid: pick a suit.
        Meaning(108);
        SetMinLen(strain, 2);
        // Five cards score 100 at any level. Four cards score 100 less the call, so the cheapest
        // four-card suit comes first: 3H (call 15) gives 85, 3S (call 16) gives 84. Shorter suits
        // share a fallback of 20, which also keeps them out of the jump below.
        const int len = Len(strain);
        if (strain == PartnerLastStrain)
            Reject();
        else
            Score(len >= 5 ? 100 : len == 4 ? 100 - call : 20);
        if (JumpLevel == 1 && CallScore > 20) {
            ShownBlock.MinPoints = deal.GameNeed;
            SetMinLen(strain, 4);
        }
    }
}

void Bidder::AdvanceCansino() {
    const int strain = deal.CandidateStrain;
    const int len = IsSuit(strain) ? Len(strain) : 0;
    At("AdvanceCansino", 1);
    if (strain == 4) {
        Meaning(62);
        Alert(37);
        ShownBlock.MinPoints = 14;
        if (JumpLevel == 0)
            Score(50);
        else
            Reject();
        return;
    }
    if (deal.RhoPassed) {
        if (JumpLevel > 0) return;
        // Partner's call decides which suits can be chosen. Two cards are enough in this case and
        // the score is just the length, while the next case asks for three cards and scores ten
        // for each.
        if ((PartnerLastCall == TwoNotrump && (strain == 2 || strain == 0)) ||
            (PartnerLastCall == 1 && strain <= 1)) {
            Meaning(62);
            SetMinLen(strain, 2);
            Score(len);
        } else if ((PartnerLastCall == TwoClubs && strain < 3) ||
                   (PartnerLastCall == TwoDiamonds && IsMajor(strain))) {
            Meaning(62);
            SetMinLen(strain, 3);
            // With only three cards the lower suit is preferred: clubs 30, diamonds 29, hearts 28.
            // A four-card suit scores 40 and beats them.
            Score(10 * len - (len == 3 ? strain : 0));
        }
        return;
    }
    Meaning(62);
    // Asks for enough cards to bring the pair to the level plus six: at the two level opposite
    // four cards this is 2 - 4 + 6 = 4, eight together. Each further level needs one more.
    SetMinLen(strain, deal.CandidateLevel - PartnerMinLen(strain) + 6);
}

void Bidder::AdvanceDont() {
    TShownRanges& S = ShownBlock;
    const int call = deal.CandidateCall;
    const int strain = deal.CandidateStrain;
    At("AdvanceDont", 1);
    if (!IsSuit(strain) || call > ThreeHearts) return;
    if (PartnerLastCall == 1) {
        // Partner's double shows one long suit: 2C asks for it.
        if (call == TwoClubs) {
            Meaning(63);
            if (deal.DoubledState == 2) SetMinLen(0, 3);
        } else {
            Meaning(108);
            SetMinLen(strain, 7);
        }
    } else if (IsBid(PartnerLastCall) && IsSuit(PartnerLastStrain) && deal.RhoPassed) {
        const int theirs = PartnerLastStrain;
        const int above = NextSuitUp(theirs);
        Meaning(62);
        // The next suit up only takes the meaning set above and promises no length. Any other suit
        // is a bid of one's own: seven cards, with at most two in partner's suit and in the one
        // above it.
        if (strain != above) {
            SetMaxLen(theirs, 2);
            SetMaxLen(above, 2);
            SetMinLen(strain, 7);
            if (Len(strain) < Len(theirs)) Reject();
        }
    } else if (!deal.RhoPassed) {
        if (strain == PartnerSuit) {
            FindBid();
            return;
        }
        const int LS = deal.LastStrain;
        if (deal.DoubledState == 1 && IsSuit(LS) && PartnerMinLen(strain) >= 4 &&
            Len(strain) > Len(LS)) {
            Meaning(89);
            SetMinLen(strain, 2);
            Score(1);
        }
    }
    // Applies to the calls that got this far, whatever branch they took. The raise handed to
    // FindBid has returned already and is not touched by it.
    if (JumpLevel > 1)
        Reject();
    else if (JumpLevel == 1)
        S.MinPoints = std::max(S.MinPoints, 12);
}

void Bidder::AnswerDefenceRelay() {
    TShownRanges& S = ShownBlock;
    const int call = deal.CandidateCall;
    const int level = deal.CandidateLevel;
    const int strain = deal.CandidateStrain;
    At("AnswerDefenceRelay", 1);
    if (!IsSuit(strain)) return;
    Meaning(68);
    // The lower the level, the longer the suit must be: six cards at the two level, five from the
    // three level up, and one more for a jump.
    SetMinLen(strain, std::max(5, 8 - level) + (JumpLevel > 0 ? 1 : 0));
    if (strain == deal.LastStrain || JumpLevel > 0) {
        // Bidding on in the last strain, or jumping, needs real strength: at the three level at
        // most 4.5 losers and at least 17 points.
        S.MaxLosers = 7.5 - level;
        S.MinPoints = 3 * level + 8;
    }
    // Only minors are scored here. Six diamonds bid at 2D (call 9) opposite two promised cards
    // give 6 - 9 + 50 + 2 = 49; the majors keep the score they came with.
    if (strain <= 1) Score(Len(strain) - call + 50 + PartnerMinLen(strain));
}

void Bidder::RebidAfterDefenceAdvance() {
    const int call = deal.CandidateCall;
    const int level = deal.CandidateLevel;
    const int strain = deal.CandidateStrain;
    At("RebidAfterDefenceAdvance", 1);
    // Set before the exits below, so jumps and notrump keep it too. Cheaper calls score more: 2H
    // (call 10) gives 40.
    Score(50 - call);
    if (JumpLevel > 0 || strain == 4) return;
    if (IsBid(PartnerLastCall) && IsSuit(PartnerLastStrain)) {
        const int theirs = PartnerLastStrain;
        if (!deal.RhoPassed) {
            // Over action on the right the length depends on partner's promise, by the same sum as
            // in AdvanceCansino: the pair must hold the level plus six trumps.
            SetMinLen(strain, level - PartnerMinLen(strain) + 6);
            return;
        }
        if (Me().Shown.TwoSuited) {
            Meaning(102);
            if (strain == theirs) {
                SetSuitRange(strain, 6, 8);
                ShownBlock.MinPoints = 13;
            } else {
                SetSuitRange(strain, 4, 7);
                SetSuitRange(theirs, 0, 3);
                // The second suit is taken to be the next one up, passing over the suit partner
                // bid. Clubs over partner's diamonds therefore show clubs and hearts.
                int next = NextSuitUp(strain);
                if (next == theirs) next = NextSuitUp(next);
                SetSuitRange(next, 4, 7);
            }
        } else {
            Meaning(95);
            for (int s = 0; s < 4; ++s)
                SetSuitRange(s, 4, 5);
            // Must follow the loop, which gives all four suits four or five cards; the suit
            // partner bid is then cut back to the short one of the three-suiter.
            SetSuitRange(theirs, 0, 1);
        }
        return;
    }
    Meaning(95);
    SetMinLen(strain, 4);
}

} // namespace tw::bidding
