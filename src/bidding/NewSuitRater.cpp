// The general rater for a suit bid later in a constructive auction: a bid in
// the agreed suit or one partner supports goes to the raise raters, notrump
// to the natural notrump rater, and any other suit is rated as a new suit, a
// rescue from a penalty double or a continuation after a splinter; the
// strong cue bid asking for controls falls back to it.
#include <algorithm>
#include <cmath>

#include "bidding/Bidder.h"
#include "deal/Codes.h"
#include "deal/DealState.h"
#include "deal/Hands.h"

namespace tw::bidding {

// Looks for a cheaper way to show slam interest: it walks the bids above the last contract up to
// three spades and succeeds on the first side suit where we have a control. The agreed suit is
// skipped. If the auction is already at three spades or higher the loop does not run and the
// answer is false.
bool Bidder::CheaperControlAvailable() {
    const int A = ShownBlock.AgreedStrain;
    for (int c = deal.LastContract + 1; c <= MakeBid(3, 3); ++c) {
        const int s = BidStrain(c);
        if (IsBid(c) && IsSuit(s) && s != A && deal.ControlLevel(Me().Suits[s]) > 0) return true;
    }
    return false;
}

bool Bidder::PartnerLastSuitIsNew() {
    // Partner's latest call is two calls back, so the scan starts one round earlier at 6 and steps
    // by four to stay on partner's calls. It stops once the offset passes the start of the
    // auction.
    for (int n = 6; deal.CallCount - n >= 0; n += 4) {
        const int c = CallBefore(n);
        if (IsBid(c) && BidStrain(c) == PartnerLastStrain) return false;
    }
    return true;
}

// Rates one candidate bid by narrowing the shown ranges in ShownBlock and adjusting CallScore. The
// special cases come first and return early: notrump, a raise, a continuation after a splinter,
// the lone meaning 148 and a rescue. What is left is a new or rebid suit, which gets its lengths
// and points first and its score last, because later steps read the minimum lengths set by earlier
// ones.
void Bidder::NewSuitOrRaise() {
    THands& me = Me();
    TShownRanges& S = ShownBlock;
    const int C = deal.CandidateStrain;
    const int call = deal.CandidateCall;
    const int level = deal.CandidateLevel;
    if (call < 3) return;
    const int A = S.AgreedStrain;
    const int P = PartnerSuit;
    const int PSS = PartnerSecondSuit;
    const int G = GameLevels[C];
    // Runs after a path has scored, since it only lowers the result: min leaves a score already
    // under 1 alone. A slam that passes the control check can still be capped by the second test,
    // when it was reached by a jump past game and a cheaper control bid was available.
    auto slamCaps = [&] {
        if ((level == 6 || level == 7) && !CheckSlamControls()) {
            At("NewSuitOrRaise", 31);
            Score(std::min(CallScore, 1));
        } else if (level > G && JumpLevel > 0 && CheaperControlAvailable()) {
            At("NewSuitOrRaise", 32);
            Score(std::min(CallScore, 1));
        }
    };
    if (C == 4) {
        At("NewSuitOrRaise", 1);
        NaturalNTBid();
        slamCaps();
        return;
    }
    if (C == A || PartnerShown.MinLength[C] >= 3) {
        At("NewSuitOrRaise", C == A ? 2 : 3);
        if (level < 5)
            TrumpSuitBid();
        else
            FindBid();
        slamCaps();
        return;
    }
    const int L = Len(C);
    const int pml = PartnerShown.MinLength[C];
    // The last call was the splinter, so a plain minor-suit bid is a place to play and is scored
    // by combined length: five cards opposite two shown give 7. Majors and jumps are rejected, and
    // this path does not go through slamCaps.
    if (me.LastMeaning == 83) {
        At("NewSuitOrRaise", 4);
        Meaning(89);
        SetMinPointsForLevel(level);
        if (JumpLevel > 0 || IsMajor(C))
            Reject();
        else
            Score(pml + L);
        return;
    }
    // An equality test, not Contains: it applies only while 148 is the one meaning this hand has
    // shown.
    if (me.MeaningsShown == TMeaningSet{148}) {
        At("NewSuitOrRaise", 5);
        if (JumpLevel > 0) {
            Reject();
        } else {
            Meaning(108);
            SetSuitRange(0, 4, 5);
            SetSuitRange(1, 4, 5);
            SetSuitRange(2, 4, 4);
            SetSuitRange(3, 4, 4);
            if (IsSuit(P)) SetSuitRange(P, 0, 1);
            // The cheapest suit scores best: with partner's call at 10, a bid of 11 scores 19 and
            // a bid of 13 scores 17.
            Score(20 - (call - PartnerLastCall));
        }
        slamCaps();
        return;
    }

    const int F1 = S.FirstSuit, F2 = S.SecondSuit;
    const int ownMin = me.Shown.MinLength[C];
    At("NewSuitOrRaise", 11);
    // Denies an eight-card fit in partner's major: if partner has shown five, we show at most two.
    if (IsMajor(P)) SetMaxLen(P, 7 - PartnerShown.MinLength[P]);
    if (IsSuit(PSS)) {
        SetMaxLen(PSS, 7 - PartnerShown.MinLength[PSS]);
        if (me.Shown.MaxLength[C] >= 4) {
            SetMinLen(C, std::max(ownMin + 1, JumpLevel + 5));
            // Must follow the line above, because it reads the minimum just set for the candidate
            // suit. If that is five, the lower-ranking first suit is shown as at least six.
            if (IsSuit(F1) && F1 < C) SetMinLen(F1, S.MinLength[C] + 1);
        }
    }
    if (PSS == 5 || JumpLevel > 0 || OwnLastMeaning == 93) {
        At("NewSuitOrRaise", 12);
        // The agreed suit ranks below the candidate, so going back to it costs a level: with
        // hearts agreed, three spades can only be corrected to four hearts. The points are
        // therefore those for the next level.
        if (A < C && level < 7) {
            SetMinPointsForLevel(level + 1);
        } else if (SystemIsKaplan() && OwnLastMeaning == 77 && F1 != 2) {
            SetMinLen(C, C == F1 ? 6 : 4);
        } else {
            if (OwnLastMeaning == 55 && level < 4 && JumpLevel == 0 && deal.RhoPassed) {
                SetMinLen(C, 6);
                CheckMinimumSuitBid();
            } else {
                SetMinPointsForLevel(level);
            }
            // A doubled auction at the three level or higher needs 10. Otherwise 6 is enough
            // opposite 15 or more, and 10 is needed opposite less. The max below keeps a higher
            // minimum that was already set.
            const int floor = deal.DoubledState == 1 && level >= 3 ? 10 : PartnerMin >= 15 ? 6 : 10;
            S.MinPoints = std::max(S.MinPoints, floor);
        }
    }
    if (JumpLevel > 0) {
        At("NewSuitOrRaise", 13);
        if (me.Shown.MinPoints < 17)
            S.HcpOnly = true;
        else
            Reject();
        if (level == G) S.MaxPoints = SlamTryNeed - 1;
    }
    At("NewSuitOrRaise", 14);
    Meaning(OwnLastMeaning == 47 ? 110 : 108);
    if (RhoHand().LastMeaning == 29 && C != deal.LastStrain && IsSuit(deal.LastStrain)) {
        // A rescue from the opponents' penalty double.
        SetMaxLen(deal.LastStrain, 1);
        // At the four level and above, the new suit must be at least as long as partner's doubled
        // suit: if partner showed six there, we need six here.
        SetMinLen(C, level < 4 ? 5 : std::max(5, PartnerShown.MinLength[deal.LastStrain]));
        Meaning(89);
        slamCaps();
        return;
    }
    At("NewSuitOrRaise", 15);
    if (IsSuit(PSS)) SetMinPointsForLevel(level + 1);
    if (IsSuit(P)) {
        // Normally we deny a fit for partner's suit, but a major bid over partner's minor may hide
        // an eight-card one. Opposite four diamonds, hearts allows four diamonds and clubs allows
        // three. Rebidding our first suit at the three level or higher takes off one more.
        int most = (IsMajor(C) && P <= 1 ? 8 : 7) - PartnerShown.MinLength[P];
        if (C == F1 && level >= 3) --most;
        SetMaxLen(P, most);
    }
    // This suit has been shown before, so bidding it again has to promise something extra. After a
    // jump, or when partner has two suits, it is one card more than before: four shown becomes
    // five.
    if (ownMin >= 3) {
        At("NewSuitOrRaise", 16);
        if (JumpLevel > 0 || IsSuit(PSS) || me.MeaningsShown.Contains(100))
            SetMinLen(C, std::max(S.MinLength[C], ownMin + 1));
        else if (level >= 4 && C == F1)
            SetMinLen(C, 7 - pml);
        else if (C <= 1 && level >= 3)
            SetMinLen(C, std::max(ownMin + 1, 5));
        else if (PartnerMeaning == 4)
            SetMinLen(C, 4);
        else
            SetMinLen(C, std::max(S.MinLength[C], 5));
        // The losing trick count solved for our own hand: 18 minus the losers of both hands gives
        // the level. Five of a suit opposite at most seven losers leaves us at most six.
        if (level > G) S.MaxLosers = 18.0 - level - PartnerShown.MaxLosers;
    }
    At("NewSuitOrRaise", 17);
    if (level != 3) {
        if (deal.OurMeanings.Contains(162) || deal.OurMeanings.Contains(165))
            SetMinLen(C, std::max(4, ownMin + 1));
        else if (level < 4)
            SetMinLen(C, std::max(S.MinLength[C], JumpLevel + 4));
        else if (F1 == C || F1 == 5)
            SetMinLen(C, FitTarget - 1);
        else {
            SetMinLen(C, std::max(4, ownMin + 1));
            if (IsSuit(F1)) SetMinLen(F1, 5);
        }
    } else if (C == OwnLastStrain && On("2/1X")) {
        SetMinLen(C, 6);
        SetPointRange(10, 11);
        Alert(130);
    } else if (me.MeaningsShown.Contains(93)) {
        SetMinLen(C, 6);
    } else {
        SetMinLen(C, std::max(S.MinLength[C], 5));
    }
    const bool partnerOpened = deal.PartnerSeat == deal.OpenerSeat;
    if (IsSuit(F1)) {
        At("NewSuitOrRaise", 18);
        // Partner must go a level higher to prefer our lower-ranking first suit. So, unless a
        // second suit was already shown, the first suit is made longer than this one and the
        // points are normally those for the next level.
        if (C > F1) {
            if (IsSuit(F2)) {
                Score(20);
                if (S.MinLength[F1] < S.MinLength[C])
                    SetMinLen(F1, std::max(S.MinLength[C], ownMin + 1));
                if (F1 == 2) S.MinPoints -= 3;
            } else {
                if (!(PartnerMax >= 31 && PartnerLastSuitIsNew())) SetMinPointsForLevel(level + 1);
                SetMinLen(F1, S.MinLength[C] + 1);
            }
        } else if (C == F1) {
            if (PartnerMin < 16 && level == 2 && partnerOpened) {
                S.MaxPoints = 9;
            } else if (JumpLevel == 1) {
                SetMinLen(C, 7);
                // The ceiling keeps the pair at 31 by partner's minimum: opposite 12 the jump
                // rebid shows at most 19.
                S.MaxPoints = 31 - PartnerMin;
            }
        } else {
            SetMinLen(F1, S.MinLength[C]);
            if (L >= 5) CallScore += 10 * L;
            if (partnerOpened) {
                if (IsMajor(P)) SetMaxLen(P, 2);
                if (IsSuit(PSS)) SetMaxLen(PSS, 3);
                if (PartnerMin < 15) S.MinPoints += 2;
            }
        }
    }
    if (deal.LastStrain == A && deal.CallCount >= 10)
        S.MinPoints = std::max(S.MinPoints, deal.GameNeed);
    if (C == 2 && F1 == 3) SetMinLen(3, 5);

    At("NewSuitOrRaise", 20);
    // The first matching test decides. Once our agreed strain has reached game, bidding on is
    // rejected unless the pair can have 33 points and is sure of 31.
    if (deal.OpponentsShowedSuit(C)) {
        CueBidTheirSuit();
    } else if ((IsSuit(A) || A == 4) && deal.LastStrain == A && deal.LastLevel == GameLevels[A] &&
               (PairMaxPoints < 33 || PairMinPoints < 31)) {
        Reject();
    } else if (JumpLevel > 0 && C != F1) {
        Reject();
    } else if (JumpLevel > 0 && level >= 4 && C <= 1 && me.NoShortSuit) {
        Score(10);
    } else if (A != 5 && level >= 3 && PairMinPoints < 25 &&
               !NoPointFloorMeanings.Contains(PartnerMeaning)) {
        Reject();
    } else if (C != F1) {
        if (level == 4) {
            Score(std::max(CallScore, L));
        } else if (PairMinPoints >= 26 && L + pml >= 8) {
            // With game values and an eight-card fit, honours and length both count. Five cards in
            // a major with an honour count of 2.5 add 25 + 25 + 32 + 10 = 92, against 50 from the
            // plain rule below.
            CallScore += static_cast<int>(std::nearbyint(me.Suits[C].HonourCount() * 10.0)) +
                         5 * L + 32 + (IsMajor(C) ? 10 : 0);
        } else {
            CallScore += 10 * L;
        }
    }
    if (HcpIn(C) >= 5 && JumpLevel < 2) CallScore += 10;
    At("NewSuitOrRaise", 22);
    if (deal.TheirMeanings.Contains(49) && level >= 3) {
        Score(-1);
    } else if (IsSuit(A) && CallScore >= 1) {
        // The bid must still let us play game in the agreed suit. With hearts agreed and game at
        // four, three spades and four clubs pass, but four spades does not because hearts rank
        // lower. Outside that range only length counts, so six cards score 0 and seven score 1.
        const bool inRange =
            level <= GameLevels[A] && level <= G && (level < GameLevels[A] || A >= C);
        if (!inRange) {
            Score(L - 6);
            SetMinLen(C, 6);
        }
    }
    slamCaps();
}

void Bidder::StrongCueBid() {
    THands& me = Me();
    const int C = deal.CandidateStrain;
    if (deal.CandidateCall < 3) return;
    // Falls back to the general rater for jumps, for notrump and when partner bid the last
    // contract and has shown two or more cards in this strain, since none of these reads as an
    // artificial cue bid.
    if (JumpLevel > 0 || C == 4 ||
        (PartnerLastCall == deal.LastContract && PartnerShown.MinLength[C] >= 2)) {
        At("StrongCueBid", 1);
        NewSuitOrRaise();
        return;
    }
    At("StrongCueBid", 3);
    Meaning(7);
    Alert(147);
    ShownBlock.MinPoints = 18;
    // The cue bid must not be in our own longest suit, and that longest suit needs at least four
    // cards. Otherwise the call gets -100.
    Score(me.LongestSuit() != C && me.LongestLength() >= 4 ? 100 : -100);
}

} // namespace tw::bidding
