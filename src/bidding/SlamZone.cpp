// Slam zone bidding: placing the final contract by combined points, notrump
// slams after partner's notrump, slam tries and control (cue) bids once trumps
// are agreed, the call of a player whose side has agreed trumps, and the
// safety tests every six- and seven-level bid in the agreed strain must pass.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "bidding/Bidder.h"
#include "deal/Codes.h"
#include "deal/DealState.h"
#include "deal/Hands.h"

namespace tw::bidding {

namespace {

// The ltc bound over partner's shown losers, or over his points when he has
// shown none.
double SlamLoserBound(double partnerLosers, int partnerMin) {
    if (partnerLosers < 12.0) return 12.5 - partnerLosers;
    return std::nearbyint(((partnerMin - 2) / 3.0 + 1.0) * 10.0) * 0.1;
}

// Suits passed over on the way from the suit above `from` up to `to`
// (clubs following spades) deny a control where none is shown yet; with
// notrump as the target the walk ends after spades.
void DenySkippedControls(TShownRanges& S, int from, int to) {
    int s = from >= 3 ? 0 : from + 1;
    for (int guard = 0; guard < 4 && s != to; ++guard) {
        if (S.Control[s] == -1) S.Control[s] = 0;
        if (s == 3 && to == 4) break;
        s = s >= 3 ? 0 : s + 1;
    }
}

} // namespace

int Bidder::KeyCardCount(int rank) {
    THands& me = Me();
    int count = me.CountRank(rank);
    const int F = ShownBlock.FocusSuit;
    if ((KeyCardAskOn() || KeyCardsOn()) && IsSuit(F) && me.Suits[F].HasRank(13)) {
        // The trump king counts as a fifth ace, not as a king.
        if (rank == 14)
            ++count;
        else if (rank == 13 && count > 0)
            --count;
    }
    return count;
}

bool Bidder::OurSideAskedAces() {
    return deal.OurMeanings.Contains(5);
}

// The bidder or partner has bid six or seven.
bool Bidder::OurSideBidSlam() {
    for (int n = 2; n <= deal.CallCount; n += 2)
        if (BidLevel(CallBefore(n)) >= 6) return true;
    return false;
}

// Aces (or key cards) by what the bidder holds and partner has shown, by an
// answer or by first-round controls in suits where the bidder lacks the
// ace: a small slam needs all but one, a grand all of them. Aces partner
// has not shown count as none, so without them the bidder asks rather than
// bid six.
bool Bidder::SlamAcesHeld(int level) {
    return SlamAcesHeld(level, PartnerShown);
}

bool Bidder::SlamAcesHeld(int level, const TShownRanges& partner) {
    THands& me = Me();
    const int A = ShownBlock.AgreedStrain;
    const int myAces = me.CountRank(14);
    const int partnerAces = std::max(0, partner.Aces);
    const bool keyCards = (KeyCardAskOn() || KeyCardsOn()) && IsSuit(A);
    if (level == 6) {
        int firstRound = 0;
        for (int s = 0; s < 4; ++s)
            if (partner.Control[s] >= 2 && !me.Suits[s].HasRank(14)) ++firstRound;
        const int trumpKing = keyCards && me.Suits[A].HasRank(13) ? 1 : 0;
        return myAces + std::max(partnerAces, firstRound) + trumpKing >= (keyCards ? 4 : 3);
    }
    if (level == 7) {
        if (!keyCards) return myAces + partnerAces == 4;
        const TSuitData& trumps = me.Suits[A];
        if (myAces + partnerAces + (trumps.HasRank(13) ? 1 : 0) != 5) return false;
        return !(KeyCardAskOn() && partner.TrumpQueen != 0 && !trumps.HasRank(12) &&
                 trumps.Length + partner.MinLength[A] <= 9);
    }
    return true;
}

bool Bidder::SlamIsSafe() {
    return SlamIsSafe(deal.CandidateLevel, PartnerShown);
}

// The slam test for a slam at `level` with partner's calls taken as having
// shown `partner` (aces and kings below 0: not shown, counted as none).
bool Bidder::SlamIsSafe(int level, const TShownRanges& partner) {
    THands& me = Me();
    const int A = ShownBlock.AgreedStrain;
    int l = 0, k = 0, j = 0;
    for (int s = 0; s < 4; ++s) {
        const int pc = partner.Control[s];
        if (pc > 0) ++l;
        const TSuitData& sd = me.Suits[s];
        if (s != A && sd.Length > 0 && !sd.HasRank(14) && pc <= 0) {
            if (sd.HasRank(13) || sd.Length == 1)
                ++k;
            else
                ++j;
        }
    }
    int d = std::max(0, partner.Aces) + std::max(0, partner.Kings) + partner.Controls;
    d = std::max(d - l, 0);
    if (j > d) return false;
    if (j < d) k -= d - j;
    if (k >= 2) return false;
    if (!SlamAcesHeld(level, partner)) return false;
    int open = 0;
    for (int s = 0; s < 4; ++s)
        if (partner.Control[s] < 1 && !SuitFirstRoundControlled(s)) ++open;
    return open - l < 2;
}

// The slam the hand's strength calls for (seven when it is too strong for
// six, whose test shows at most 36 - PartnerMin) fails the slam test only
// because partner has not shown his aces, which the test counts as none: it
// passes with partner holding the aces (key cards) the bidder lacks, that
// is, with partner's count at that number and his first-round control in
// each suit whose ace the bidder lacks. The aces are then what to ask for.
bool Bidder::SlamFailsOnlyOnAces() {
    THands& me = Me();
    const int A = ShownBlock.AgreedStrain;
    if (!IsSuit(A) || PartnerShown.Aces >= 0) return false;
    const int level = me.TotalPoints() > 36 - PartnerMin ? 7 : 6;
    const bool keyCards = KeyCardAskOn() || KeyCardsOn();
    const int held = me.CountRank(14) + (keyCards && me.Suits[A].HasRank(13) ? 1 : 0);
    const int missing = (keyCards ? 5 : 4) - held;
    if (SlamIsSafe(level, PartnerShown)) return false;
    TShownRanges holding = PartnerShown;
    holding.Aces = missing;
    for (int s = 0; s < 4; ++s)
        if (!me.Suits[s].HasRank(14)) holding.Control[s] = std::max(holding.Control[s], 2);
    return SlamIsSafe(level, holding);
}

// Every answer to 4NT short of slam is at most five of the agreed suit, so
// that the asker can stop there: an answer two aces (key cards) short or
// more, and one an ace short on the values on which the asker signs off
// rather than bid a slam off an ace.
bool Bidder::AceAnswersStopAtFive() {
    return AceAnswersShortStopAtFive(MakeBid(4, 4), SignsOffOffAnAce() ? 1 : 2);
}

// Every answer to the ask `ask` (4NT, or Gerber's 4C) that shows `shortBy`
// aces (key cards) or more missing is at most five of the agreed suit. An
// answer step that stands for two counts (none or three, say) is short when
// either is; two key cards answer on the fourth step with the trump queen,
// which the asker cannot tell before he asks.
bool Bidder::AceAnswersShortStopAtFive(int ask, int shortBy) {
    const int A = ShownBlock.AgreedStrain;
    const bool keyCardAsk = KeyCardAskOn();
    const bool keyCards = keyCardAsk || KeyCardsOn();
    const bool rkc1 = On("RKC1");
    const int most = (keyCards ? 5 : 4) - shortBy - KeyCardCount(14);
    // The highest step that shows a count of `most` or fewer.
    int step = 0;
    for (int count = 0; count <= most; ++count) {
        int shownOn;
        if (!keyCardAsk)
            shownOn = count == 4 ? 1 : std::min(count, 3) + 1;
        else if (count == 2)
            shownOn = 4;
        else
            shownOn = (count % 3 == 1) == rkc1 ? 1 : 2;
        step = std::max(step, shownOn);
    }
    return ask + step <= MakeBid(5, A);
}

// A hand whose slam fails only on partner's unknown aces asks for them while
// 4NT is still below the contract, rather than try for slam at five.
bool Bidder::AskForAcesFirst() {
    return deal.RhoPassed && deal.LastContract < MakeBid(4, 4) && !OurSideAskedAces() &&
           SlamFailsOnlyOnAces() && AceAnswersStopAtFive();
}

// Both partners have bid the suit or raised it: partner has bid it (a bid
// in it, two cards or more on his record) or his calls agree it, so that it
// is not the bidder's own suit that partner never supported, a misfit.
bool Bidder::BidOrRaisedByBoth(int suit) {
    if (!IsSuit(suit)) return false;
    if (PartnerShown.AgreedStrain == suit) return true;
    if (PartnerShown.MinLength[suit] < 2) return false;
    for (int n = 2; n <= deal.CallCount; n += 4) {
        const int call = CallBefore(n);
        if (call >= 3 && BidStrain(call) == suit) return true;
    }
    return false;
}

// The candidate is a slam try at the five level: a raise of the agreed
// major above game (five of a minor is game, not a try) or a control bid.
bool Bidder::IsFiveLevelSlamTry() {
    if (deal.CandidateLevel != 5 || !IsSuit(deal.CandidateStrain)) return false;
    return deal.CallMeaning == 152 ||
           (deal.CallMeaning == 68 && deal.CandidateStrain == ShownBlock.AgreedStrain &&
            GameLevels[deal.CandidateStrain] < 5);
}

// When the call chosen is a five-level try that gives way to the ace ask,
// 4NT is rated as the ask and made in its place if the choice could make it
// (a score of -2 or more); otherwise the try stands.
void Bidder::AskInPlaceOfFiveLevelTry() {
    if (((TriesGivingWayToAsk >> deal.CallToMake) & 1) == 0) return;
    const int tryCall = deal.CallToMake, tryScore = BestScore;
    const TShownRanges tryShown = BestShown;
    // The aces are asked for over a fit, a suit both hands have bid or
    // raised, not over the bidder's own suit alone.
    if (!BidOrRaisedByBoth(tryShown.AgreedStrain)) return;
    AskingInPlaceOfTry = true;
    BestScore = -3;
    EvaluateCandidateBid(MakeBid(4, 4));
    AskingInPlaceOfTry = false;
    if (deal.CallToMake == MakeBid(4, 4) && deal.CallMeaning == 5) return;
    deal.CallToMake = static_cast<std::uint8_t>(tryCall);
    BestScore = tryScore;
    BestShown = tryShown;
}

// Partner's last call is five of the agreed major, bid over four or lower:
// a slam try rather than a return to the suit forced above game.
bool Bidder::PartnerTriedForSlamAtFive() {
    const int A = ShownBlock.AgreedStrain;
    if (!IsSuit(A) || GameLevels[A] != 4 || !deal.RhoPassed) return false;
    if (PartnerLastCall != MakeBid(5, A) || deal.LastContract != PartnerLastCall) return false;
    return ContractBeforePartnersCall() <= MakeBid(4, A);
}

int Bidder::ContractBeforePartnersCall() {
    int before = 2;
    for (int n = 3; n <= deal.CallCount && before < 3; ++n)
        before = CallBefore(n);
    return before;
}

bool Bidder::PartnerJumpedToGame() {
    if (PartnerLastCall < 3 || deal.LastContract != PartnerLastCall) return false;
    if (BidLevel(PartnerLastCall) < GameLevels[BidStrain(PartnerLastCall)]) return false;
    return (CallDistance(ContractBeforePartnersCall(), PartnerLastCall) - 1) / 5 > 0;
}

// Over partner's five-level try, partner's aces not shown: the try has the
// values for slam and lacks the aces its bidder has not shown. The hand
// holds them with two aces or more and the ace, or a void, in every suit in
// which the try's bidder has shown no control.
bool Bidder::HoldsAcesTheTryLacks() {
    THands& me = Me();
    if (PartnerShown.Aces >= 0 || OurSideAskedAces() || me.CountRank(14) < 2) return false;
    for (int s = 0; s < 4; ++s)
        if (s != ShownBlock.AgreedStrain && PartnerShown.Control[s] == 0 &&
            !me.Suits[s].HasFirstRoundControl())
            return false;
    return true;
}

bool Bidder::CheckSlamControls() {
    const int A = ShownBlock.AgreedStrain;
    const int level = deal.CandidateLevel;
    if (PartnerMeaning == 89 && PartnerHand().MeaningsShown.Contains(5) &&
        !(KeyCardAskOn() && ShownBlock.Aces >= 3))
        return false;
    if (deal.CandidateStrain != A) return false;
    if (deal.LastLevel == 6 && deal.LastStrain == A) return false;
    if (!SlamIsSafe()) return false;
    if (level == 6) {
        ShownBlock.MaxPoints = 36 - PartnerMin;
        return true;
    }
    if (level == 7) {
        ShownBlock.MinPoints = 37 - PartnerMin;
        return true;
    }
    return false;
}

void Bidder::NTSlamBid() {
    if (deal.CandidateStrain != 4) return;
    At("NTSlamBid", 1);
    THands& me = Me();
    TShownRanges& S = ShownBlock;
    const int level = deal.CandidateLevel;
    const int call = deal.CandidateCall;
    const int ownMin = me.Shown.MinPoints, ownMax = me.Shown.MaxPoints;
    Meaning(89);
    if (level == 7) {
        At("NTSlamBid", 2);
        S.Aces = 4 - PartnerShown.Aces;
        S.MinPoints = 37 - PartnerMin;
    } else if (JumpLevel == 0 && !UnguardedSuitsAtLeast(2)) {
        Score(250);
    } else if (me.HCP >= ownMax) {
        Score(200);
    } else if (me.HCP > ownMin + 2 && ownMin > 4) {
        Score(100);
    } else if (PartnerHand().MeaningsShown.Contains(5) && call == MakeBid(6, 4)) {
        S.Aces = 3;
        Score(10);
    } else {
        Score(20);
    }
    if (KeyCardCount(14) < S.Aces) {
        At("NTSlamBid", 3);
        Veto();
        return;
    }
    At("NTSlamBid", 4);
    if ((PartnerLastCall == MakeBid(5, 4) && level == 7) ||
        (PartnerLastCall == MakeBid(4, 4) && level == 6)) {
        S.HcpOnly = true;
        S.MinPoints = ownMin + 1;
    } else if (PartnerLastCall == MakeBid(5, 4)) {
        S.HcpOnly = true;
        S.MaxPoints = S.MinPoints;
    } else if (level == 5 || ((level == 6 || level == 7) && IsSuit(S.AgreedStrain))) {
        Undefined();
    }
}

void Bidder::PlaceContract() {
    THands& me = Me();
    TShownRanges& S = ShownBlock;
    const int level = deal.CandidateLevel;
    const int strain = deal.CandidateStrain;
    if (IsBid(PartnerLastCall) && PartnerLastStrain == 4 && BidLevel(PartnerLastCall) >= 4) {
        At("PlaceContract", 1);
        NTSlamBid();
        return;
    }
    At("PlaceContract", 2);
    Meaning(116);
    if (S.AgreedStrain == 5) S.AgreedStrain = 4;
    const int A = S.AgreedStrain;
    for (int s = 0; s < 4; ++s) {
        const int pml = PartnerShown.MinLength[s];
        if (s <= 1)
            S.MaxLength[s] = s == PartnerSuit ? 9 - pml : 7;
        else
            S.MaxLength[s] = 8 - pml;
        S.MinLength[s] = (s == PartnerSuit && level == 3 && JumpLevel == 0) ? 1 : 2;
    }
    const double longHonours = me.Suits[me.LongestSuit()].HonourCount();
    int b;
    if (PartnerMax >= 30)
        b = 1;
    else if (PartnerMax >= 21 && PairMaxPoints >= 33 && OpponentsMinPoints() < 6)
        b = 2;
    else if (level == 3)
        b = OwnLastMeaning == 12 ? 0 : (longHonours > 2.0 ? 1 : 0);
    else
        b = std::min(1, me.TotalPoints() - me.HCP);
    const int need = deal.GameNeed;
    switch (level) {
    case 1: break;
    case 2: SetPointRange(25 - PartnerMax, need - 1); break;
    case 3:
        if (JumpLevel == 0)
            SetPointRange(need - b, SlamTryNeed - 1);
        else
            SetPointRange(need, SlamTryNeed - 1);
        break;
    case 4: SetPointRange(SlamTryNeed, SlamTryNeed + 1); break;
    case 5: SetPointRange(SlamTryNeed + 4, SlamTryNeed + 5); break;
    case 6: SetPointRange(SlamTryNeed + 2, SlamTryNeed + 3); break;
    case 7: SetPointRange(SlamTryNeed + 6, 40); break;
    default: break;
    }
    if (longHonours < 2.4) {
        const TMeaningSet& pm = PartnerHand().MeaningsShown;
        const bool partnerNotrump =
            pm.Contains(41) || pm.Contains(42) || pm.Contains(43) || pm.Contains(44);
        if ((level <= 3 && !partnerNotrump) || (level >= 4 && IsSuit(A))) S.HcpOnly = true;
    }
    if (BestScore <= 1 && deal.CandidateCall == MakeBid(6, 4) &&
        me.TotalPoints() - S.MinPoints <= 2 && deal.RhoPassed && PartnerMeaning != 93 &&
        S.MinPoints > 20)
        S.MinPoints -= 2;
    if (JumpLevel > 0 && level > 3 && FindUnguardedDoubleton() != 4 &&
        deal.LastContract < MakeBid(3, 4)) {
        At("PlaceContract", 8);
        Score(1);
        return;
    }
    if (JumpLevel == 0 && level > 5 && !me.NoShortSuit && deal.LastStrain == A) {
        At("PlaceContract", 9);
        Veto();
        return;
    }
    if ((level == 6 || level == 7) && !CheckSlamControls()) {
        At("PlaceContract", 10);
        if (!BetterCallKept() && deal.LastContract >= MakeBid(3, 4) && deal.DoubledState == 0 &&
            deal.RhoPassed)
            Score(80);
        else
            Score(std::min(0, CallScore));
        return;
    }
    if (JumpLevel > 0 && level == 5 && IsSuit(A) && strain == A && !me.MeaningsShown.Contains(5)) {
        // The grand slam force: partner bids seven with two of the top three
        // trump honours.
        At("PlaceContract", 11);
        S.MinLength[A] = 9 - PartnerShown.MinLength[A];
        SetPointRange(37 - PartnerMin, 40);
        if (std::abs(S.MinPoints - me.TotalPoints()) < 3) S.MaxLosers = 12.0 - PartnerLosers;
        Meaning(166);
        Score(90);
        for (int s = 0; s < 4; ++s) {
            const TSuitData& sd = me.Suits[s];
            if (sd.Length == 0 || sd.HasRank(14))
                S.Control[s] = std::max(1, S.Control[s]);
            else if (PartnerShown.Control[s] <= 0)
                Veto();
        }
        S.HcpOnly = false;
        return;
    }
    At("PlaceContract", 12);
    Score(90);
}

void Bidder::SlamTry() {
    THands& me = Me();
    TShownRanges& S = ShownBlock;
    const int A = S.AgreedStrain;
    const int level = deal.CandidateLevel;
    const int strain = deal.CandidateStrain;
    const int call = deal.CandidateCall;
    const bool agreedIsStrain = IsSuit(A) || A == 4;
    const int gameOfA = agreedIsStrain ? GameLevels[A] : 4;
    const bool ctl2 = deal.UseSecondRoundControls();
    if (deal.LastStrain == A && OurSideAskedAces()) {
        At("SlamTry", 1);
        Undefined();
    } else if (strain == A) {
        At("SlamTry", 2);
        Meaning(68);
        PartnerShown.FocusSuit = static_cast<std::uint8_t>(strain);
        if ((UnguardedSuitsAtLeast(2) && JumpLevel > 0) || (UnguardedSuitsAtLeast(1) && level == 7))
            Veto();
        else if (level <= 5 || (level == 6 && PairMinPoints >= 37))
            Score(0);
        else
            Score(100);
        if (deal.RhoPassed && level < 6) DenySkippedControls(S, PartnerLastStrain, A);
        const bool bestInStrain = IsBid(deal.CallToMake) && BidStrain(deal.CallToMake) == strain;
        if (JumpLevel > 0) {
            SetMinPointsForLevel(level);
            if (level > 5 && !CheckSlamControls())
                Veto();
            else if (bestInStrain)
                Score(150);
        } else {
            S.MinPoints = 0;
        }
        if (level < 6 && PairMinPoints < 34) {
            if (level < 5 && me.TotalPoints() >= SlamTryNeed)
                Score(1);
            else if (level == 5 && JumpLevel == 0 && !BetterCallKept())
                Score(150);
            else if (deal.LastStrain == strain && GameLevels[strain] <= deal.LastLevel)
                Veto();
            else if (bestInStrain && deal.CallToMake >= MakeBid(4, 2))
                Veto();
        } else if (level > 5) {
            // A slam that fails the check scores below a pass; it still beats
            // a pass rated worse, one that would leave partner's forcing
            // control bid above five of the agreed suit as the contract.
            if (CheckSlamControls())
                Score(160);
            else if (PartnerMeaning == 89)
                Veto();
            else
                Score(std::min(-1, 10 - 20 * JumpLevel));
        } else if (deal.LastStrain == A) {
            Score(100 - level);
            SetMinPointsForLevel(level);
        }
    } else if (strain == 4 && PartnerLastStrain != 4) {
        At("SlamTry", 3);
        if (level == 6 || level == 7) {
            Undefined();
        } else if (call == MakeBid(4, 4) && (!Choosing || AskingInPlaceOfTry) &&
                   AskForAcesFirst()) {
            // The ace ask made in place of a five-level try, or made alone.
            ScoreAceAsk();
            return;
        } else if (ctl2 && PartnerMeaning == 152 && Is("D.I.", "D.I.")) {
            Meaning(152);
            MarkPartnerControls();
            Score(130 - CallDistance(PartnerLastCall, call));
            SetControlBidPoints();
            if (IsSuit(PartnerLastStrain)) RaiseSuitControl(PartnerLastStrain);
        } else {
            Undefined();
        }
    } else if (strain == 4) {
        At("SlamTry", 4);
        if (call == MakeBid(4, 4)) ScoreAceAsk();
        return;
    } else {
        At("SlamTry", 5);
        ControlBid();
        if (CallScore > 0) {
            if (me.CountRank(14) == 4) {
                Veto();
            } else if (level > 5 || (level == 5 && strain > A)) {
                // Past five of the agreed suit the control bid commits the
                // side to six: without the aces for a small slam it scores
                // below a pass, as six itself would.
                SetSlamPointRange();
                if (SlamAcesHeld(6))
                    CallScore += 40;
                else
                    Score(-1);
            }
        }
        S.MinLength[strain] = 0;
        if (!IsSuit(A) && !Intersects(me.MeaningsShown, RaiseMeanings) && IsSuit(PartnerSuit))
            S.MinLength[PartnerSuit] = 2;
        if ((A == 0 || A == 1) && deal.LastContract < MakeBid(3, 4) && PairMinPoints < 31)
            CallScore -= 75;
        if (deal.DoubledState == 1 && GameLevels[deal.LastStrain] < 2 * deal.LastLevel)
            Score(std::min(CallScore, 0));
    }

    // Common tail.
    At("SlamTry", 6);
    if (IsSuit(deal.LastStrain) && deal.DoubledState == 1) {
        const TSuitData& sd = me.Suits[deal.LastStrain];
        if (ctl2 ? (sd.HasRank(13) || sd.Length == 1) : (sd.HasRank(14) || sd.Length == 0)) Veto();
    }
    const bool aboveGame = agreedIsStrain && (level > gameOfA || (level == gameOfA && strain > A));
    if (deal.CallMeaning == 152) {
        for (int c = PartnerLastCall + 1; c < call; ++c) {
            const int s = BidStrain(c);
            if (IsSuit(s) && s != A) S.Control[s] = std::max(0, S.Control[s]);
        }
    } else if (agreedIsStrain && (strain != A || JumpLevel > 0 || strain == deal.LastStrain) &&
               aboveGame) {
        S.MinPoints = std::max(S.MinPoints, 32 - PartnerMin);
        S.MaxLosers = SlamLoserBound(PartnerLosers, PartnerMin);
    }
    if (deal.CallMeaning == 152 && PairMinPoints < 32 && aboveGame) CallScore -= 50;
}

void Bidder::ControlBid() {
    THands& me = Me();
    TShownRanges& S = ShownBlock;
    const int A = S.AgreedStrain;
    const int level = deal.CandidateLevel;
    const int strain = deal.CandidateStrain;
    const int call = deal.CandidateCall;
    const bool ctl2 = deal.UseSecondRoundControls();
    const int side = deal.CurrentSide;
    At("ControlBid", 1);
    if (((level > 4 || (level == 4 && strain > A)) && !deal.OurMeanings.Contains(152)) || !ctl2)
        AceControlsOnly[side] = true;
    Meaning(152);
    Score(130 - CallDistance(PartnerLastCall, call));
    if (deal.OurMeanings.Contains(136)) CallScore -= 110;
    if (PartnerMeaning == 151 || PartnerHand().MeaningsShown.Contains(152)) {
        At("ControlBid", 3);
        if (level == 6 && strain < A) Veto();
        MarkPartnerControls();
    } else if (level == 5 && strain > A && JumpLevel == 0) {
        const int rhoCall = me.RhoLastCall;
        DenySkippedControls(S, IsBid(rhoCall) ? BidStrain(rhoCall) : PartnerLastStrain, strain);
    }
    if (IsSuit(strain)) {
        At("ControlBid", 4);
        RaiseSuitControl(strain);
        if (!me.Suits[strain].HasRank(14)) {
            if (ctl2 && level > 4 && strain > A)
                Veto();
            else if (AceControlsOnly[side] && PartnerShown.Control[strain] < 1 && !ctl2)
                Veto();
        }
    }
    // A control bid looks for a slam: once the side has bid one, no call
    // at or above its level is a control bid; and a bid at seven is a
    // contract, never a control bid.
    if (JumpLevel > 0 || level == 7 || (level > 5 && deal.LastStrain == A) || OurSideBidSlam()) {
        At("ControlBid", 5);
        Veto();
    }
    if (CallScore > 0 && (IsSuit(A) || A == 4) && !ctl2) {
        const int game = GameLevels[A];
        if ((level > game || (level == game && strain > A)) &&
            UnguardedSuitsAtLeast(A == 4 ? 3 : 2)) {
            At("ControlBid", 6);
            Veto();
        }
    }
    if (PartnerMeaning == 152 && level == 6 && strain > A) {
        At("ControlBid", 7);
        Veto();
    }
    SetControlBidPoints();
}

void Bidder::SetControlBidPoints() {
    const int A = ShownBlock.AgreedStrain;
    if (PartnerMeaning != 151 && PartnerMeaning != 152) {
        SetSlamPointRange();
        return;
    }
    if (!PartnerBidGame()) return;
    bool cheaperTrumpBelow = false;
    if (IsSuit(A) || A == 4) {
        const int lv = std::max(1, BidLevel(PartnerLastCall));
        int c = MakeBid(lv, A);
        if (c < PartnerLastCall) c += 5;
        cheaperTrumpBelow = c < deal.CandidateCall;
    }
    if (deal.LastStrain == A || cheaperTrumpBelow) SetMinPointsForLevel(deal.LastLevel + 1);
}

void Bidder::MarkPartnerControls() {
    const int A = ShownBlock.AgreedStrain;
    if (PartnerMeaning == 152) {
        for (int c = OwnLastCall + 1; c < PartnerLastCall; ++c) {
            const int s = BidStrain(c);
            if (IsBid(c) && IsSuit(s) && PartnerShown.Control[s] < 1 && s != A) RaiseSuitControl(s);
        }
    }
    for (int s = 0; s < 4; ++s)
        if (PartnerShown.Control[s] == 0) RaiseSuitControl(s);
}

void Bidder::TrumpsAgreedBid() {
    TShownRanges& S = ShownBlock;
    const int A = S.AgreedStrain;
    const int level = deal.CandidateLevel;
    const int strain = deal.CandidateStrain;
    if (strain == 4) {
        At("TrumpsAgreedBid", 1);
        if (deal.CandidateCall == MakeBid(4, 4)) ScoreAceAsk();
    } else if (strain == A) {
        At("TrumpsAgreedBid", 2);
        Meaning(89);
        SetMinPointsForLevel(level);
        if (deal.TheirMeanings.Contains(160))
            S.MinPoints -= 2;
        else if (level == 5 && strain <= 1)
            S.MinPoints -= 1;
        SetMinLen(strain, FitTarget);
        const int game = GameLevels[strain];
        if (OurSideAskedAces())
            Veto();
        else if (deal.LastStrain == A && deal.OurMeanings.Contains(152) && level > game &&
                 !CheckSlamControls())
            Veto();
        else if (level > game && PairMinPoints < 32)
            Score(1);
        else if (level == game && IsBid(deal.CallToMake) && BidStrain(deal.CallToMake) == strain)
            Score(100);
        else if (JumpLevel > 1 && BetterCallKept())
            Score(1);
        else
            Score(75);
    } else if (PartnerShown.FocusSuit == A && (level > 3 || (level == 3 && strain > A))) {
        At("TrumpsAgreedBid", 3);
        SlamTry();
    }
    if (OurSideAskedAces()) {
        At("TrumpsAgreedBid", 4);
        Veto();
    }
}

} // namespace tw::bidding
