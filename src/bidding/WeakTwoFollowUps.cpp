// Partner's weak two: the responder's raises, the Ogust or forcing or
// natural 2NT, 3NT and new suits; the opener's rebid after the response;
// the opener's Ogust answer and the responder's call after it.
#include <algorithm>
#include <string>

#include "bidding/Bidder.h"
#include "deal/Codes.h"
#include "deal/DealState.h"
#include "deal/Hands.h"

namespace tw::bidding {

namespace {

// The card key "2" + the letter of a weak-two suit + what follows.
std::string WeakTwoKey(int suit, const char* tail) {
    return "2" + std::string(SuitLetters[static_cast<std::size_t>(suit)]) + tail;
}

} // namespace

bool Bidder::FeatureShown() {
    if (deal.OpenerSeat > 3) return false;
    const int first = Hand(deal.OpenerSeat).Shown.FirstSuit;
    return IsSuit(first) && Is(WeakTwoKey(first, "2N"), "FEATUR");
}

bool Bidder::OgustPlayed() {
    return IsSuit(PartnerSuit) && Is(WeakTwoKey(PartnerSuit, "2N"), "OGUST");
}

bool Bidder::NewSuitForcingOverWeakTwo() {
    return IsSuit(PartnerSuit) && !Is(WeakTwoKey(PartnerSuit, "2N"), "NON-FO");
}

void Bidder::RespondToWeakTwo() {
    At("RespondToWeakTwo", 0);
    THands& me = Me();
    TShownRanges& S = ShownBlock;
    const int P = PartnerSuit;
    const int strain = deal.CandidateStrain;
    const int level = deal.CandidateLevel;
    if (!IsSuit(P) || deal.CandidateCall < 3) return;

    if (strain == P) {
        At("RespondToWeakTwo", 1);
        Meaning(143);
        SetMinLen(P, JumpLevel + 2);
        S.MaxLosers = 19.0 - PartnerLosers - level;
        if (level < GameLevelOfStrain) S.MinLosers = S.MaxLosers - 1.0;
        if (!deal.RhoPassed) {
            if (level == 3)
                Points(11, 14);
            else
                SetMinPointsForLevel(level);
        }
        // The losing-trick limit decides how high to raise: without it every
        // raise would score alike and the highest would win.
        if ((Len(P) == 2 && HcpIn(P) < 3) || me.AdjustedLosers() > S.MaxLosers)
            Reject();
        else if (level == 5 && IsMajor(P))
            Score(-1);
        else
            Score(40);
        return;
    }

    if (strain == NoTrump && level == 2) {
        At("RespondToWeakTwo", 2);
        if (OgustPlayed()) {
            Meaning(144);
            Alert(78);
            S.PointsAndLosers = false;
            S.MaxLosers = 7.5;
            S.MinPoints = 14;
            SetMinLen(P, 2);
            if (Len(P) == 2) {
                // A doubleton needs more to look for game opposite a weak two.
                Score(0);
                S.MaxLosers = 6.5;
                S.MinPoints = 16;
            } else {
                Score(10);
            }
        } else if (NewSuitForcingOverWeakTwo()) {
            Meaning(143);
            S.MinPoints = 14;
            SetAllSuitsRange(5);
            if (NotTwoLevelSound()) Score(50);
        } else {
            Meaning(116);
            Points(14, 19);
            SetAllSuitsRange(5);
            ShowStoppersWherePartnerHasNone();
            SetMaxLen(P, P == Diamonds ? 3 : 2);
        }
        return;
    }

    if (deal.CandidateCall == MakeBid(3, NoTrump)) {
        At("RespondToWeakTwo", 3);
        Meaning(89);
        ShowStoppersWherePartnerHasNone();
        S.MinPoints = 15;
        S.MaxLosers = 5.1;
        const TSuitData& sd = me.Suits[P];
        if (sd.HasRank(Ace) || sd.HasRank(King))
            Score(100);
        else if (me.AdjustedLosers() > 4.0 && me.TotalPoints() < 18)
            Reject();
        else
            Score(10);
        SetSuitRange(P, 1, IsMajor(P) ? 2 : 3);
        return;
    }

    if (strain == NoTrump) {
        At("RespondToWeakTwo", 4);
        NaturalNTBid();
        return;
    }

    At("RespondToWeakTwo", 5);
    Meaning(143);
    SetMinLen(strain, 5);
    const int most = IsMajor(P) ? 2 : 3;
    SetMaxLen(P, most);
    const int len = Len(strain);
    Score(Len(P) == most ? 20 : 60);
    if (me.Suits[strain].HonourCount() + len < 8.0)
        Reject();
    else if (!IsMajor(strain) && len < 6)
        Score(-1);
    if (On(WeakTwoKey(P, "SN"))) {
        // Over a sound weak two a new suit is constructive and shows shortness
        // in partner's suit.
        S.MinPoints = 4 * level + 2;
        SetMaxLen(P, 1);
        Alert(49);
    } else {
        S.MinPoints = 16;
        if (JumpLevel > 0) Reject();
    }
    if (level > 4 || !deal.RhoPassed) Reject();
}

void Bidder::OpenerAfterWeakTwoResponse() {
    At("OpenerAfterWeakTwoResponse", 0);
    TShownRanges& S = ShownBlock;
    const int strain = deal.CandidateStrain;
    const int own = S.FirstSuit;
    if (deal.CandidateCall < 3 || JumpLevel > 0 || !deal.RhoPassed || !IsSuit(own)) return;

    if (PartnerLastCall == MakeBid(2, NoTrump)) {
        At("OpenerAfterWeakTwoResponse", 1);
        if (strain == NoTrump) {
            Meaning(116);
            Score(HcpIn(own) >= 9 ? 50 : -100);
        } else if (strain == own) {
            Meaning(108);
            Score(3);
        } else {
            // A feature: a stopper in the suit.
            Meaning(108);
            S.Stopper[strain] = 1;
            if (!FeatureShown()) S.MinPoints = 10;
            Score(strain > own ? -100 : HcpIn(strain));
        }
        return;
    }

    if (deal.LastStrain == own) return;
    At("OpenerAfterWeakTwoResponse", 2);
    const bool sound = TwoLevelSoundTag();
    if (strain == PartnerSuit && IsSuit(strain)) {
        Meaning(68);
        if (sound) S.MinPoints = 9;
        SetMinLen(strain, 3);
        Score(20);
        return;
    }
    // Over a sound weak two the opener only raises partner's new suit.
    if (sound) return;
    if (strain == own) {
        Meaning(97);
        return;
    }
    if (!IsSuit(strain)) return;
    Meaning(108);
    SetMinLen(strain, 4);
    Score(strain < own ? Len(strain) : -100);
}

void Bidder::AnswerOgust() {
    At("AnswerOgust", 0);
    THands& me = Me();
    TShownRanges& S = ShownBlock;
    const int call = deal.CandidateCall;
    if (call < 3 || call > MakeBid(3, NoTrump)) return;
    At("AnswerOgust", 1);
    Meaning(145);
    Score(100);
    S.HcpOnly = true;
    S.PointsAndLosers = false;
    const int own = S.FirstSuit;
    const bool strong = IsSuit(own) && me.Suits[own].IsStrongLongSuit();
    // The range is that of the opener's own weak two.
    const int top = WeakTwoMaxPoints(IsSuit(own) ? own : PartnerSuit);
    // 3C and 3D a minimum, 3H and 3S a maximum; 3C and 3H a poor suit, 3D
    // and 3S a good one.
    const int strain = deal.CandidateStrain;
    const bool goodSuit = strain == Diamonds || strain == Spades;
    switch (strain) {
    case Clubs:
    case Diamonds:
        Alert(79 + strain);
        S.MinLosers = 7.6;
        S.MaxPoints = top - 2;
        if (strong != goodSuit) Reject();
        break;
    case Hearts:
    case Spades:
        Alert(79 + strain);
        S.MaxLosers = 7.5;
        S.MinPoints = top - 2;
        if (strong != goodSuit) Reject();
        break;
    default: { // the three top honours
        Alert(83);
        S.MinPoints = top - 1;
        S.MaxLosers = 7.4;
        const bool solid = IsSuit(own) && me.Suits[own].TopHonourCount() == 3;
        if (!(strong && solid)) Reject();
        break;
    }
    }
}

void Bidder::AfterOgustAnswer() {
    At("AfterOgustAnswer", 0);
    THands& me = Me();
    TShownRanges& S = ShownBlock;
    const int P = PartnerSuit;
    const int call = deal.CandidateCall;
    const int strain = deal.CandidateStrain;
    const int level = deal.CandidateLevel;
    if (call < 3 || !IsSuit(P)) return;
    // Whether the partnership holds all three top honours of partner's suit:
    // a poor suit (3C, 3H) has one of them, a good one (3D, 3S) two, 3NT all.
    const int a = PartnerLastStrain;
    const int tops = me.Suits[P].TopHonourCount();
    const bool solid = a == NoTrump || ((a == Clubs || a == Hearts) ? tops == 2 : tops == 1);

    if (call == MakeBid(4, NoTrump)) {
        At("AfterOgustAnswer", 1);
        ScoreAceAsk();
        return;
    }
    if (call == MakeBid(3, NoTrump)) {
        At("AfterOgustAnswer", 1);
        Meaning(89);
        ShowStoppersWherePartnerHasNone();
        if (!solid) Reject();
        return;
    }
    if (strain != P) return;
    At("AfterOgustAnswer", 2);
    Meaning(89);
    if (JumpLevel == 0 && strain != deal.LastStrain) Score(1);
    if (level < 4) return;
    if (level != GameLevels[P] && level < 6) {
        Reject();
        return;
    }
    bool strongSuit = false;
    for (int s = 0; s < 4; ++s)
        strongSuit = strongSuit || me.Suits[s].IsStrongLongSuit();
    double losers = 10.5 - level;
    S.PointsAndLosers = false;
    SetMinPointsForLevel(level);
    S.MinPoints -= 2;
    if ((a == Clubs || a == Diamonds) && !solid) losers -= 1.0;
    SetMinLen(P, 3);
    if (Len(P) == 2 && HcpIn(P) >= 3) S.OverstatedSuit = static_cast<std::uint8_t>(P);
    if (strongSuit) {
        losers += 0.5;
        if (Len(P) >= 4) losers += 0.5;
    }
    S.MaxLosers = losers;
    if (level <= 5) {
        Score(50);
        return;
    }
    // A slam with no more aces missing than the level allows; partner's good
    // suit stands in for the trump ace the bidder lacks.
    const int aces = me.CountRank(Ace) + (me.Suits[P].HasRank(Ace) ? 0 : 1);
    Score(strongSuit && level - aces <= 3 ? 50 : -100);
}

} // namespace tw::bidding
