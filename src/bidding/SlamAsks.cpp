// Ace, king and queen asks and their answers: the step answers to Blackwood,
// Gerber and their key-card forms (also over interference, by DOPI or DEPO),
// the king and trump-queen asks, the strong cue bid asking for controls, the
// grand slam force, and the asker's continuation after the answer.
#include <algorithm>
#include <cmath>

#include "bidding/Bidder.h"
#include "deal/Codes.h"
#include "deal/DealState.h"
#include "deal/Hands.h"
#include "deal/LogicError.h"

namespace tw::bidding {

namespace {

// The ltc bound for a grand or small slam over partner's shown losers, or
// over his points when he has shown none.
double LoserBoundByPoints(double base, double partnerLosers, int partnerMin) {
    // Partner's losers count as shown when they are under 12; otherwise they are estimated from
    // his points and rounded to tenths. With base 12.5 and a partner minimum of 13, 13 / 3 + 3
    // rounds to 7.3, so the bound is 5.2.
    if (partnerLosers < 12.0) return base - partnerLosers;
    return base - std::nearbyint((partnerMin / 3.0 + 3.0) * 10.0) * 0.1;
}

} // namespace

// Rates the candidate by the meaning of partner's last call. Asks (5 to 8) go to an answering
// method; the answers, 9 to a queen ask and 10 to an ace or king step ask, both return to the
// asker. A meaning with no case here leaves the candidate unrated.
void Bidder::SlamDispatch() {
    switch (PartnerMeaning) {
    case 5: AnswerAceAsk(); break;
    case 6: AnswerKingAsk(); break;
    case 7: AnswerStrongCue(); break;
    case 8: AnswerQueenAsk(); break;
    case 9:
    case 10: ContinueAfterAnswer(); break;
    case 163: StepAnswerTwoClubs(); break;
    default: break;
    }
}

// False also when no suit is in focus, so a step that shows the queen cannot then match.
bool Bidder::HoldsAskedQueen() {
    const int F = ShownBlock.FocusSuit;
    return IsSuit(F) && Me().Suits[F].HasRank(12);
}

// Tests one candidate against the hand: the step checker says what the call would show, and only a
// call that matches the holding scores 200. Calls are numbered with doubles below 2, pass as 2 and
// bids from 3, so after a pass by the right-hand opponent only bids can answer.
void Bidder::AnswerAceAsk() {
    const int call = deal.CandidateCall;
    if (deal.RhoPassed && call < 3) return;
    At("AnswerAceAsk", 2);
    Meaning(10);
    // The level of the ask tells its kind: at four it asks for aces, otherwise for kings.
    const bool aceAsk = BidLevel(PartnerLastCall) == 4;
    const int rank = aceAsk ? 14 : 13;
    const bool fromAsk = deal.RhoPassed || deal.DoubledState == 1;
    // Steps run from the ask when it was passed or doubled, but from the opponent's bid when he
    // overcalled. Over 4NT and a 5C overcall the first step is 5D.
    AnswerStep = CallDistance(fromAsk ? PartnerLastCall : Me().RhoLastCall, call);
    int shown = -1;
    const bool match =
        KeyCardAskOn() ? CheckKeyCardStep(rank, shown) : CheckBlackwoodStep(rank, shown);
    if (match) {
        At("AnswerAceAsk", 4);
        Score(200);
    }
    // The ranges are filled in for a candidate that does not match as well, since they record what
    // the call shows and not what the hand holds. A count of -1 means that the call shows none.
    TShownRanges& S = ShownBlock;
    if (aceAsk)
        S.Aces = shown;
    else
        S.Kings = shown;
    // Points implied by the honours shown, where TrumpQueen 0 means held, 1 denied and 2 not told.
    // Two aces with the trump queen give 8 + 2 = 10. The max with 0 keeps an unknown count of -1
    // from lowering the sum.
    const int value =
        4 * std::max(S.Aces, 0) + 3 * std::max(S.Kings, 0) + (S.TrumpQueen == 0 ? 2 : 0);
    S.MinPoints = std::max(S.MinPoints, value);
}

bool Bidder::CheckBlackwoodStep(int rank, int& shown) {
    const int held = KeyCardCount(rank);
    const int call = deal.CandidateCall;
    const bool interference = !deal.RhoPassed;
    // Interference with neither convention in use is still answered by the plain steps.
    if (!interference || (!On("DOPI") && !On("DEPO"))) {
        // The first four steps show none to three; the first also shows
        // four, so a hand with all four answers there and nowhere higher.
        shown = AnswerStep >= 1 && AnswerStep <= 4 ? AnswerStep - 1 : -1;
        if (held == 4 && shown == 0) shown = 4;
    } else if (On("DEPO")) {
        if (call < 2)
            shown = 1;
        else if (call == 2)
            shown = 0;
        else {
            Undefined();
            shown = 2;
        }
        if (held > shown + 1) return false;
    } else {
        // DOPI: a double shows none, a pass one, and the first bid step two. The count is capped
        // at four, so the third step and those above it all show four.
        if (call < 2)
            shown = 0;
        else if (call == 2)
            shown = 1;
        else
            shown = std::min(AnswerStep + 1, 4);
    }
    return held == shown;
}

// Finds what the candidate shows in key cards and, for an ace ask, in the trump queen, then
// requires both to fit the hand. It writes TrumpQueen even when it returns false. The count comes
// from KeyCardCount, which moves the trump king from the kings to the aces.
bool Bidder::CheckKeyCardStep(int rank, int& shown) {
    const int held = KeyCardCount(rank);
    const int call = deal.CandidateCall;
    const bool aceAsk = rank == 14;
    const bool interference = !deal.RhoPassed;
    TShownRanges& S = ShownBlock;
    if (aceAsk) S.TrumpQueen = 2;
    if (!interference) {
        // RKC1 swaps the first two steps: with it they show one or four, then none or three;
        // without it, none or three come first. A hand with three key cards and no RKC1 matches
        // step one, as 0 + 3.
        const bool rkc1 = On("RKC1");
        switch (AnswerStep) {
        case 1: shown = rkc1 ? 1 : 0; break;
        case 2: shown = rkc1 ? 0 : 1; break;
        case 3:
            shown = 2;
            if (aceAsk) S.TrumpQueen = 1;
            break;
        case 4:
            // The fourth step tells the trump queen, which a king ask does
            // not ask about: two kings answer on the third step alone.
            shown = aceAsk ? 2 : -1;
            if (aceAsk) S.TrumpQueen = 0;
            break;
        // No hand holds -1 cards, so a step without a meaning fails the comparison at the end.
        default: shown = -1; break;
        }
        // The first two steps also stand for three and four key cards.
        if (held > 2 && shown >= 0 && shown < 2) shown += 3;
    } else if (On("DEPO")) {
        // DEPO tells only odd or even: a double shows an even count, a pass an odd one. When the
        // parity fits, the actual count is recorded, so a hand with three passes and shows three.
        // Bids show nothing and cannot match.
        shown = call < 2 ? 0 : call == 2 ? 1 : -1;
        if (shown >= 0 && held % 2 == shown % 2) shown = held;
    } else {
        // DOPI with key cards: a double shows none or three, a pass one or four, and a bid two. Of
        // the bids, the first step denies the trump queen, the second shows it, and higher steps
        // are ruled out.
        shown = call < 2 ? 0 : call == 2 ? 1 : 2;
        if (held >= 3 && shown <= 1) shown += 3;
        if (call >= 3) {
            if (AnswerStep == 1) {
                if (aceAsk) S.TrumpQueen = 1;
            } else if (AnswerStep == 2) {
                if (aceAsk) S.TrumpQueen = 0;
            } else {
                shown = -1;
            }
        }
    }
    if (held != shown) return false;
    // The queen must agree with the step as well as the count, or a hand with two key cards would
    // match both of the steps that show two. With TrumpQueen at 2 neither test applies.
    if (aceAsk && S.TrumpQueen == 0 && !HoldsAskedQueen()) return false;
    if (aceAsk && S.TrumpQueen == 1 && HoldsAskedQueen()) return false;
    return true;
}

// Partner's suit bid asks for the king of that suit, and the answer is given in the agreed strain:
// seven with the king, six without it. Other levels of that strain are vetoed; calls outside it
// are left unrated.
void Bidder::AnswerKingAsk() {
    const int A = ShownBlock.AgreedStrain;
    if (deal.CandidateCall < 3 || deal.CandidateStrain != A) return;
    At("AnswerKingAsk", 1);
    Meaning(89);
    const int asked = PartnerLastStrain;
    const bool king = IsSuit(asked) && Me().Suits[asked].HasRank(13);
    const int level = deal.CandidateLevel;
    if (IsSuit(asked) && ((level == 7 && king) || (level == 6 && !king)))
        Score(100);
    else
        Veto();
}

// Two of the ace, king and queen of trumps bid seven, fewer bid six. King and queen are enough for
// seven, a lone ace is not. Levels other than six and seven get no score.
void Bidder::AnswerGrandSlamForce() {
    const int A = ShownBlock.AgreedStrain;
    if (deal.CandidateCall < 3 || deal.CandidateStrain != A || !IsSuit(A)) return;
    At("AnswerGrandSlamForce", 1);
    Meaning(89);
    const TSuitData& trumps = Me().Suits[A];
    const int tops =
        (trumps.HasRank(14) ? 1 : 0) + (trumps.HasRank(13) ? 1 : 0) + (trumps.HasRank(12) ? 1 : 0);
    const int level = deal.CandidateLevel;
    if ((level == 7 && tops >= 2) || (level == 6 && tops < 2)) Score(100);
}

void Bidder::AnswerStrongCue() {
    const int call = deal.CandidateCall;
    if (deal.RhoPassed && call < 3) return;
    At("AnswerStrongCue", 2);
    Meaning(136);
    const int rhoCall = Me().RhoLastCall;
    // Steps are counted from the opponent's bid when he made one above 1C, otherwise from the cue
    // bid itself.
    const int base = IsBid(rhoCall) && rhoCall > MakeBid(1, 0) ? rhoCall : PartnerLastCall;
    const int steps = CallDistance(base, call);
    int shown;
    const bool interference = !deal.RhoPassed;
    if (interference && On("DOPI"))
        shown = call == 2 ? 1 : call < 2 ? 0 : steps + 1;
    else if (interference && On("DEPO"))
        shown = call == 2 ? 0 : call < 2 ? 1 : steps + 1;
    else
        shown = steps - 1;
    ShownBlock.Controls = shown;
    // Only an overstatement is vetoed. The score depends on the controls held and not on those
    // shown: a hand with three vetoes a call showing four, and rates each call showing three or
    // fewer at 300.
    const int held = Me().Controls();
    if (held < shown)
        Veto();
    else
        Score(100 * held);
}

// Two calls answer: the first and second steps, or double and pass over interference. DOPI
// reverses them: with it the second step or pass shows the queen and the first step or double
// denies it; without it the first step or double shows it.
void Bidder::AnswerQueenAsk() {
    const int call = deal.CandidateCall;
    const bool interference = !deal.RhoPassed;
    const int step = CallDistance(PartnerLastCall, call);
    TShownRanges& S = ShownBlock;
    const bool dopi = On("DOPI");
    if ((!interference && step == 2) || (interference && call == 2)) {
        At("AnswerQueenAsk", 1);
        Meaning(9);
        Alert(45);
        S.TrumpQueen = dopi ? 0 : 1;
    } else if ((!interference && step == 1) || (interference && call == 1)) {
        At("AnswerQueenAsk", 2);
        Meaning(9);
        Alert(46);
        S.TrumpQueen = dopi ? 1 : 0;
    } else {
        S.TrumpQueen = 2;
        return;
    }
    // Scores only the truthful answer, whether it shows the queen or denies it.
    if ((S.TrumpQueen == 0) == HoldsAskedQueen()) Score(100);
}

// The asker's next call. It works out how many aces, key cards or kings the side lacks and hands
// that number to the method for the kind of ask. After a queen ask it relies on KeyCardTotal and
// PartnershipKeyCards as already stored, because that branch returns before either is set below.
void Bidder::ContinueAfterAnswer() {
    THands& me = Me();
    TShownRanges& S = ShownBlock;
    if (OwnLastMeaning == 8) {
        At("ContinueAfterAnswer", 1);
        // The key cards the side lacks count as well as the trump queen: a
        // queen ask made with a key card missing leads to six, not seven.
        const int keyCardsMissing = std::max(0, KeyCardTotal - S.PartnershipKeyCards);
        ContinueAfterKingAnswer(keyCardsMissing +
                                (PartnerShown.TrumpQueen == 1 && !HoldsAskedQueen() ? 1 : 0));
        return;
    }
    const bool aceAsk = BidLevel(OwnLastCall) == 4;
    const bool keyCards = (KeyCardAskOn() || KeyCardsOn()) && IsSuit(S.AgreedStrain);
    // Key cards put the trump king among the aces, so there are five aces and three kings to
    // account for instead of four of each.
    KeyCardTotal = aceAsk ? (keyCards ? 5 : 4) : (keyCards ? 3 : 4);
    const int partnerCount = aceAsk ? PartnerShown.Aces : PartnerShown.Kings;
    int missing = KeyCardTotal - KeyCardCount(aceAsk ? 14 : 13) - partnerCount;
    if (KeyCardAskOn()) {
        if (missing > 2 && PartnerMin > 14 && partnerCount < 2)
            missing -= 2;
        else if (missing < 0)
            missing += 3;
    }
    if (deal.CandidateCall == 1) {
        At("ContinueAfterAnswer", 3);
        RatePenaltyDouble();
        return;
    }
    if (deal.CandidateCall == 0) {
        At("ContinueAfterAnswer", 3);
        Meaning(89);
        Veto();
        return;
    }
    At("ContinueAfterAnswer", 4);
    if (aceAsk) {
        // Kept because the continuations after a queen or king ask start from this count.
        S.PartnershipKeyCards = KeyCardTotal - missing;
        ContinueAfterAceAnswer(missing);
    } else {
        // The two ranks hold eight cards in all. With five key cards between the hands and one
        // other king in each, 8 - 5 - 1 - 1 leaves one missing, which makes six the target.
        ContinueAfterKingAnswer(8 - S.PartnershipKeyCards - KeyCardCount(13) - PartnerShown.Kings);
    }
    (void)me;
}

// On 31 points or fewer between the hands the asker signs off below six
// over an answer that shows an ace (key card) missing.
bool Bidder::SignsOffOffAnAce() {
    // AceAnswersStopAtFive uses this same test to decide whether an answer one ace short must
    // leave room to stop, so changing the limit alters when 4NT is bid as well as what follows it.
    return PairMinPoints <= 31;
}

// The cases are tried in order and the first that fits rates the call and returns, so the order
// matters: with notrump agreed, 5NT over 4NT fits both the king ask and the cheapest bid of the
// agreed strain, and must be taken as the king ask.
void Bidder::ContinueAfterAceAnswer(int missing) {
    THands& me = Me();
    TShownRanges& S = ShownBlock;
    const int A = S.AgreedStrain;
    const int F = S.FocusSuit;
    const int call = deal.CandidateCall;
    const int level = deal.CandidateLevel;
    const int strain = deal.CandidateStrain;
    const int pAces = PartnerShown.Aces, pKings = PartnerShown.Kings;

    // 1. The trump-queen ask: the cheapest step that is not the trump suit.
    if (KeyCardAskOn() && IsSuit(F) && call >= 3 && strain != F && PartnerShown.TrumpQueen == 2 &&
        (call == PartnerLastCall + 1 || (call == PartnerLastCall + 2 && strain == NextSuitUp(F)))) {
        // When the next step is the trump suit itself, the ask moves up one: with hearts as trumps
        // and a 5D answer, 5H stays a sign-off and 5S asks. A hand that holds the queen has
        // nothing to ask, and with a key card missing the ask scores just 1.
        At("ContinueAfterAceAnswer", 1);
        Meaning(8);
        Alert(44);
        if (HoldsAskedQueen())
            Veto();
        else if (missing != 0)
            Score(1);
        else {
            S.MaxLosers = 11.0 - PartnerLosers;
            Score(100);
        }
        return;
    }
    // 2. A bid at the level of the ask in a suit, notrump agreed: to play.
    if (call >= 3 && level == BidLevel(OwnLastCall) && IsSuit(strain) && A == OwnLastStrain) {
        At("ContinueAfterAceAnswer", 2);
        Meaning(161);
        Score(80 - 4 * (S.MinLength[strain] + PartnerShown.MinLength[strain]) - strain);
        return;
    }
    // Passing is rated only when partner's answer has landed in the agreed strain. It shows a hand
    // two aces short: of five key cards with two at partner, one is left here.
    if (call == 2) {
        if (deal.LastStrain != A) return;
        At("ContinueAfterAceAnswer", 3);
        Meaning(89);
        Score(5);
        S.Aces = KeyCardTotal - pAces - 2;
        return;
    }
    if (level == 4) {
        if (strain != A) return;
        At("ContinueAfterAceAnswer", 4);
        Meaning(89);
        // Capped at the cards held, so the sign-off does not show more aces than the hand has.
        S.Aces = std::min(KeyCardCount(14), KeyCardTotal - pAces - 2);
        Score(75);
        return;
    }
    if (level == 5 && strain == OwnLastStrain) {
        // The king ask.
        At("ContinueAfterAceAnswer", 5);
        Meaning(5);
        S.Aces = call == MakeBid(5, 0) ? KeyCardTotal - pKings - 2 : KeyCardTotal - pAces;
        S.MinPoints = (A == 4 ? 34 : 32) - PartnerMin;
        if (missing >= 1 && (strain == 4 || !KeyCardAskOn())) {
            Veto();
            return;
        }
        // Below the seven level the trick count comes from points alone, and twelve tricks need 32
        // between the hands: 13 - 7 / 4 is 12, while 31 points give 13 - 8 / 4 = 11.
        if (missing > 1 || SlamTrickCount() < 12) {
            Veto();
            return;
        }
        if (missing < 1) {
            Score(130);
            if (KeyCardAskOn() && IsSuit(A)) {
                if (PartnerShown.TrumpQueen == 1) S.TrumpQueen = 0;
                // Without the queen the ask shows enough trumps for a nine-card fit: four here
                // opposite five shown by partner.
                if (!me.Suits[A].HasRank(12)) S.MinLength[A] = 9 - PartnerShown.MinLength[A];
            }
        } else {
            // With a key card missing, the answer must not pass five of the agreed suit. n is the
            // most kings partner can hold, one step each. After 5C with five key cards and one
            // king here, n is 2 and the highest answer is 1 + 2 = 3, spades: hearts as trumps veto
            // the ask, spades allow it.
            const int n = 8 - KeyCardTotal - KeyCardCount(13);
            const int reached = (strain >= 3 ? 0 : strain + 1) + n;
            if (A < reached)
                Veto();
            else
                Score(130);
        }
        return;
    }
    if (JumpLevel == 0 && strain == A) {
        At("ContinueAfterAceAnswer", 6);
        Meaning(89);
        // With two or more missing, the cheapest bid of the agreed strain is the sign-off. If the
        // last bid is already in that strain, another would only go a level higher, so it is
        // vetoed.
        if (missing > 1) {
            if (deal.LastStrain == strain)
                Veto();
            else
                Score(150);
        } else if (SignsOffOffAnAce()) {
            // On low values the sign-off is below the six level; a slam off
            // an ace scores under it, one with every ace held alike.
            Score(level >= 6 && missing == 1 ? 1 : 50);
        } else if (missing == 1 && level == 6) {
            Score(100);
        } else {
            Score(1);
        }
        return;
    }
    if (strain == 4) {
        At("ContinueAfterAceAnswer", 7);
        Meaning(89);
        // Each missing ace takes one level off seven, so with one missing 6NT is still within
        // reach and 7NT is not.
        if (7 - missing < level) {
            if (JumpLevel == 0)
                Score(0);
            else
                Veto();
        } else if (A == 4) {
            Score(100);
        } else {
            Score(JumpLevel == 0 ? 50 : 0);
        }
        if (level == 5 && JumpLevel > 0) Score(1);
        if (level == 6) S.MinPoints = 33 - PartnerMin;
        if (level == 7) S.MinPoints = 37 - PartnerMin;
        return;
    }
    if (strain != A && ((level == 5 && strain > A) || (level == 6 && strain < A))) {
        // The king ask in a suit.
        At("ContinueAfterAceAnswer", 8);
        Meaning(6);
        S.Aces = KeyCardTotal - pAces;
        S.MinPoints = 37 - PartnerMin - (HasTwoFits() ? 1 : 0);
        S.MaxLosers = PartnerLosers < 12.0
                          ? 12.5 - PartnerLosers
                          : std::nearbyint(((PartnerMin - 2) / 3.0 + 1.0) * 10.0) * 0.1;
        // The ask needs every ace accounted for and a suit of two or more cards without the king,
        // where partner's king matters. Subtracting the call number makes the cheapest such suit
        // score highest.
        const TSuitData& sd = me.Suits[strain];
        if (missing < 1 && sd.Length >= 2 && !sd.HasRank(13))
            Score(200 - call);
        else
            Veto();
        return;
    }
    if (strain == A && level == 6 && JumpLevel > 0) {
        At("ContinueAfterAceAnswer", 9);
        Meaning(89);
        S.Aces = KeyCardTotal - pAces - 1;
        if (missing > 1)
            Veto();
        else if (missing == 1 && PairMinPoints <= 32)
            // At 31 or less the sign-off below six scores 50: a jump to six
            // off an ace scores under it.
            Score(PairMinPoints <= 31 ? 1 : 50);
        else
            Score(100);
        S.MaxPoints = 36;
        if (missing == 1) S.MinPoints = 33 - PartnerMin;
        if (HasTwoFits()) S.MinPoints -= 1;
        // A hand below the point minimum gets a loser bound too, so that the bid also describes a
        // hand worth slam on its shape.
        if (me.TotalPoints() < S.MinPoints)
            S.MaxLosers = LoserBoundByPoints(12.5, PartnerLosers, PartnerMin);
        return;
    }
    if (strain == A && level == 7 && JumpLevel > 0) {
        At("ContinueAfterAceAnswer", 10);
        S.Aces = KeyCardTotal - pAces;
        Meaning(89);
        S.MinPoints = 37 - PartnerMin - (HasTwoFits() ? 1 : 0);
        S.MaxLosers = LoserBoundByPoints(11.5, PartnerLosers, PartnerMin);
        // A jump to seven needs every ace and a count of exactly 13 from GrandSlamTrickCount; with
        // any other count it is left without a score.
        if (missing >= 1)
            Veto();
        else if (SlamTrickCount() == 13)
            Score(100);
        return;
    }
    if (A == 4 && level == 5 && IsSuit(strain) && missing >= 1) {
        At("ContinueAfterAceAnswer", 11);
        Meaning(161);
        Score(80 - 4 * (S.MinLength[strain] + PartnerShown.MinLength[strain]) - strain);
    }
}

// Sets the final level once the kings are known: seven less one for each card missing. Passing
// scores 500 when the agreed strain already stands at that level or higher.
void Bidder::ContinueAfterKingAnswer(int missing) {
    TShownRanges& S = ShownBlock;
    const int A = S.AgreedStrain;
    const int call = deal.CandidateCall;
    const int level = deal.CandidateLevel;
    const int strain = deal.CandidateStrain;
    const int t = 7 - missing;
    // The lowest level at which the agreed strain can stand: after 5S with hearts agreed it is
    // six.
    const int c = deal.LastLevel + (A < deal.LastStrain ? 1 : 0);
    At("ContinueAfterKingAnswer", 1);
    Meaning(89);
    if (call == 2) {
        if (deal.LastLevel >= t && deal.LastStrain == A) Score(500);
        return;
    }
    // An escape when the agreed strain can no longer stop at the target. With two missing the
    // target is five, but after 5S hearts would need six, so 5NT scores 100, ahead of the 90 for
    // hearts above the target. It applies only while BestScore is 0.
    if (call >= 3 && strain == 4 && t < c && JumpLevel == 0 && BestScore == 0) {
        Score(100);
        return;
    }
    if (call < 3 || strain != A) {
        Veto();
        return;
    }
    if (JumpLevel > 0 && level > t) return;
    S.Kings = std::max(S.Kings, level + KeyCardTotal - 8 - PartnerShown.Kings);
    Score(t < level ? 90 : 500);
}

int Bidder::SlamTrickCount() {
    if (deal.CandidateLevel == 7) return GrandSlamTrickCount(deal.CandidateStrain);
    return 13 - (39 - PairMinPoints) / 4;
}

// Adds the aces, kings and queens held in the four suits to an estimate of long trump tricks.
// Notrump skips the trump part.
int Bidder::GrandSlamTrickCount(int strain) {
    THands& me = Me();
    int sum = 0;
    for (int s = 0; s < 4; ++s) {
        const TSuitData& sd = me.Suits[s];
        sum += (sd.HasRank(14) ? 1 : 0) + (sd.HasRank(13) ? 1 : 0) + (sd.HasRank(12) ? 1 : 0);
    }
    if (IsSuit(strain)) {
        const TSuitData& sd = me.Suits[strain];
        const int len = sd.Length, pml = PartnerShown.MinLength[strain];
        const bool a = sd.HasRank(14), k = sd.HasRank(13), q = sd.HasRank(12);
        const int tops = (a ? 1 : 0) + (k ? 1 : 0) + (q ? 1 : 0);
        int less = 0;
        if (tops == 1)
            less = 2;
        else if (tops == 2)
            less = q ? 3 : 4;
        else if (tops == 3)
            less = 6;
        // Trumps left with the opponents after those the top honours are taken to draw. Each two
        // left, rounded up, cost one length trick: five trumps with ace and king opposite three
        // give 13 - 5 - 3 - 4 = 1, so x is 2 and 5 - 1 = 4 is added.
        const int r = 13 - len - pml - less;
        const int x = std::max(0, r + 1);
        sum += std::max(0, std::max(len, pml) - x / 2);
    }
    return sum;
}

} // namespace tw::bidding
