// Strong two-club and strong two openings: the responder's natural and step
// answers to 2C, the opener's rebid after the answer, and the responder's
// answer to a natural strong two-bid.
#include <algorithm>

#include "bidding/Bidder.h"
#include "deal/Codes.h"
#include "deal/DealState.h"
#include "deal/Hands.h"

namespace tw::bidding {

// Handles notrump first, then 2D, then the remaining suits. StepAnswerTwoClubs also calls this for
// bids past its last step, so fields of S may already hold step values on entry.
void Bidder::AnswerStrongTwoClubs() {
    THands& me = Me();
    TShownRanges& S = ShownBlock;
    const int strain = deal.CandidateStrain;
    const int call = deal.CandidateCall;
    if (call < 3) return;
    const int len = IsSuit(strain) ? Len(strain) : 0;
    if (strain == 4) {
        At("AnswerStrongTwoClubs", 1);
        if (Is("2C2D", "2N IS ")) {
            Meaning(154);
            S.MaxPoints = 7;
            return;
        }
        Meaning(155);
        Score(45);
        SetBalancedRanges();
        // No jump shows 8 to 10, a single jump 11 or more with no maximum set here; a higher jump
        // is vetoed.
        if (JumpLevel == 0)
            SetPointRange(8, 10);
        else if (JumpLevel == 1)
            S.MinPoints = 11;
        else
            Veto();
        return;
    }
    if (call == MakeBid(2, 1)) {
        At("AnswerStrongTwoClubs", 2);
        Meaning(154);
        // The special meanings of 2D hold only after a pass on the right. After an overcall, or
        // when none of them is chosen, control falls through to the natural answer: 8 points and
        // five diamonds.
        if (deal.RhoPassed) {
            if (Is("2C2D", "2D NEG")) {
                S.MaxPoints = 7;
                return;
            }
            if (Is("2C2D", "2D WAI")) return;
            if (Is("2C2D", "2H VER")) {
                S.MinPoints = 5;
                return;
            }
        }
        Meaning(155);
        S.MinPoints = 8;
        SetMinLen(1, 5);
        // A 4-4-4-1 hand has no five-card suit, so it gets its own score. Subtracting the call
        // favours the cheapest suit, where ten per card would give only 40.
        if (me.ShapeCode == 4441) {
            CheckMinimumSuitBid();
            Score(100 - call);
        } else {
            Score(10 * len);
        }
        return;
    }
    At("AnswerStrongTwoClubs", 3);
    Meaning(155);
    S.MinPoints = 8;
    if (call > MakeBid(3, 1))
        Reject();
    else
        Score(10 * len + strain);
    if (Is("2C2D", "WAITIN")) {
        SetMinLen(strain, 5);
        S.Stopper[strain] = 1;
        S.MinPoints = 8;
        const TSuitData& sd = me.Suits[strain];
        // Ranks 14, 13 and 12 are ace, king and queen. A suit with fewer than two of them scores
        // 1.
        const int tops =
            (sd.HasRank(14) ? 1 : 0) + (sd.HasRank(13) ? 1 : 0) + (sd.HasRank(12) ? 1 : 0);
        if (tops < 2) Score(1);
    } else {
        SetMinLen(strain, 4);
        // Length counts twice. Five spades with 6 points score 10 * 5 + 3 = 53 above, then 6 + 50
        // + 2 more, 111 in total.
        CallScore += HcpIn(strain) + 10 * len + (IsMajor(strain) ? 2 : 0);
    }
    // Replaces the length set above: 3H over 2C is a single jump, so it promises 1 + 5 = 6 cards.
    if (call >= MakeBid(3, 2)) SetMinLen(strain, JumpLevel + 5);
}

void Bidder::StepAnswerTwoClubs() {
    THands& me = Me();
    TShownRanges& S = ShownBlock;
    const int call = deal.CandidateCall;
    const bool depoOrDopi = On("DEPO") || On("DOPI");
    int k = CallDistance(deal.LastContract, call);
    // After interference, double and pass already stand for 0 and 1, so bids start two steps
    // later. The cheapest bid has distance 1, becomes 3, and shows 3 - 1 = 2 aces.
    if (!deal.RhoPassed && depoOrDopi) k += 2;
    S.Aces = -1;
    S.Controls = -1;
    int v;
    if (call < 2) {
        v = 0;
    } else if (call == 2) {
        // With no overcall, a pass would leave the strong opening in, so it is vetoed. After an
        // overcall it becomes a step worth 1 under DEPO or DOPI.
        if (deal.RhoPassed) {
            At("StepAnswerTwoClubs", 2);
            Veto();
            return;
        }
        v = depoOrDopi ? 1 : 0;
    } else {
        // Three controls have two bids, so later steps lose one. Over an undisturbed 2C, 2S is
        // distance 3 and gives 3, 2NT is distance 4 and also gives 3, and 3C gives 4. Ace answers
        // start at zero: 2D gives 1 - 1 = 0.
        v = (k > 3 || Is("2C2D", "# OF A")) ? k - 1 : k;
    }
    const int aces = me.CountRank(14), kings = me.CountRank(13);
    if (Is("2C2D", "# OF C")) {
        At("StepAnswerTwoClubs", 3);
        Alert(128);
        S.Controls = v;
        switch (v) {
        case 0: S.MinPoints = 0; break;
        case 1:
            S.Kings = 1;
            S.MinPoints = 3;
            break;
        case 2: S.MinPoints = 4; break;
        case 3:
            // 2NT shows the three controls as three kings (9 points), the other bid as an ace and
            // a king (7 points).
            if (call == MakeBid(2, 4)) {
                S.Kings = 3;
                S.Aces = 0;
            } else {
                S.Aces = 1;
                S.Kings = 1;
            }
            S.MinPoints = 4 * S.Aces + 3 * S.Kings;
            break;
        case 4:
            S.Kings = 3;
            S.Aces = 0;
            S.MinPoints = 9;
            break;
        default:
            S.Aces = aces;
            S.Kings = v - 2 * aces;
            break;
        }
        // An ace counts 2 and a king 1. A hand without either shares the step for one control,
        // hence the second test.
        const int held = 2 * aces + kings;
        if (held == v || (held == 0 && v == 1))
            Score(100);
        else
            Veto();
    } else {
        At("StepAnswerTwoClubs", 3);
        Alert(139);
        S.Aces = v;
        S.MinPoints = 4 * v;
        if (aces == v)
            Score(100);
        else
            Veto();
    }
    At("StepAnswerTwoClubs", 4);
    // -1 means not shown, so it is raised to 0 here to keep it from lowering the minimum.
    S.MinPoints = 4 * std::max(S.Aces, 0) + 3 * std::max(S.Kings, 0);
    Meaning(154);
    if (S.Aces > 4) {
        // Past the last step: a natural answer.
        At("StepAnswerTwoClubs", 5);
        S.Aces = 0;
        Alert(0);
        // A natural answer at this height denies an ace, since a hand with one had a step to show
        // it. The veto comes after AnswerStrongTwoClubs has scored the call.
        const bool none = aces == 0;
        AnswerStrongTwoClubs();
        if (!none) Veto();
        return;
    }
    if (S.Controls > 5) {
        At("StepAnswerTwoClubs", 5);
        S.Controls = -1;
        AnswerStrongTwoClubs();
        return;
    }
    // An ace and a king also add up to three and pass the count test above, but that holding
    // belongs to 2S.
    if (call == MakeBid(2, 4) && S.Controls == 3 && aces > 0) {
        At("StepAnswerTwoClubs", 6);
        Veto();
    }
    // Doubling a suit contract above 4H stops being a step: the ace count is withdrawn, and 200
    // outranks the 100 of a matching step.
    if (call == 1 && deal.LastContract > MakeBid(4, 2) && IsSuit(deal.LastStrain)) {
        At("StepAnswerTwoClubs", 6);
        Meaning(152);
        S.Control[deal.LastStrain] = std::max(2, S.Control[deal.LastStrain]);
        Alert(0);
        S.Aces = -1;
        Score(200);
    }
}

void Bidder::RebidAfterTwoClubs() {
    THands& me = Me();
    TShownRanges& S = ShownBlock;
    const int call = deal.CandidateCall;
    if (call < 3) return;
    const int level = deal.CandidateLevel;
    const int strain = deal.CandidateStrain;
    if (strain == 4) {
        At("RebidAfterTwoClubs", 1);
        Score(50);
        OpponentSuitsStopped();
        if (level == 2) {
            Meaning(43);
            SetBalancedRanges();
            S.MaxPoints = 24;
        } else if (level == 3) {
            Meaning(OwnLastMeaning == 165 ? 43 : 117);
            ShowStoppersWherePartnerHasNone();
            // Without a jump this gives 23 to 25, with a single jump 25 to 27. The 27 is only
            // provisional, as the next line derives the maximum from the minimum.
            SetPointRange(2 * JumpLevel + 23, 27);
            S.MaxPoints = S.MinPoints + 2;
            SetBalancedRanges();
        } else if (level == 4 && PartnerMin == 0) {
            Meaning(43);
            SetBalancedRanges();
            S.MinPoints = 28;
        } else if (level == 4 && !(deal.RhoPassed && deal.LastStrain == 4)) {
            ScoreAceAsk();
            if (IsSuit(PartnerSuit) && Len(PartnerSuit) < 3)
                Veto();
            else if (JumpLevel == 0 && me.LongestLength() <= 5)
                CallScore += 80;
        } else {
            PlaceContract();
            Meaning(116);
            SetBalancedRanges();
        }
        return;
    }
    const int len = Len(strain);
    if (OwnLastMeaning == 162 || OwnLastMeaning == 163) {
        At("RebidAfterTwoClubs", 2);
        if (strain == PartnerSuit) {
            Meaning(68);
            SetMinLen(strain, 3);
            if (JumpLevel == 0) Score(50);
            return;
        }
        Meaning(156);
        const TSuitData& sd = me.Suits[strain];
        // With three-card support, a thin suit of five or fewer drops to 1. Even with the 10 added
        // for a major it stays below the 50 of a simple raise.
        if (IsSuit(PartnerSuit) && Len(PartnerSuit) >= 3 && len < 6 && sd.HonourCount() < 2.0)
            Score(1);
        else
            Score(10 * len);
        SetMinLen(strain, 5);
        if (IsMajor(strain)) {
            if (len < 5)
                CheckMinimumSuitBid();
            else
                CallScore += 10;
        }
        if (JumpLevel == 0) {
            // The bid promises five cards, so a four-card suit is recorded as overstated. The
            // score falls with each step: one step above the last contract gives 4, two steps 3.
            if (me.ShapeCode == 4441 && len == 4) {
                Score(deal.LastContract - call + 5);
                S.OverstatedSuit = static_cast<std::uint8_t>(strain);
            }
        } else if (JumpLevel == 1) {
            SetMinLen(strain, 6);
            Meaning(157);
            if (!(sd.HonourCount() >= 3.0 && sd.HCP() >= 6)) Score(1);
        } else {
            Veto();
        }
        return;
    }
    if (OwnLastMeaning == 165) {
        At("RebidAfterTwoClubs", 3);
        if (strain == Me().Shown.FirstSuit) {
            if (JumpLevel > 0) {
                if (level < GameLevels[strain]) Meaning(156);
                S.MinPoints = IsMajor(strain) ? 25 : 28;
                if (JumpLevel == 1)
                    Score(20);
                else
                    Veto();
            } else {
                Meaning(97);
            }
            SetMinLen(strain, 6);
        } else {
            Meaning(156);
            SetMinLen(strain, 4);
            // Strength counts double, and each step of bidding space costs a point: four cards
            // with 5 points, one step up, score 10 + 40 - 1 = 49.
            if (JumpLevel == 0)
                Score(2 * HcpIn(strain) + 10 * len - call + deal.LastContract);
            else
                Veto();
        }
    }
}

void Bidder::ResponderAfterTwoClubsRebid() {
    TShownRanges& S = ShownBlock;
    const int call = deal.CandidateCall;
    if (call < 3) return;
    const int strain = deal.CandidateStrain;
    if (call == MakeBid(2, 4)) {
        At("ResponderAfterTwoClubsRebid", 1);
        Meaning(154);
        if (deal.RhoPassed)
            S.MaxPoints = 6;
        else
            SetPointRange(5, 8);
        OpponentSuitsStopped();
        return;
    }
    if (call == MakeBid(3, 4)) {
        At("ResponderAfterTwoClubsRebid", 1);
        Meaning(116);
        SetPointRange(8, 10);
        SetBalancedRanges();
        return;
    }
    if (!IsSuit(strain) || JumpLevel > 0) return;
    At("ResponderAfterTwoClubsRebid", 2);
    if (strain == PartnerSuit) {
        Meaning(68);
        SetMinLen(strain, 3);
        S.MinPoints = 7;
        Score(10);
        return;
    }
    Meaning(108);
    S.MinPoints = 7;
    SetMinLen(strain, 4);
    const int hcp = Me().HCP, len = Len(strain);
    // A four-card suit needs 11 points, a longer one 7. With 9 points, four hearts are vetoed and
    // five score 5, still below the 10 of a raise.
    if ((hcp < 11 && len == 4) || hcp < 7)
        Veto();
    else
        Score(len);
}

} // namespace tw::bidding
