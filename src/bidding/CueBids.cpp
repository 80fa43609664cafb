// Cue bids of the opponents' suit (a Western cue asking for a stopper, a
// limit raise or a game force by the card, a splinter or a slam try higher
// up), and our bids over the opponents' two-suited call.
#include <algorithm>
#include <utility>

#include "bidding/Bidder.h"
#include "deal/Codes.h"
#include "deal/DealState.h"
#include "deal/Hands.h"

namespace tw::bidding {

// Chooses the meaning of a cue bid. A low, non-jump cue follows the partnership's card; one that
// fits neither context, or comes higher, is tried as a splinter, raise or slam try while it stays
// below partner's game.
void Bidder::CueBidTheirSuit() {
    THands& me = Me();
    TShownRanges& S = ShownBlock;
    const int C = deal.CandidateStrain;
    const int A = S.AgreedStrain;
    const int P = PartnerSuit;
    const int level = deal.CandidateLevel;
    if (deal.CandidateCall < 3 || !IsSuit(C)) return;
    // Meaning 4 is what WesternCue records, so once partner has made that cue, ours no longer
    // takes its meaning from the card.
    const bool usual = level < 4 && JumpLevel == 0 && !PartnerHand().MeaningsShown.Contains(4);
    const TMeaningSet& ours = deal.OurMeanings;
    // True also when no major is agreed. Both contexts can hold at once, and the minor one then
    // decides which card entry is read.
    const bool minorContext = !(IsMajor(A) && !ours.Contains(37) && !ours.Contains(38));
    const bool majorContext = IsMajor(P) || ours.Contains(39) || ours.Contains(40);
    if (usual && (minorContext || majorContext)) {
        const std::string code = minorContext ? "(Q" : "MQ";
        At("CueBidTheirSuit", minorContext ? 1 : 2);
        if (Is(code, "WESTER")) {
            WesternCue();
        } else if (Is(code, "LIMIT ")) {
            Meaning(68);
            if (minorContext) {
                Alert(65);
                if (IsSuit(P))
                    SetMinLen(P, 8 - PartnerShown.MinLength[P]);
                else
                    Reject();
                S.MinPoints = 11;
            } else {
                Score(110);
                Alert(12);
                if (IsSuit(P)) SetMinLen(P, 4);
                S.MinPoints = deal.GameNeed - 2;
            }
        } else if (Is(code, "GAME F")) {
            Meaning(91);
            if (minorContext) {
                Alert(112);
                if (IsSuit(P)) SetMinLen(P, 8 - PartnerShown.MinLength[P]);
                // The floor of 13 matters opposite a strong partner: a minimum of 15 would ask for
                // just 11, while a minimum of 11 asks for 15.
                S.MinPoints = std::max(13, 26 - PartnerMin);
            } else {
                S.MinPoints = deal.GameNeed;
            }
        } else {
            Meaning(116);
            SetAllSuitsRange(5);
            SetMinPointsForLevel(level);
            // With none of the three agreements on the card, the cue promises a stopper instead of
            // asking for one, and the range check marks down a hand without it.
            S.Stopper[C] = 1;
        }
        return;
    }
    if (IsSuit(P) && deal.CandidateCall < GameCalls[P]) {
        At("CueBidTheirSuit", 3);
        const bool nothingShown = me.MeaningsShown.IsEmpty() || me.MeaningsShown == TMeaningSet{27};
        if (JumpLevel == 1) {
            SplinterBid();
        } else if (deal.PartnerSeat == deal.OpenerSeat && nothingShown) {
            Meaning(68);
            SetMinLen(P, 8 - PartnerShown.MinLength[P]);
            S.MinPoints = 11;
        } else {
            SlamTry();
        }
    }
}

// Asks partner for help in their suit on the way to notrump. The hand must be within a point of
// game, counted without its extra points.
void Bidder::WesternCue() {
    THands& me = Me();
    TShownRanges& S = ShownBlock;
    const int C = deal.CandidateStrain;
    At("WesternCue", 1);
    Meaning(4);
    Alert(3);
    S.MinPoints = deal.GameNeed - 1;
    // A holding with some high cards that is still not a good suit scores 20. A good suit has no
    // need to ask and one without high cards gives little help, so both score 5.
    const TSuitData& cue = me.Suits[C];
    if (me.TotalPoints() - me.ExtraPoints < S.MinPoints)
        Reject();
    else
        Score(deal.IsGoodSuit(cue) || cue.HCP() == 0 ? 5 : 20);
    for (int s = 0; s < 4; ++s) {
        const int p = PartnerShown.MinLength[s];
        // In a major where partner has shown four or more, the upper limit denies an eight-card
        // fit: opposite five cards it is 7 - 5 = 2. The cued suit gets no stopper, as that is the
        // question being asked.
        if (p < 4 || s <= 1) {
            SetSuitRange(s, 2, 5);
            if (s != C && deal.OpponentsShowedSuit(s)) S.Stopper[s] = 1;
        } else {
            SetSuitRange(s, 1, 7 - p);
        }
    }
}

void Bidder::SplinterBid() {
    TShownRanges& S = ShownBlock;
    const int C = deal.CandidateStrain;
    const int P = PartnerSuit;
    // When a condition fails, the call is left without a meaning and the dispatcher rejects it.
    // Staying below partner's game call leaves room to stop there.
    if (JumpLevel != 1 || !On("MRSp") || !IsSuit(P) || !IsSuit(C) ||
        deal.CandidateCall >= GameCalls[P])
        return;
    At("SplinterBid", 1);
    Meaning(83);
    Alert(51);
    S.FocusSuit = static_cast<std::uint8_t>(P);
    SetMinLen(P, 4);
    SetSuitRange(C, 0, 1);
    // Shortness alone is not enough: the range check also vetoes the bid when the suit's control
    // level is below 1.
    S.Control[C] = 1;
    S.MinPoints = deal.GameNeed;
    Score(150);
}

void Bidder::TheirTwoSuits(int& first, int& second, int& cue) {
    const int P = PartnerSuit;
    // Their suits are what their card says the call shows.
    deal.ConventionSettings = SideOfSeat(deal.LhoSeat);
    if (deal.LastStrain == 4) {
        // Takes the two lowest suits, stepping past partner's: over partner's diamonds this gives
        // clubs and hearts. Over partner's clubs it gives diamonds and hearts if their card says
        // so.
        first = On("2NLo") && P == 0 ? 1 : 0;
        second = NextSuitUp(first);
        if (second == P) second = NextSuitUp(second);
    } else if ((P == 0 || P == 1) && On("Q2Mi")) {
        first = 2;
        second = 3;
    } else {
        second = On("Q2Ma") && P == 3 ? 2 : 3;
        // The minor is not known, so 4 stands for no suit; the cue suit then stays 4 as well.
        first = 4;
    }
    if (IsSuit(first) && second < deal.LastStrain && first > deal.LastStrain)
        std::swap(first, second);
    // Our cue answer: the cheapest suit that is neither theirs nor partner's.
    cue = 4;
    if (IsSuit(first))
        for (int s = 0; s < 4; ++s)
            if (s != first && s != second && s != P) {
                cue = s;
                break;
            }
    deal.ConventionSettings = deal.CurrentSide;
}

// Raises and notrump are handled before jumps are turned away, so they may be made at higher
// levels. The two cues of their suits divide our suits by rank: the lower cue stands for the lower
// of partner's suit and the unbid one, the higher cue for the higher.
void Bidder::BidOverTwoSuiter() {
    TShownRanges& S = ShownBlock;
    const int C = deal.CandidateStrain;
    const int P = PartnerSuit;
    const int level = deal.CandidateLevel;
    if (deal.CandidateCall < 3) return;
    int first = 4, second = 4, cue = 4;
    TheirTwoSuits(first, second, cue);
    if (IsSuit(C) && C == P) {
        At("BidOverTwoSuiter", 1);
        Meaning(68);
        SetMinLen(P, std::min(4, 8 - PartnerShown.MinLength[P]));
        Score(100);
        if (level == 3) {
            SetPointRange(7, 10);
            Alert(103);
        } else {
            SetMinPointsForLevel(level);
        }
        return;
    }
    if (C == 4) {
        At("BidOverTwoSuiter", 2);
        NTVersusFit();
        // Replaces whatever the helper scored. At -1 notrump trails every positive call but still
        // reaches the range check, which takes scores down to -2.
        Score(-1);
        return;
    }
    if (JumpLevel > 0) return;
    At("BidOverTwoSuiter", 4);
    Score(10);
    Alert(92);
    Meaning(108);
    const int L = Len(C);
    if (C == first) {
        // With partner's hearts against both minors, the unbid suit is spades: 3C raises hearts
        // and 3D shows spades. With partner's spades the unbid suit is hearts, so 3C shows hearts
        // and 3D raises spades.
        if (IsSuit(P) && P <= cue) {
            SetMinLen(P, std::min(4, 8 - PartnerShown.MinLength[P]));
            S.AgreedStrain = static_cast<std::uint8_t>(P);
            Meaning(68);
            SetPointRange(10, 12);
        } else if (IsSuit(cue)) {
            SetMinLen(cue, 4);
            S.AgreedStrain = static_cast<std::uint8_t>(cue);
            S.MinPoints = 11;
        }
    } else if (!IsSuit(P)) {
        // Must come before the branches below, which use partner's suit unchecked. Five cards
        // score 15 and beat a four-card suit, which scores 14 in clubs down to 11 in spades, so
        // the cheapest of equals wins.
        SetMinLen(C, 4);
        Score(L == 4 ? 14 - C : L + 10);
    } else if (C == second) {
        if (IsSuit(cue) && cue >= P) {
            SetMinLen(cue, 4);
            S.MinPoints = 11;
            S.AgreedStrain = static_cast<std::uint8_t>(cue);
        } else {
            // Also reached when just one of their suits is known: the cue suit is then 4, and the
            // single cue raises partner.
            SetMinLen(P, 3);
            S.AgreedStrain = static_cast<std::uint8_t>(P);
            Meaning(68);
            SetPointRange(10, 12);
        }
    } else {
        SetMinLen(C, 5);
        SetMaxLen(P, 2);
        S.MinPoints = 10;
        // Comes after the score of 10 and overrides it, so a long but thin suit is not introduced.
        if (Me().Suits[C].HonourCount() < 2.5) Reject();
    }
}

} // namespace tw::bidding
