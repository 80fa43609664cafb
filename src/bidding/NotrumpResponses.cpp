// Responses to partner's notrump opening (and to a natural notrump overcall):
// Stayman in its forms, Jacoby, Texas and four-way transfers, minor-suit
// Stayman, the 2NT puppet to three clubs, natural raises, and the responses
// when the opponents have come in (Lebensohl or natural bids).
#include <algorithm>

#include "bidding/Bidder.h"
#include "bidding/Contracts.h"
#include "deal/Codes.h"
#include "deal/DealState.h"
#include "deal/Hands.h"

namespace tw::bidding {

using namespace contracts;

namespace {

// The pick-list value of "1N2N" that makes 2NT a relay to three clubs:
// "-> 3" and the club symbol.
const std::string TwoNotrumpToClubs = "-> 3\xC0";

} // namespace

// Tells whether the conventional responses still apply. After partner's meaning 67 the card
// setting alone decides. Otherwise partner must have just bid one or two notrump, and when that
// was doubled the "SYON" choice is weighed against the kind of double.
bool Bidder::NTSystemOn() {
    if (PartnerMeaning == 67) return On("ASG");
    if (PartnerLastCall != OneNotrump && PartnerLastCall != TwoNotrump) return false;
    if (deal.DoubledState == 0) return true;
    if (Is("SYON", "ALL DO")) return true;
    // A penalty double of our notrump is recorded as meaning 49 by the
    // notrump defences and as 29 by the general double; an artificial double
    // (one suit, two suits) carries the defence's own meaning.
    const bool penalty = deal.TheirMeanings.Contains(29) || deal.TheirMeanings.Contains(49);
    if (Is("SYON", "PENALT")) return penalty;
    if (Is("SYON", "ARTIFI")) return !penalty;
    return false;
}

// At the two level each transfer has its own setting, diamonds to hearts and hearts to spades. At
// the three level one setting covers both and the strain is not checked, so the caller must
// restrict it to diamonds or hearts.
bool Bidder::TransfersOn() {
    const int level = deal.CandidateLevel;
    const int strain = deal.CandidateStrain;
    bool on = false;
    if (level == 2)
        on = (strain == 1 && On("JACH")) || (strain == 2 && On("JACS"));
    else if (level == 3)
        on = On("JAC2");
    return on && NTSystemOn();
}

bool Bidder::TexasOn() {
    const int call = deal.CandidateCall;
    if (call != MakeBid(4, 1) && call != FourHearts) return false;
    const bool card = (On("TeX1") && PartnerLastCall == OneNotrump) ||
                      (On("Tex2") && PartnerLastCall == TwoNotrump);
    // Without a double the card alone is enough, and NTSystemOn is asked only once the notrump has
    // been doubled.
    return card && (deal.DoubledState == 0 || NTSystemOn());
}

bool Bidder::ThreeSuitedShape() {
    const int shape = Me().ShapeCode;
    // Nine cards in the majors means five in one and four in the other, and such a hand does not
    // count as three-suited here.
    return (shape == 4441 || shape == 5440) && Len(2) + Len(3) != 9;
}

// The length must match exactly: a five-card major does not answer a question about four.
bool Bidder::HoldsUnbidMajorOfLength(int n) {
    return (Len(2) == n && !deal.OpponentsShowedSuit(2)) ||
           (Len(3) == n && !deal.OpponentsShowedSuit(3));
}

// The weaker the honours, the more the lower cards matter: below 4 points fails, 4 needs rank 11
// or 10, 5 needs rank 10, and 6 or more passes as it is.
bool Bidder::SlamTrySuitQuality(int suit) {
    const TSuitData& sd = Me().Suits[CheckedSuit(suit)];
    const int hcp = sd.HCP();
    if (hcp < 4) return false;
    if (hcp == 4) return sd.HasRank(11) || sd.HasRank(10);
    if (hcp == 5) return sd.HasRank(10);
    return true;
}

// Sorts the candidate in a fixed order: first the auctions where the opponents have put our system
// off, then notrump raises, four-level bids, answers to a Precision notrump, bids without a jump,
// and last the jumps. Each group returns, so a later one can rely on the earlier ones not
// applying.
void Bidder::RespondToNTOpening() {
    TShownRanges& S = ShownBlock;
    const int call = deal.CandidateCall;
    const int level = deal.CandidateLevel;
    const int strain = deal.CandidateStrain;
    if (call < 3) return;
    // Must be set before any branch runs: the Texas and Jacoby bids below show length in this
    // suit, not in the one named.
    TransferSuit = StrainAbove(strain);
    const bool systemOff =
        !(deal.DeclarerSeat == deal.PartnerSeat && (deal.DoubledState != 1 || NTSystemOn()));

    // Lebensohl needs a real suit on the right to compete against. Four-level bids go to the
    // general rater, and higher ones are left without a rating.
    if (systemOff && LebensohlOn() && IsSuit(RhoSuit)) {
        At("RespondToNTOpening", 2);
        if (level <= 3)
            Lebensohl();
        else if (level == 4)
            NewSuitOrRaise();
        return;
    }
    if (strain == 4) {
        At("RespondToNTOpening", 3);
        NTRaiseResponse();
        return;
    }
    const int len = Len(strain);
    if (systemOff) {
        At("RespondToNTOpening", 4);
        if (level == BidLevel(PartnerLastCall)) {
            CompetitiveSuitBid();
            S.MinPoints = 5;
        } else if (deal.RhoPassed || JumpLevel != 1) {
            ConstructiveSuitBid();
            SetMinLen(strain, std::max(MinLen(strain), 5));
            // The limits are combined totals less partner's minimum. Opposite 15, a two-level bid
            // shows 7 to 9 and a three-level bid 10 or more.
            if (level == 2)
                Points(22 - PartnerMin, 24 - PartnerMin);
            else if (level == 3)
                Points(25 - PartnerMin, 40);
            Score(10 * len);
        } else {
            // A single jump over interference is natural and strong enough for game.
            Meaning(95);
            SetMinLen(strain, 5);
            S.MinPoints = deal.GameNeed;
            Score(len + 10);
        }
        return;
    }

    if (level == 4) {
        if (call == MakeBid(4, 0) && On("Gerb")) {
            At("RespondToNTOpening", 5);
            Meaning(5);
            // Aims at 33 combined points, the usual measure for a small slam: opposite 15 we need
            // 18.
            S.MinPoints = 33 - PartnerMin;
            SetBalancedRanges();
            S.FocusSuit = 4;
            Score(100);
        } else if (TexasOn()) {
            At("RespondToNTOpening", 5);
            Meaning(114);
            Alert(13);
            SetMinLen(TransferSuit, 6);
            Points(deal.GameNeed, SlamNeed - 1);
            // With five cards in both majors the transfer loses much of its lead, since it would
            // hide the second suit.
            Score(Len(2) >= 5 && Len(3) >= 5 ? 115 : 225);
        } else {
            At("RespondToNTOpening", 5);
            Meaning(89);
            SetMinLen(strain, 6);
            Points(deal.GameNeed, SlamTryNeed - 1);
            // To play in a major; a minor at the four level gets -100.
            Score(IsMajor(strain) ? 70 : -100);
        }
        return;
    }

    if (PartnerHand().MeaningsShown.Contains(122)) {
        At("RespondToNTOpening", 6);
        RespondToPrecisionNT();
        return;
    }
    // No jump means the cheapest level, which is two over one notrump and three over two notrump.
    // The same method serves both.
    if (JumpLevel == 0) {
        At("RespondToNTOpening", 6);
        TwoLevelNTResponse();
        return;
    }
    At("RespondToNTOpening", 6);
    Meaning(95);
    // Where the major has a transfer, a five-card suit goes through it, so the direct jump
    // promises six. Minors need six in any case.
    const bool sixNeeded =
        strain <= 1 || (strain == 2 && On("JACH")) || (strain == 3 && On("JACS"));
    SetMinLen(strain, sixNeeded ? 6 : 5);
    if (level != 3) {
        SetMinPointsForLevel(level);
        S.MaxPoints = S.MinPoints + 3;
        return;
    }
    // Builds the card entry for the jump, so hearts at the three level reads "1N3H".
    const std::string key = std::string("1N3") + "CDHS"[strain];
    if (Is(key, "INVI")) {
        Points(InviteNeed, deal.GameNeed - 1);
        Alert(12);
        const int tops = Me().Suits[strain].TopHonourCount();
        // An invitation asks partner to run the suit, so it needs two top honours, or one with
        // seven cards.
        Score(tops >= 2 || (len >= 7 && tops == 1) ? 10 : -1);
    } else if (Is(key, "WEAK")) {
        S.MaxPoints = InviteNeed - 1;
        SetMinLen(strain, 7);
        Alert(30);
    } else if (Is(key, "SPLI")) {
        // The same meaning that NewSuitOrRaise looks for when it rates the next bid after a
        // splinter.
        Meaning(83);
        Alert(51);
        SetSuitRange(strain, 0, 1);
        S.MinPoints = deal.GameNeed;
    } else {
        S.MinPoints = deal.GameNeed;
        // With transfers in use a five-card suit has another route, so this forcing jump promises
        // six cards.
        if (JacobyTransfersOn())
            SetMinLen(strain, 6);
        else
            Score(len + 55);
    }
}

// Tries the conventions in turn, Stayman, transfers, the game-forcing two diamonds and then the
// spade bids, and treats the call as a natural competitive bid if none claims it.
void Bidder::TwoLevelNTResponse() {
    THands& me = Me();
    TShownRanges& S = ShownBlock;
    const int call = deal.CandidateCall;
    const int level = deal.CandidateLevel;
    const int strain = deal.CandidateStrain;
    const int tp = me.TotalPoints();
    const int hearts = Len(2), spades = Len(3);

    // One setting covers Stayman at both levels, while the two puppet settings apply to two clubs
    // and three clubs separately.
    if (strain == 0 &&
        (On("Stay") || (call == TwoClubs && On("Pup1")) || (call == ThreeClubs && On("Pup2")))) {
        Meaning(158);
        if (PartnerMeaning == 67) Alert(50);
        if (me.LongestSuit() <= 1 && tp >= SlamTryNeed && WeakNoTrump() &&
            deal.LastContract == OneNotrump && me.LongestLength() >= 6) {
            // A strong hand with a long minor starts with Stayman.
            At("TwoLevelNTResponse", 1);
            Alert(41);
            Score(250);
            return;
        }
        At("TwoLevelNTResponse", 2);
        const bool inviteOnly = tp == InviteNeed || tp == InviteNeed + 1;
        if (level == 3 && hearts < 4 && spades < 4) {
            Reject();
        } else if (!JacobyTransfersOn() && inviteOnly && HoldsUnbidMajorOfLength(5)) {
            // Without transfers, an invitational hand with a five-card major has to start with
            // Stayman, so this outranks the usual four-card case.
            Score(200);
        } else if (HoldsUnbidMajorOfLength(4)) {
            Score(100);
        } else if (PartnerMin >= 14 || deal.OpenerSeat != deal.PartnerSeat || tp >= 7) {
            const bool noFiveCardMajor = hearts < 5 && spades < 5;
            // Without a four-card major, Stayman serves only to invite: the points and partner's
            // minimum must add up to 23 or 24. Opposite 15 that means 8 or 9, and anything else
            // gets -100.
            if (JacobyTransfersOn() || noFiveCardMajor || !inviteOnly)
                Score(tp + PartnerMin < 23 || tp + PartnerMin > 24 ? -100 : 10);
            else
                Score(10);
        } else if ((spades >= 3 && hearts >= 3 && Len(1) >= 5) || (hearts >= 4 && spades >= 4)) {
            // A weak hand opposite a weak notrump: Stayman to escape.
            Score(9);
        } else {
            Reject();
        }
        At("TwoLevelNTResponse", 3);
        if (PartnerMin > 13 && Len(0) >= 2 && tp < InviteNeed) Reject();
        if (level == 3) S.MinPoints = deal.GameNeed;
        if (tp < InviteNeed - 1 && PartnerMax < 16) {
            const int majors = hearts + spades;
            // A weak hand needs somewhere to land after any answer: eight cards in the majors, or
            // seven together with at least five diamonds.
            if (!(majors > 6 && (majors != 7 || Len(1) > 4))) Reject();
        }
        if (call == TwoClubs && Is("1N2N", TwoNotrumpToClubs)) {
            At("TwoLevelNTResponse", 4);
            // When two notrump is the relay to clubs, Stayman is scored afresh. The old score is
            // kept first, because it is the only trace of the weak escape found above.
            const int before = CallScore;
            Reject();
            if (PairMinPoints <= 25 || hearts == 4 || spades == 4) {
                if (hearts >= 5 && spades >= 5 && tp < InviteNeed)
                    Score(120);
                else if (WeakNoTrump() && PairMinPoints < 24 && hearts >= 4 && spades >= 4)
                    Score(150);
                else if (PairMinPoints >= 23 || before == 9)
                    Score(me.NoShortSuit ? 100 : tp < InviteNeed ? -100 : 1);
            }
        }
        if (On("CART")) S.MaxPoints = deal.GameNeed - 1;
        return;
    }

    if ((strain == 1 || strain == 2) && TransfersOn()) {
        At("TwoLevelNTResponse", 5);
        const int T = TransferSuit;
        Meaning(12);
        Alert(7);
        SetMinLen(T, 5);
        Score(100);
        if (On("Bela") && PartnerLastCall == OneNotrump) {
            // A transfer with four cards: an invitation with a second suit.
            SetMinLen(T, 4);
            // With exactly four cards the transfer is an invitation, so hands below that strength
            // or exactly at game are rejected. The rest need a 5-4 or 6-4 shape: dividing 5431 by
            // 100 leaves 54.
            if (Len(T) <= 4) {
                const int shape = me.ShapeCode / 100;
                if (tp < InviteNeed || tp == deal.GameNeed)
                    Reject();
                else
                    Score(shape == 54 || shape == 64 ? 125 : -100);
            }
        }
        if (On("WALS") && call == TwoDiamonds) {
            // Walsh: 2D is a relay, or a slam try in a long minor.
            SetMinLen(T, 0);
            if (!(me.LongestSuit() == 2 && hearts >= 5)) {
                const bool slamTry = tp >= SlamTryNeed && me.LongestLength() >= 6 &&
                                     SlamTrySuitQuality(me.LongestSuit());
                Score(slamTry ? 200 : -100);
            }
        }
        if (deal.OpponentsShowedSuit(me.LongestSuit())) Reject();
        return;
    }

    if (strain == 1 && On("Cart")) {
        // Two-way Stayman: 2D is the game-forcing Stayman.
        At("TwoLevelNTResponse", 6);
        Meaning(158);
        Score(hearts >= 4 || spades >= 4 ? 100 : -100);
        Points(deal.GameNeed, 40);
        S.GameForcing = true;
        Alert(11);
        return;
    }

    if (strain == 3) {
        if (Is("1N2S", "MINOR ")) {
            At("TwoLevelNTResponse", 7);
            MinorSuitStayman();
            return;
        }
        if (Is("1N2S", "4-WAY ") && NTSystemOn()) {
            At("TwoLevelNTResponse", 7);
            MinorTransferTwoNT();
            return;
        }
    }
    At("TwoLevelNTResponse", 8);
    CompetitiveSuitBid();
}

// Tests the hand types in order, so a weak hand with six diamonds is accepted before clubs are
// looked at. After that, fewer than four clubs is rejected, and 5-4 in the minors needs slam
// hopes, a double or our weak notrump.
void Bidder::MinorSuitStayman() {
    THands& me = Me();
    Meaning(21);
    Alert(10);
    SetMinLen(1, 4);
    const int clubs = Len(0), diamonds = Len(1);
    // With at most 22 points together this is an escape to diamonds. The flat 6322 shape with at
    // least 20 points drops to 1, as notrump may do as well.
    if (diamonds >= 6 && PairMaxPoints <= 22)
        Score(me.ShapeCode == 6322 && PairMinPoints >= 20 ? 1 : 200);
    else if (clubs >= 5 && diamonds >= 5)
        Score(100);
    else if (clubs < 4)
        Reject();
    else if (clubs + diamonds >= 9 &&
             (PairMaxPoints > 30 || deal.DoubledState == 1 || WeakNoTrump()))
        Score(200);
    else
        Reject();
}

void Bidder::MinorTransferTwoNT() {
    TShownRanges& S = ShownBlock;
    const int tp = Me().TotalPoints();
    Meaning(13);
    Alert(134);
    // Equal length goes to clubs.
    const int minor = Len(1) > Len(0) ? 1 : 0;
    S.AgreedStrain = static_cast<std::uint8_t>(minor);
    // Nothing has set the shown length of the minor yet, so the weak
    // sign-off branch stays as the rule has it and only the strong one is
    // reached.
    if (MinLen(minor) > 5 && tp < InviteNeed - 1)
        Score(50);
    else
        Score(tp < SlamTryNeed ? -100 : 50);
}

// Two notrump is first tested as a relay to clubs and then as a minor transfer. Only if neither
// convention is in use does it become the natural raise at the end.
void Bidder::NTRaiseResponse() {
    THands& me = Me();
    TShownRanges& S = ShownBlock;
    const int call = deal.CandidateCall;
    const int level = deal.CandidateLevel;
    const int tp = me.TotalPoints();
    if (level >= 4) {
        At("NTRaiseResponse", 1);
        PlaceContract();
        return;
    }
    if (call == TwoNotrump && Is("1N2N", TwoNotrumpToClubs) && OwnLastMeaning != 122) {
        At("NTRaiseResponse", 2);
        Meaning(19);
        Alert(35);
        // The relay covers two very different hands: a three-suited one that may reach 27 points
        // together, and a limited one with six or more clubs.
        if (PairMaxPoints >= 27 && ThreeSuitedShape()) {
            Score(10);
        } else if ((deal.DoubledState != 1 || !On("XX2C")) && Len(0) >= 6 && PairMaxPoints <= 25 &&
                   (WeakNoTrump() || (tp >= InviteNeed - 2 && tp <= InviteNeed - 1))) {
            Score(10);
        } else {
            Reject();
        }
        return;
    }
    if (call == TwoNotrump && Is("1N2S", "4-WAY ") && NTSystemOn()) {
        At("NTRaiseResponse", 3);
        MinorTransferTwoNT();
        return;
    }
    At("NTRaiseResponse", 4);
    Meaning(116);
    SetSuitRange(0, 1, 6);
    SetSuitRange(1, 1, 6);
    const bool partnerBidNotrump = Intersects(PartnerHand().MeaningsShown, NotrumpCallMeanings);
    for (int s = 2; s <= 3; ++s) {
        // Raising notrump denies five cards in a major the opponents have not bid. In their major,
        // a stopper is shown if partner has shown neither one nor a notrump call.
        if (!deal.OpponentsShowedSuit(s))
            SetSuitRange(s, 1, 4);
        else if (PartnerShown.Stopper[s] <= 0 && !partnerBidNotrump)
            S.Stopper[s] = 1;
    }
    Score(HasSingleton() ? 0 : 1);
    if (level == 2)
        Points(InviteNeed, InviteNeed + 1);
    else if (level == 3)
        Points(deal.GameNeed - 1, InviteNeed + 6);
    if (PartnerMin < 14) S.MinPoints -= 1;
    if (IsBid(Me().RhoLastCall)) OpponentSuitsStopped();
}

void Bidder::RespondToPrecisionNT() {
    TShownRanges& S = ShownBlock;
    const int call = deal.CandidateCall;
    const int strain = deal.CandidateStrain;
    if (call == TwoClubs) {
        At("RespondToPrecisionNT", 1);
        Meaning(158);
        // The answer leads to 24 points together: opposite 13 we need 11.
        S.MinPoints = 24 - PartnerMin;
        Score(Len(2) == 4 || Len(3) == 4 ? 10 : -100);
    } else if (strain == 4) {
        At("RespondToPrecisionNT", 2);
        NTRaiseResponse();
        // Runs after the general raise so that these tighter balanced lengths have the last word.
        for (int s = 0; s < 4; ++s)
            SetSuitRange(s, 2, 4);
    } else if (call <= ThreeClubs) {
        At("RespondToPrecisionNT", 3);
        Meaning(95);
        SetMinLen(strain, 5);
        // A sign-off: the pair stays at 23 points or fewer by partner's minimum, so 10 is the most
        // opposite 13. Suit bids above three clubs get no rating here.
        S.MaxPoints = 23 - PartnerMin;
        Score(150);
    }
}

} // namespace tw::bidding
