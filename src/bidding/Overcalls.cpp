// Overcalls after an opponent's opening: simple suit overcalls, jump
// overcalls (strong, intermediate or weak), preempts, notrump overcalls
// (natural, balancing, sandwich, unusual), cue bids of their suit
// (Michaels, top and bottom, strong or natural) and CRASH over a strong club.
#include <algorithm>
#include <array>
#include <cmath>

#include "bidding/Bidder.h"
#include "bidding/Contracts.h"
#include "deal/Codes.h"
#include "deal/DealState.h"
#include "deal/Hands.h"

namespace tw::bidding {

using namespace contracts;

namespace {

// Their preempts: over them a jump to 4NT is not two-suited.
const TMeaningSet NoUnusualFourNotrump{48, 81, 141, 160};

} // namespace

// Chooses one treatment for the candidate bid and fills ShownBlock with what it would show. The
// tests run in order of precedence: CRASH over their strong club, then notrump bids, then suits
// they have not shown, then their own suit as a cue bid. At() records which branch was taken.
// Paths that return without calling Meaning() leave the bid without a meaning from this method.
void Bidder::Overcall() {
    TShownRanges& S = ShownBlock;
    const int call = deal.CandidateCall;
    const int level = deal.CandidateLevel;
    const int strain = deal.CandidateStrain;
    const int L = deal.LastContract;
    const int rv = deal.RelativeVul[deal.CurrentSide];
    // This test must come before the general ones, because a plain 1D, 1H or 1NT here promises two
    // suits. Jumps keep their ordinary sense, so they go to the notrump or simple overcall.
    if ((L == OneClub || L == OneDiamond) && deal.TheirMeanings.Contains(122) && On("CRAS")) {
        At("Overcall", 1);
        if (JumpLevel == 0)
            CrashOvercall();
        else if (strain == 4)
            NotrumpOvercall();
        else
            SimpleOvercall();
        return;
    }
    if (strain == 4) {
        At("Overcall", 2);
        NotrumpOvercall();
        return;
    }
    if (!deal.OpponentsShowedSuit(strain)) {
        At("Overcall", 3);
        // This has to be tested ahead of the ordinary overcalls. It needs LHO to have shown
        // meaning 41, RHO to be limited to 8 points at most, and RHO either to have opened or to
        // have passed.
        if (LhoHand().MeaningsShown.Contains(41) && RhoHand().Shown.MaxPoints <= 8 &&
            Is(NotrumpDefenceKey(), "BROZEL") &&
            (deal.RhoSeat == deal.OpenerSeat || deal.RhoPassed)) {
            BrozelContinuation();
            return;
        }
        if (JumpLevel == 0) {
            SimpleOvercall();
            return;
        }
        // One-level jumps up to the three level share a branch. The card options are tried in
        // order, so the 3C two-suiter outranks a strong jump, which outranks an intermediate one;
        // with none of them on, the jump is weak.
        if (JumpLevel == 1 && level <= 3) {
            if (OwnLastMeaning == 27) return;
            if (On("TOPB") && call == ThreeClubs) {
                // The two lowest unbid suits.
                Meaning(66);
                Alert(43);
                FindUnbidSuits(0);
                for (int s : {S.TwoSuitFirst, S.TwoSuitSecond})
                    if (IsSuit(s)) SetMinLen(s, 5);
                // Each unit of VulMargin lowers the minimum by two points, so a margin of 1 would
                // ask for 16 instead of 18.
                S.MinPoints = 18 - 2 * VulMargin(rv);
            } else if (On("SJo")) {
                Meaning(45);
                SetMinLen(strain, 6);
                S.MinPoints = 18;
            } else if (On("IJo")) {
                Meaning(45);
                SetMinLen(strain, 6);
                SetPointRange(14, 17);
            } else {
                // Weak jump overcall.
                THands& me = Me();
                const TSuitData& sd = me.Suits[strain];
                Meaning(48);
                SetMinLen(strain, 6);
                // The weak jump also denies length in the suits they have shown: at most three
                // cards in each.
                for (int s = 0; s < 4; ++s)
                    if (deal.OpponentsShowedSuit(s)) SetMaxLen(s, 3);
                // The range is counted in losers and narrows as the level rises: with a margin of
                // 0, a jump to the two level allows 5.5 down to 3.5 losers, and one to the three
                // level 4.5 down to 2.5.
                S.MaxLosers = VulMargin(rv) + 7.5 - level;
                S.PointsAndLosers = true;
                S.MinLosers = S.MaxLosers - (level < GameLevelOfStrain ? 2.0 : 2.1);
                // The suit needs the queen, king or ace. A hand with more than 12 HCP is too
                // strong for the weak jump, and one with a second five-card suit is the wrong
                // type.
                const bool aboveJack = sd.HasRank(12) || sd.HasRank(13) || sd.HasRank(14);
                if (me.HCP > 12 || sd.HonourCount() < 1.4 || !aboveJack || me.SecondLength() >= 5)
                    Reject();
                else
                    Score(100);
            }
            return;
        }
        // Preempts: two levels or more, or to the four level and higher.
        Meaning(48);
        // The length asked for grows with the level: seven cards at the three level, eight at the
        // four level, nine at the five level.
        SetMinLen(strain, std::max(7, level + 4));
        S.PointsAndLosers = true;
        const int score = call > FourSpades ? 300 : 100;
        // Above game the vulnerability margin no longer counts, so a five-level preempt in a major
        // allows at most 2.5 losers. At the seven level the ceiling is 0.5, so the floor is set to
        // 0 directly and does not go through the 0.9 window below, which would make it negative.
        if (level > GameLevelOfStrain) {
            S.MaxLosers = 7.5 - level;
            if (level == 7) {
                S.MinLosers = 0;
                Score(score);
                return;
            }
        } else {
            S.MaxLosers = VulMargin(rv) + 7.5 - level;
            if (level == GameLevelOfStrain) {
                // At game the window is wider than elsewhere: with a margin of 0, four of a major
                // covers 2.6 to 3.5 losers, and each unit of margin raises only the upper end.
                S.MinLosers = 6.6 - level;
                Score(score);
                return;
            }
        }
        S.MinLosers = S.MaxLosers - 0.9;
        Score(score);
        return;
    }
    // A cue bid of their suit.
    At("Overcall", 4);
    // Jumps in their suit get no meaning here.
    if (JumpLevel != 0) return;
    const bool minor = strain <= 1;
    // The two-suited cue bid has priority over the strong and natural ones, so the options tested
    // below matter only when this test fails.
    if (IsSuit(OpponentSuit()) && CueBidRaiseOn()) {
        MichaelsCueBid();
    } else if ((minor && On("QSMi")) || (!minor && On("QSMa")) ||
               (On("QSAr") && OpenerMeaningInSet())) {
        // A strong single-suiter.
        THands& me = Me();
        Meaning(47);
        const int longest = me.LongestSuit();
        // The cue bid says nothing about which suit is held, so the hand itself must have a
        // six-card suit other than theirs with at least 6 HCP in it.
        if (me.LongestLength() < 6 || longest == strain || HcpIn(longest) < 6)
            Reject();
        else
            Score(100);
        S.MaxLosers = 4.25;
        S.PointsAndLosers = true;
        S.MinPoints = 20;
    } else if ((minor && On("QNMi")) || (!minor && On("QNMA")) ||
               (On("QNAr") && OpenerMeaningInSet())) {
        // A natural cue bid.
        SimpleOvercall();
        Alert(146);
        if (deal.OpponentsShownLength(strain) >= 5) SetMinLen(strain, std::max(MinLen(strain), 6));
    }
}

// Evaluates a single-suited overcall in three stages: the point range and length it shows, a score
// that ranks the possible suits, and then rejections for strength, length and suit quality. The
// point adjustments are order-dependent, since several of them replace what earlier ones set.
// Overcall also uses it for natural cue bids, and CrashOvercall for the calls that keep their
// natural sense.
void Bidder::SimpleOvercall() {
    THands& me = Me();
    TShownRanges& S = ShownBlock;
    const int s = deal.CandidateStrain;
    const int level = deal.CandidateLevel;
    const int rv = deal.RelativeVul[deal.CurrentSide];
    if (!IsSuit(s) || deal.CandidateCall < 3) return;
    const bool balancing = BalancingSeat();
    const THands& rho = RhoHand();
    const THands& lho = LhoHand();
    Meaning(balancing ? 46 : 45);
    SetPointRangeFromCard("soc");
    // When LHO's last call was the opening, the range from the card is moved down by 3 points at
    // the bottom and 2 at the top.
    if (OpeningMeanings.Contains(lho.LastMeaning)) {
        S.MinPoints -= 3;
        S.MaxPoints -= 2;
    }
    S.MinLosers = 4.5;
    // Above the one level the card's minimum is replaced: 13 points at the two level, 15 at the
    // three level. An opponent known to hold more than 13 then raises any lower figure to 14.
    if (level > 1) S.MinPoints = 2 * level + 9;
    if (rho.Shown.MinPoints > 13 || lho.Shown.MinPoints > 13)
        S.MinPoints = std::max(S.MinPoints, 14);
    // In the balancing seat this overwrites the floor just set, giving 9, 11 and 13 points at
    // levels one to three. The 3-point increase against strong opponents therefore does not apply
    // to balancing bids below the four level.
    if (balancing && level < 4) {
        S.MinPoints = 2 * level + 7;
    } else if (OpponentsMinPoints() > 19 || rho.Shown.MinPoints > 15 || lho.Shown.MinPoints > 15) {
        S.MinPoints += 3;
    }
    if (level > 1 && deal.CallMeaning == 46 && lho.Shown.MinPoints > 14) {
        SetMinPointsForLevel(level);
        S.MaxPoints = 40;
    }
    // Five cards at the one and two levels, six at the three level, seven at the four level.
    SetMinLen(s, std::max(level - 2, 0) + 5);

    const int len = Len(s);
    const TSuitData& sd = me.Suits[s];
    const int hcp = sd.HCP();
    const double honours = sd.HonourCount();
    // Majors first at equal length; lower minors first.
    Score(IsMajor(s) ? 10 * len + s : len - s + 2);
    const int LS = deal.LastStrain;
    // A hand that has passed before and holds four or more cards in the last-bid suit does not
    // come in now.
    if (me.MeaningsShown.Contains(27) && IsSuit(LS) && Len(LS) >= 4) Reject();
    if (level == 1 && IsMajor(s) && honours > 2.0 && hcp > 4) CheckMinimumSuitBid();

    const int tp = me.TotalPoints();
    // These failures end the evaluation at once. From the three level up, points and length are
    // added together: with a margin of 0, a three-level bid needs 20, such as 14 points and a
    // six-card suit.
    if ((rho.Shown.MinPoints > 16 && tp < 13 && len < 5) || level > 4 || len < 4 ||
        (level > 2 && tp + len < level - VulMargin(rv) + 17)) {
        Reject();
        return;
    }
    // Suit quality.
    int q = static_cast<int>(std::trunc(honours + len + 0.5));
    if (hcp > 7) q += 1;
    if ((level > 1 && (hcp < 3 || honours < 1.2)) || (hcp < 2 && honours < 1.2)) q -= 1;
    if ((q < 7 && level > 1 && me.HCP < 12) || (q < 9 && q < level + 6 && tp < 13)) Reject();

    // This comes last so that it replaces the range worked out above: a jump by a hand that has
    // shown 14 points at most gives 9 to 15 points and six cards.
    if (JumpLevel > 0 && me.Shown.MaxPoints <= 14) {
        SetPointRange(9, 15);
        SetMinLen(s, 6);
    }
}

// Works from the most special notrump bids to the natural ones, each branch returning when it
// applies. UnusualNTBid goes first, and if it leaves meaning 66 on the call nothing more is done.
// The initial score of 110 stands unless a later test changes it.
void Bidder::NotrumpOvercall() {
    THands& me = Me();
    TShownRanges& S = ShownBlock;
    const int call = deal.CandidateCall;
    const int level = deal.CandidateLevel;
    const int rv = deal.RelativeVul[deal.CurrentSide];
    UnusualNTBid();
    if (deal.CallMeaning == 66) return;
    Meaning(67);
    Score(110);
    if (call == TwoNotrump && JumpLevel > 0) {
        // After exactly three calls, with RHO's last one an ordinary pass, the jump to 2NT shows a
        // fixed 19 to 21 points and the card is not consulted.
        if (deal.CallCount == 3 && RhoHand().LastMeaning == 93) {
            SetPointRange(19, 21);
        } else {
            SetPointRangeFromCard("02N");
            if (S.MinPoints < 5) SetPointRangeFromCard("2N");
        }
        OpponentSuitsStopped();
        SetBalancedRanges();
        return;
    }
    if (call == ThreeNotrump) {
        // To play, on a long running suit.
        Meaning(89);
        S.MinPoints = 18;
        S.MaxLosers = 4.5;
        S.MinLosers = 2.5;
        S.PointsAndLosers = true;
        // An unguarded suit of theirs lowers the score to 0 without rejecting the bid. Rejection
        // comes only when an opponent has shown more than 14 points, or both together more than
        // 20.
        for (int s = 0; s < 4; ++s)
            if (deal.OpponentsShowedSuit(s) && !deal.IsGoodSuit(me.Suits[s])) Score(0);
        OpponentSuitsStopped();
        SetAllSuitsRange(6);
        const int rhoMin = RhoHand().Shown.MinPoints, lhoMin = LhoHand().Shown.MinPoints;
        if (rhoMin > 14 || lhoMin > 14 || rhoMin + lhoMin > 20) Reject();
        return;
    }
    // Codes 27, 35 and 93 are meanings that EvaluatePass gives to a pass, so any other code means
    // our side has already shown something.
    bool onlyPassesSoFar = true;
    for (int m = 0; m < MeaningCount; ++m)
        if (deal.OurMeanings.Contains(m) && m != 27 && m != 35 && m != 93) onlyPassesSoFar = false;
    const bool unusual =
        (JumpLevel == 1 && call == FourNotrump &&
         !Intersects(deal.TheirMeanings, NoUnusualFourNotrump)) ||
        (deal.CallCount > 3 && onlyPassesSoFar && On("SAND") && call == OneNotrump) ||
        ((JumpLevel > 0 || level >= 3) && deal.LastLevel >= 2);
    if (unusual) {
        Meaning(66);
        // With a margin of 0, a two-suited 1NT allows 4.8 losers at most and 2.8 at least.
        // Balancing below the four level relaxes both ends by 2, because the lower end is derived
        // after the adjustment.
        S.MaxLosers = VulMargin(rv) + 5.8 - level;
        if (BalancingSeat() && deal.LastLevel < 4) S.MaxLosers += 2.0;
        S.MinLosers = S.MaxLosers - 2.0;
        S.PointsAndLosers = true;
        if (call == OneNotrump && On("Sand")) Alert(145);
        // The two lowest suits they have not shown.
        int first = 0;
        // The search stops at hearts even if both minors are taken, which leaves spades for the
        // second suit. If they showed clubs, the pair is diamonds and hearts.
        while (first < 2 && deal.OpponentsShowedSuit(first))
            ++first;
        int second = first + 1;
        if (deal.OpponentsShowedSuit(second) && second < 3) ++second;
        S.TwoSuitFirst = static_cast<std::uint8_t>(first);
        S.TwoSuitSecond = static_cast<std::uint8_t>(second);
        SetMinLen(first, 5);
        SetMinLen(second, 5);
        if (level > 4) Reject();
        return;
    }
    // Natural.
    if (call == FourNotrump) {
        ScoreAceAsk();
        return;
    }
    OpponentSuitsStopped();
    for (int s = 0; s < 4; ++s) {
        if (!deal.OpponentsShowedSuit(s)) continue;
        // The bid promises a stopper in each suit they showed. Lacking a good holding there costs
        // nearly the whole score, 4 in place of 110, but does not forbid the bid.
        S.Stopper[s] = 1;
        if (!deal.IsGoodSuit(me.Suits[s])) Score(4);
    }
    SetBalancedRanges();
    if (BalancingSeat() && call == OneNotrump) {
        Meaning(42);
        SetPointRangeFromCard("1NA");
        // A card range reaching 16 or more is too strong for a balancing 1NT, so it gives way to a
        // three-point range that depends on the vulnerability.
        if (S.MaxPoints >= 16) SetPointRange(rv + 12, rv + 14);
    } else if (call == OneNotrump) {
        // The 1NT overcall's own range when the card gives one.
        const std::string low = Value("O2NL");
        // A "." or text sorting no higher than "#" counts as no range on the card, and the general
        // 1NT range is used.
        if (low != "." && low > "#")
            SetPointRangeFromCard("O2N");
        else
            SetPointRangeFromCard("1NA");
    } else if (call == TwoNotrump && JumpLevel == 0) {
        SetPointRange(16, 18);
    } else {
        Reject();
    }
}

// Judges the two-suited cue bid in two steps: a series of vetoes on the hand, then the suits
// recorded for partner. The meaning and alert are set before any veto, so a rejected bid still
// carries them.
void Bidder::MichaelsCueBid() {
    THands& me = Me();
    TShownRanges& S = ShownBlock;
    const int s = deal.CandidateStrain;
    const int opp = OpponentSuit();
    const bool topAndBottom = On("TOPA");
    if (topAndBottom) {
        Meaning(54);
        Alert(154);
    } else {
        Meaning(53);
        Alert(47);
    }
    SetMaxLen(s, 3);
    S.MinPoints = 8;
    if (deal.CandidateLevel > 3) {
        Reject();
        return;
    }
    const int longest = me.LongestSuit(), second = me.SecondLongestSuit();
    const int first = me.LongestLength(), next = me.SecondLength();
    const double losers = me.LosingTricks;
    bool veto = Len(opp) >= 4 || next < 4 || first < 5;
    // Hands of middling strength are refused unless they are at least 6-5. A 5-5 hand with 5
    // losers is vetoed, but with 7 losers or with 4 it is not.
    if (!veto && losers > 4.3 && losers < 7 && (first == 5 || next < 5)) veto = true;
    if (me.ShapeCode == 5440 || deal.OpponentsShowedSuit(longest) ||
        deal.OpponentsShowedSuit(second))
        veto = true;
    // Over a major the bid is also refused while the opponents have shown no more than 10 points
    // between them.
    if (IsMajor(opp) && OpponentsMinPoints() <= 10) veto = true;
    // A second suit of only four cards must be a major.
    if (!veto && next == 4 && second <= 1) veto = true;
    if (veto)
        Reject();
    else
        Score(100);

    if (topAndBottom) {
        // The top suit is spades, or hearts when the cue bid itself is in spades.
        const int top = s == 3 ? 2 : 3;
        S.TwoSuitFirst = static_cast<std::uint8_t>(top);
        SetMinLen(top, 5);
        // This follows the scoring above on purpose: a 5-4 hand can pass the vetoes, but this form
        // requires five cards in both suits.
        if (next < 5) Reject();
    } else if (opp <= 1) {
        S.TwoSuitFirst = 2;
        S.TwoSuitSecond = 3;
        SetMinLen(2, 5);
        SetMinLen(3, 5);
    } else {
        // Over a major only the other major is certain. The second suit is a minor partner cannot
        // yet identify, so TwoSuitSecond is not set here.
        const int other = OtherMajor(opp);
        S.TwoSuitFirst = static_cast<std::uint8_t>(other);
        SetMinLen(other, 5);
    }
}

void Bidder::CrashOvercall() {
    const int call = deal.CandidateCall;
    // Each call shows one of two suit pairs, with suits numbered from clubs as 0 to spades as 3.
    // 1D shows two suits of the same colour, 1H two of the same rank (both majors or both minors),
    // and 1NT either hearts and clubs or spades and diamonds.
    std::array<std::array<int, 2>, 2> patterns{};
    if (call == OneDiamond) {
        Alert(131);
        patterns = {{{2, 1}, {3, 0}}};
    } else if (call == OneHeart) {
        Alert(132);
        patterns = {{{2, 3}, {1, 0}}};
    } else if (call == OneNotrump) {
        Alert(133);
        patterns = {{{2, 0}, {3, 1}}};
    } else {
        SimpleOvercall();
        return;
    }
    // The two-suited patterns the call shows.
    Meaning(103);
    // The call starts rejected and a matching pair then scores it, so this order must stay. A pair
    // needs at least 5-4: nine cards together with four in each.
    Reject();
    ShownBlock.MinPoints = 12;
    for (const auto& p : patterns)
        if (Len(p[0]) >= 4 && Len(p[1]) >= 4 && Len(p[0]) + Len(p[1]) >= 9) Score(100);
}

// Describes a bid that shows its own suit and a higher one, five to seven cards in each. It sets
// no score itself. Jumps of two levels or more are left without a meaning.
void Bidder::BrozelContinuation() {
    TShownRanges& S = ShownBlock;
    const int s = deal.CandidateStrain;
    if (JumpLevel >= 2) return;
    Meaning(102);
    int t = NextSuitUp(s);
    // The next suit up is passed over when it is the last one bid and RHO has shown at least three
    // cards in it, since it is then theirs and not our second suit.
    if (t == deal.LastStrain && RhoHand().Shown.MinLength[t] >= 3) t = NextSuitUp(t);
    SetSuitRange(s, 5, 7);
    SetSuitRange(t, 5, 7);
    S.MaxLosers = 7.5 - deal.CandidateLevel;
    S.PointsAndLosers = true;
}

} // namespace tw::bidding
