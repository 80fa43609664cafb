// Ruffing and discarding: a seat void in the suit led decides whether to
// ruff, with which trump, and which card to throw otherwise. Discard scores
// are small integers: the higher, the more willing the seat is to let that
// suit go.
#include <algorithm>

#include "play/PlayRules.h"

namespace tw::play {

namespace {
// Fills the candidate slots for a seat that is not following suit. RuffOrDiscard reads the led
// suit, switches to the trump view to decide on ruffing and to pick the trump, and then weighs
// that trump against the card found by ChooseDiscard. ChooseDiscard scores the suits one by one
// through ScoreDiscardSuit and its two helpers, which share the trump counts and trick forecasts
// it has just stored in members. All of them read the current view, so each switch of view must be
// undone before the next holding is read.
constexpr int kTwo = 1 << 2;

int HighCardPoints(int h) {
    int points = 0;
    for (int rank = 11; rank <= 14; ++rank)
        if (h & (1 << rank)) points += rank - 10;
    return points;
}
} // namespace

void PlayRules::RuffOrDiscard() {
    const int seat = ViewSeat();
    const int partner = SeatPartner(seat);
    const int position = Position();
    const int trump = Trump();
    const int w = W();

    bool partnerAbove = false, partnerWillWin = false, tryBoth = false;
    // Holdings compare by top card, so (L() | w) < Pa() means that partner's best card beats both
    // LHO's best and the card now winning.
    if (position == 2) {
        partnerAbove = (L() | w) < Pa();
        partnerWillWin = partnerAbove && !LhoCanRuff();
        tryBoth = w < Pa() && Pa() < L() && nPa() > 1;
    } else if (position == 3) {
        partnerWillWin = WSeat() == partner && L() < w && !LhoCanRuff();
        tryBoth = (L2() | R()) < Pa() && !partnerWillWin;
    } else {
        partnerWillWin = WSeat() == partner;
    }
    // These two are saved here because the view moves to the trump suit below, and from there
    // Me(), L() and the others mean trumps.
    const bool lhoRuffs = position < 4 && LhoCanRuff();
    const bool partnerRuffs = position < 4 && PartnerCanRuff();

    SetSuitView(seat, trump);
    const int nT = nMe();
    const bool longByOne = nT - TL() == 1;
    const bool wIsTrump = WIsTrump();

    // The hand holds nothing but trumps, so there is no discard to consider.
    if (nT == TricksLeft) {
        RuffWanted = true;
    } else if (wIsTrump && Me() < w) {
        RuffWanted = false;
    } else if (position == 2) {
        if (partnerRuffs && nT >= nPa()) {
            // Partner, playing last, can ruff too; the seat ruffs first only if partner's lowest
            // trump already beats every trump the opponents hold.
            RuffWanted = Theirs() < Lo(Pa());
            tryBoth = true;
        } else {
            RuffWanted = !partnerAbove;
        }
    } else if (position == 3 && partnerWillWin && lhoRuffs) {
        RuffWanted = Me() > L() || Me() > Lo(L());
    } else if (position == 4) {
        RuffWanted = !partnerWillWin;
        tryBoth = Theirs() != 0 && Theirs() < Me();
    } else {
        RuffWanted = !partnerWillWin;
    }
    if (G.RealCardsPlayed > 20 && ThinkLevel > 4) tryBoth = true;
    // The view is on trumps here, so this asks whether LHO, still to play, has only trumps left.
    // It overrides the choice above; if this hand is all trumps as well, ChooseDiscard still plays
    // its lowest one.
    if ((position == 2 || position == 3) && nL() == 13 - static_cast<int>(G.TricksCompleted))
        RuffWanted = false;
    if (!RuffWanted && !tryBoth) {
        UseView(seat, G.LedSuit);
        DiscardForRuffRule();
        return;
    }

    // The trump to ruff with.
    int b = wIsTrump ? w : kTwo;
    if (position < 4 && lhoRuffs) b = Hi(b | L());
    // When that target is out of reach, the seat settles for forcing out a higher trump. With 9-4
    // against LHO's K-7, b drops from the king to the seven and the nine is chosen.
    if (Me() < b && ((!partnerWillWin && !partnerRuffs) || nT >= nL())) {
        if (Me() < Lo(L()) || Me() == kTwo)
            b = kTwo;
        else
            b = LhoCardBelowMyTop();
    }
    int ruffBit = 0;
    if (Me() >= b) ruffBit = nT == 1 ? MyLow() : LowestAtOrAbove(Me(), b);
    // The suit number fits in the two bits below the lowest rank bit, so a card is rank bit plus
    // suit, and 0 can stand for no card.
    const int ruffCard = ruffBit != 0 ? (ruffBit | trump) : 0;
    const bool underLho = Me() < L();

    if (lhoRuffs || ruffCard == 0 || tryBoth) {
        // ChooseDiscard takes its seat from the current view, and its rules compare the led suit,
        // so the led suit's view comes back first.
        UseView(seat, G.LedSuit);
        DiscardForRuffRule();
        if (RuffWanted) {
            const int discard = PlayCandidates[0];
            // A discard scoring 14 or less is not worth searching beside a usable ruff, so the
            // ruff then stands alone. If RuffWanted is false, the discard keeps the slots as
            // ChooseDiscard left them.
            if (DiscardScore > 14 || ruffCard == 0) {
                const bool partnerPlayedWinner = WSeat() == partner;
                if (partnerWillWin ||
                    (position == 3 && partnerPlayedWinner && lhoRuffs && underLho)) {
                    PlayCandidates[1] = static_cast<CardCode>(ruffCard);
                } else if (tryBoth && ruffCard != 0) {
                    PlayCandidates[0] = static_cast<CardCode>(ruffCard);
                    PlayCandidates[1] = static_cast<CardCode>(discard);
                } else if (ruffCard == 0) {
                    PlayCandidates[1] = 0;
                } else if (longByOne) {
                    PlayCandidates[1] = static_cast<CardCode>(ruffCard);
                } else {
                    PlayCandidates[0] = static_cast<CardCode>(ruffCard);
                    PlayCandidates[1] = static_cast<CardCode>(discard);
                }
            } else {
                PlayCandidates[0] = static_cast<CardCode>(ruffCard);
                PlayCandidates[1] = 0;
            }
        }
    } else {
        PlayCandidates[0] = static_cast<CardCode>(ruffCard);
        PlayCandidates[1] = 0;
    }
    PlayCandidates[2] = 0;
    PlayCandidates[3] = 0;
    // The discard can itself be a trump, and the same card must not fill both slots.
    if (PlayCandidates[1] == PlayCandidates[0]) PlayCandidates[1] = 0;
    UseView(seat, G.LedSuit);
}

// The flag keeps ChooseDiscard from clearing RuffWanted, which the suit scoring reads and
// RuffOrDiscard still needs afterwards.
void PlayRules::DiscardForRuffRule() {
    discardInRuffRule_ = true;
    ChooseDiscard();
    discardInRuffRule_ = false;
}

void PlayRules::ChooseDiscard() {
    // A seat that cannot ruff has made no ruffing decision.
    if (!discardInRuffRule_) RuffWanted = false;
    const int seat = ViewSeat();
    const bool suitContract = SuitContract();
    // Trumps come first because their pass sets TheirTrumps and OurTrumps, which the side-suit
    // scores depend on.
    const int start = suitContract ? Trump() : 0;
    const int ourSide = seat & 1, theirSide = ourSide ^ 1;
    const int trick = TrickIndex();
    PlayCandidates[0] = 0;
    DiscardScore = 0;
    TheirTrumps = 0;
    OurTrumps = 0;
    int best = -100, second = -100;

    for (int k = 0; k < 4; ++k) {
        const int x = (start + k) & 3;
        const bool isTrump = suitContract && x == Trump();
        // A void in trumps is still visited, for the sake of those counts; the check on nMe()
        // below then skips it as a discard.
        if (LengthOf(seat, x) == 0 && !isTrump) continue;
        SetSuitView(seat, x);
        // Seats of one side differ by two, so the low bit of the seat picks the side's forecast
        // table.
        OurSuitTricks = SuitTrickForecasts[ourSide][trick][x];
        TheirSuitTricks = SuitTrickForecasts[theirSide][trick][x];
        // Only one suit is left in the hand, so its lowest card is played without scoring;
        // DiscardScore stays 0.
        if (nMe() == TricksLeft) {
            PlayCandidates[0] = static_cast<CardCode>(MyLow() | x);
            PlayCandidates[1] = 0;
            UseView(seat, G.LedSuit);
            return;
        }
        int score;
        if (isTrump) {
            // Just above the starting value of -100, so a trump is thrown only when no side suit
            // scores higher.
            score = -1;
            const bool trumpsLed = static_cast<int>(G.LedSuit) == x;
            const bool second2 = Position() == 2;
            // At second position in a trump lead, LHO and partner each still have to follow, so
            // one trump is taken off their counts.
            LhoTrumpCount = nL() - (trumpsLed && second2 ? 1 : 0);
            RhoTrumpCount = nR();
            TheirTrumps = std::max(LhoTrumpCount, RhoTrumpCount);
            OurTrumps = nMe();
            if (trumpsLed) OurTrumps = std::max(OurTrumps, nPa() - (second2 ? 1 : 0));
        } else {
            score = ScoreDiscardSuit(x, best);
            UseView(seat, x);
        }
        if (nMe() == 0) continue;
        // On a tie the earlier suit keeps the first slot, and the later one can take only the
        // second.
        if (score > best) {
            PlayCandidates[1] = PlayCandidates[0];
            int card;
            if (nMe() == 1) {
                card = Me() | x;
            } else {
                CardCode signal = 0;
                if (SignalCard(x, signal)) {
                    // Throws a high card that would block partner. With A-5 opposite K-Q, J-9
                    // outstanding and two tricks forecast, the ace goes and the five is kept to
                    // lead to partner.
                    card = signal;
                } else if (OurSuitTricks >= TL() && nMe() >= 2 && Theirs() < Pa() &&
                           nPa() >= nMe() && Pa() < SecondLowest(Me())) {
                    card = SecondLowest(Me()) | x;
                } else {
                    card = MyLow() | x;
                }
                UseView(seat, x);
            }
            PlayCandidates[0] = static_cast<CardCode>(card);
            second = best;
            best = score;
        } else if (score > second) {
            PlayCandidates[1] = static_cast<CardCode>(MyLow() | x);
            second = score;
        }
    }
    // RuffOrDiscard compares this with 14, so a negative best score is reported as 0.
    DiscardScore = std::max(0, best);
    // The second choice stays only while it is close. Scores of 18 and 15 pass at once, while 12
    // and 4, eight apart, pass only after more than 19 cards have been played.
    const bool keepSecond = best <= 20 && G.CardsPlayed - G.RealCardsPlayed <= 30 &&
                            best - second <= 15 &&
                            (second > 14 || best - second < 7 || G.CardsPlayed > 19);
    if (!keepSecond) PlayCandidates[1] = 0;
    UseView(seat, G.LedSuit);
}

int PlayRules::ScoreDiscardSuit(int x, int best) {
    const int seat = ViewSeat();
    const int partner = SeatPartner(seat);
    const int me = Me(), pa = Pa(), l = L(), r = R(), w = W();
    const int ours = Ours(), theirs = Theirs();
    const int nme = nMe(), npa = nPa(), nl = nL(), nr = nR();
    const int m2 = M2(), l2 = L2(), r2 = R2(), t2 = T2();
    const bool suit = SuitContract();
    const bool holdsTrumps = tMe() != 0;
    const int lowRank = RankOf(MyLow());
    const int winner = WSeat();

    // A lone winner that partner cannot replace is held with a score of 2. If another suit already
    // stands at 2, this one breaks the tie: 3 lets it go, 1 keeps it.
    if (nme == 1 && theirs != 0 && me > theirs && !(pa > theirs)) {
        if (best != 2) return 2;
        // All ranks below the card: an opponent winning the trick who holds one of them could lead
        // this suit into the winner, so it is kept.
        const int below = me - 1;
        if ((winner == SeatRho(seat) && (r & below) != 0) ||
            (winner == SeatLho(seat) && (l & below) != 0))
            return 1;
        return winner != partner ? 3 : 1;
    }
    // A guarded second-best card, such as K-5 with the ace out: throwing the small card would
    // leave the honour bare.
    if (nme == 2 && theirs > me && t2 < me) {
        if (pa > theirs) {
            if (suit && holdsTrumps) {
                EvaluateSuit(seat, x);
                return V().HonourClass < 0 ? 12 : 75;
            }
            return 30;
        }
        if (TL() == 1) return 50;
        if ((l2 | r) < pa && npa > 1) return 9;
        if (Position() == 2) {
            if ((pa | l) < w) return nr < 2 ? 11 : 6;
            return nl < 2 ? 11 : 8;
        }
        if (RuffWanted) return 15;
        if ((npa > 1 && suit && holdsTrumps) || (me < l && PartnerWinning)) return 13;
        return 4;
    }
    if (nme == 3 && theirs > me && TL() >= 3 && t2 < me && me < l) return 16;
    if (TL() < nme) {
        if (theirs < ours) return LongSuitDiscard(x);
        // The opponents have both the top card and the better second one, with LHO over this seat,
        // so the length is worth little.
        return (O2() < t2 && l >= me) ? 80 : 40;
    }
    if (nme == 2 && me > theirs) {
        if (TheirTrumps < OurTrumps && npa > 1 && holdsTrumps) {
            EvaluateSuit(seat, x);
            // The score moves 20 for each class: class 0 gives 35, class 1 gives 55.
            return V().HonourClass * 20 + 35;
        }
        if ((r2 | l) < m2 || (l2 | r) < pa) return 7;
        if (nr > 0 || l2 >= m2) return (nme == TL() && npa < 2) ? 10 : 35;
        return 10;
    }
    // Throwing a losing singleton creates a void to ruff in while partner still has cards to lead.
    // It drops to 20 when only LHO's top card can beat partner's best.
    if (nme == 1 && me < theirs && suit && holdsTrumps && npa > 1) return (l2 | r) < pa ? 20 : 85;
    if (suit && holdsTrumps && OurSuitTricks >= nme) return 60;
    if (npa >= nme || OurSuitTricks < OL()) {
        if (lowRank < 10 || TheirSuitTricks > 0) return RefineDiscard(x, lowRank);
        // Reached with a lowest card of ten or higher, so the score runs from 10 for a ten down to
        // 6 for an ace.
        int score = 20 - lowRank;
        if (suit && holdsTrumps && npa >= nme) {
            if (nme == 1 && me < theirs) return 90;
            // One card more than the forecast tricks is a loser; shedding it brings the void
            // closer, and it counts most in the hand with fewer trumps than partner.
            if (nme - OurSuitTricks == 1 && MyLow() < Nth(me, std::max(1, OurSuitTricks)) &&
                nme - 1 < TL())
                return ntMe() < ntPa() ? 90 : 70;
        }
        return score;
    }
    // Even the lowest card beats everything the opponents hold here, so the score is just the
    // small card count.
    if (!suit && TL() >= nme && theirs < MyLow()) return nme;
    if (TL() < nme) {
        bool reach = npa > 0;
        if (!reach) {
            reach = PartnerCanReachSafely(seat, x);
            UseView(seat, x);
        }
        if (reach) return !suit ? 4 : (winner != partner ? 15 : 5);
        return 35;
    }
    return 5;
}

int PlayRules::LongSuitDiscard(int x) {
    const int seat = ViewSeat();
    const int trick = TrickIndex();
    EvaluateSuit(seat, x);
    const SuitView& v = V();
    const int mySure = SeatSureTricks[seat][trick];
    if (v.SureTricks == OL() && OL() == nMe()) {
        // Winners beyond the opponents' longest holding cannot be cashed against followers and
        // risk a ruff, so a defender can spare them.
        if (Defender() && SuitContract() && TL() < OL()) return 50;
        return mySure <= 0 ? 10 : 4;
    }
    // With no trump and no sure trick there is little to bring this hand in to cash the suit.
    if (SuitContract() && Theirs() == 0 && ntMe() + mySure == 0) return 60;
    if (OurSuitTricks > 0 && OurSuitTricks == TL()) return 5;
    if (TL() < OurSuitTricks) {
        const bool trumpsLed = SuitContract() && static_cast<int>(G.LedSuit) == Trump();
        // The surplus is doubtful while an opponent has more trumps than this side, unless that is
        // a single trump and partner is winning a trump lead.
        if (TheirTrumps > 0 && OurTrumps < TheirTrumps &&
            !(trumpsLed && PartnerWinning && TheirTrumps == 1))
            return 40;
        return 15;
    }
    return 30;
}

int PlayRules::RefineDiscard(int x, int lowRank) {
    const int seat = ViewSeat();
    const int partnerSure = SeatSureTricks[SeatPartner(seat)][TrickIndex()];
    const int me = Me(), pa = Pa();
    const int nme = nMe(), npa = nPa();
    const bool suit = SuitContract();
    const int ost = OurSuitTricks, tst = TheirSuitTricks;

    if (ost >= OL()) {
        if (nme <= 1) {
            if (!suit || partnerSure != 0) return Theirs() >= Ours() ? 20 - lowRank : 10;
            return 38;
        }
        if (M2() > Theirs()) return 12;
        if (nme < npa && pa < SecondLowest(me)) return nme + 25;
        // Length raises the score and honours lower it: K-Q-5 gives 4 * 3 + 15 - 5 = 22.
        if (suit && (tL() | tR()) != 0) return 4 * nme + 15 - HighCardPoints(me);
        return Theirs() < pa ? 15 : 3;
    }
    if (nme == 1 && partnerSure < 1 && ost > 0) return 10;
    // Small cards are needed to follow to the opponents' forecast tricks until the top card
    // counts. Four cards against two such tricks give 28, while three have none to spare and give
    // 7.
    if (tst > 0 && pa < me && tst < nme) return nme - tst == 1 ? 7 : 4 * (nme - tst) + 20;
    if (nme > ost) {
        if (PartnerCanRuff()) return 6;
        if (nme == 2 && tst == 1) {
            EvaluateSuit(seat, x);
            return V().NextTricks > 1 ? 20 - lowRank : 28;
        }
        if (nme > TL()) return 45;
        if (nme == TL()) return 9;
        return 35 - 5 * ost;
    }
    if (nme > TL()) return ost < 0 ? 20 - 5 * ost : 20;
    // Shorter suits score higher because they reach a void for the trumps sooner: 69 for one card,
    // 68 for two.
    if (suit && tMe() != 0 && nme - ost < 3 && lowRank < 11) return 70 - nme;
    if (nme == 1) return (ost != 0 || tMe() != 0) ? 2 : 14;
    return me < T2() ? nme + 20 : nme + 10;
}

} // namespace tw::play
