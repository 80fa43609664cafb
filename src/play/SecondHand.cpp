// Second-hand play: the seat after the leader, holding a card that beats the
// card now winning, decides which card to aim for (CardToBeat) and which card
// the search may try instead (AlternativeCard). 4 means a low card.
#include <utility>

#include "play/PlayRules.h"

namespace tw::play {

namespace {
// Chooses second hand's target and alternative by comparing the four holdings of the led suit.
// SecondHandPlay copies the two core members into plain integers, lets SecondHand adjust them and
// writes them back, so a path that returns without setting one keeps the caller's value.
// SecondHand splits on whether LHO holds a card above the seat's best. It hands weak holdings to
// LowCardsRule and doubtful covers to CoveringRule. Some tests evaluate other suits and must make
// the led suit's view current again.
constexpr int kTwo = 1 << 2;
constexpr int kTen = 1 << 10;
constexpr int kJack = 1 << 11;
} // namespace

int PlayRules::LhoCardBelowMyTop() const {
    const int top = Hi(Me());
    // Subtracting one from a single bit gives a mask of all lower ranks, so this keeps LHO's cards
    // under the seat's top one.
    const int below = L() & (top - 1);
    return below != 0 ? Hi(below) : kTwo;
}

bool PlayRules::TopTwoTouchingHigh() const {
    const int m2 = M2();
    if (!Touching(Hi(Me()), m2)) return false;
    return m2 >= kTen || (Pa() < W() && W() < m2 && nR() < 2);
}

// Tells whether the top cards of x and y are as good as touching, given who holds the gap: king
// and jack count as equals if z lacks the queen. An empty holding ranks below every card.
bool PlayRules::NoCardBetween(int x, int y, int z) const {
    int hx = Hi(x), hy = Hi(y);
    if (hx < hy) std::swap(hx, hy);
    if (hx == 0) return true;
    if (Touching(hx, hy)) return true;
    return (z & CardsBetween(hx, hy)) == 0;
}

bool PlayRules::PartnerOutAndTheyRuff() const {
    return SuitContract() && tL() != 0 && tR() != 0 && tPa() == 0 && nPa() == 0;
}

bool PlayRules::CanRuffSideSuit(int seat) {
    if (!SuitContract()) return false;
    const int trump = Trump();
    const int myTrumps = HoldingOf(seat, trump);
    if (myTrumps == 0) return false;
    const int lho = SeatLho(seat);
    for (int t = 0; t < 4; ++t) {
        if (t == trump || LengthOf(seat, t) != 0) continue;
        // A void alone is not enough: LHO must still have to follow in that suit, or have a lower
        // top trump than this seat.
        if (LengthOf(lho, t) > 0 || Hi(myTrumps) > Hi(HoldingOf(lho, trump))) return true;
    }
    return false;
}

int PlayRules::SureTricksTotal() {
    const int seat = ViewSeat(), own = ViewSuit();
    int total = 0;
    for (int t = 0; t < 4; ++t) {
        EvaluateSuit(seat, t);
        // A suit with negative sure tricks adds nothing and does not reduce the other suits'
        // total.
        if (V().SureTricks > 0) total += V().SureTricks;
    }
    // EvaluateSuit has moved the view through the suits, and callers go on reading their own.
    UseView(seat, own);
    return total;
}

void PlayRules::SecondHandPlay() {
    int b = static_cast<int>(CardToBeat), a = AlternativeCard;
    SecondHand(b, a);
    CardToBeat = static_cast<Holding>(b);
    AlternativeCard = a;
}

void PlayRules::SecondHand(int& b, int& a) {
    const int me = Me(), pa = Pa(), l = L(), r = R(), w = W();
    const int theirs = Theirs();
    const int nme = nMe(), npa = nPa(), nl = nL(), nr = nR();
    const int m2 = M2(), l2 = L2(), r2 = R2(), t2 = T2();
    OverLhoAndWinner = l | w;
    const int q = Hi(OverLhoAndWinner);

    // Partner's lowest card beats this whole holding, so nothing played from here matters.
    if (me < Lo(pa)) {
        a = 0;
        return;
    }
    if (npa == 1 && pa > q) {
        if (me > pa && Without(theirs, l2) < m2) {
            a = pa;
            return;
        }
        if (PartnerOutAndTheyRuff()) return;
        a = 0;
        return;
    }
    if (me < l) {
        // LHO's card will win over this seat whatever it plays, so one choice is enough.
        if (nl == 1 || me < Lo(l)) {
            a = 0;
            return;
        }
        if (TopTwoTouchingHigh()) {
            if (!NoCardBetween(me, pa, l)) {
                // Aims just over LHO's next card down, to draw the higher one. With Q-J-4 under
                // K-9-3 and a five led, the target is the nine.
                b = Hi(LhoCardBelowMyTop() | w);
            } else if ((l2 | r) < pa) {
                b = w;
                a = 0;
            } else {
                a = Hi(LhoCardBelowMyTop() | w);
            }
            if (a == kTwo && G.RealCardsPlayed < 20 && TL() > 3 && me < Nth(theirs, 3)) a = 0;
            return;
        }
        if (me < t2) {
            LowCardsRule(b, a);
            return;
        }
        if (w < pa && NoCardBetween(me, pa, l)) {
            a = 0;
            return;
        }
        if (l2 < m2) {
            // The second card beats all but LHO's top one, so it is enough to clear LHO's second
            // card and the one led.
            b = Hi(l2 | w);
            if (CardsLeftInSuit() == 12 && (l2 | r) < Nth(Ours(), 3)) {
                a = b;
                b = Hi(r);
                return;
            }
            if (nme == 2 || t2 < (pa | m2)) a = 0;
            return;
        }
        if (l2 < pa && w < pa) {
            a = l < pa ? w : 0;
            return;
        }
        // The seat's top already ranks above the opponents' second card here, so this fits only a
        // lone card under LHO's best.
        if (nme < TL() && me < Nth(l | r, nme)) {
            a = 0;
            return;
        }
        if (pa >= w || me <= w || npa < 3 || nl < 3 || (Nth(l, 3) | r) >= pa) {
            // The integer ratio asks for a clear gap in rank: a lone ace over a lone queen gives
            // 4, but a king-high holding over a queen-high one never exceeds 2.
            if (pa < w || (npa > 1 && pa / me > 2) || (l < pa && w >= kJack))
                CoveringRule(b, a);
            else if (l2 < m2)
                b = Hi(l2 | w);
            return;
        }
        b = w;
        a = 0;
        return;
    }

    // The seat's top card beats LHO's cards.
    if (nme == 2 && (pa | theirs) < m2) {
        b = q;
        // Both cards are winners, so the trick is taken and -1 rules out any alternative.
        a = -1;
        return;
    }
    // LHO can ruff, so at most the winning card is beaten, and not even that if partner can do it.
    if (LhoCanRuff()) {
        if (w < pa) {
            a = 0;
        } else {
            b = w;
            a = 0;
        }
        return;
    }
    if (pa < q) {
        b = q;
        const bool rhoReaches = PartnerCanReachSafely(SeatRho(ViewSeat()), G.LedSuit);
        // The reach test may leave another view current, and the lines below read this seat's
        // cards again.
        UseView(G.CurrentSeat, G.LedSuit);
        if (!rhoReaches && O2() < r2 && nme >= nl && nl > 1) {
            // The side has a single high card against RHO's better second one and is no shorter
            // than LHO, so it holds up first and keeps winning now as the alternative.
            b = kTwo;
            a = q;
            return;
        }
        if (l >= m2) {
            if (r >= me || pa >= r || npa < 2) {
                if (pa < l && (l2 | r) < pa && npa > 1 && nl != 1) {
                    if (nr > 0 && pa >= w) {
                        if (nme == nl && nme >= nr) return;
                        b = kTwo;
                        a = q;
                        return;
                    }
                    a = 0;
                    return;
                }
                if ((npa != 1 || pa >= l2 || !SuitContract()) && nl != 1) {
                    if (nme < 4) return;
                    a = M3();
                    return;
                }
            } else if (q >= m2) {
                if (!CanRuffSideSuit(SeatRho(ViewSeat())) && m2 >= Without(theirs, l2)) {
                    a = 0;
                    return;
                }
                if (SureTricksTotal() < TricksStillNeeded()) {
                    // A singleton with LHO means a ruff on the next round, so ducking is not
                    // offered.
                    if (nl == 1 && SuitContract() && tL() != 0) return;
                    // The sure tricks fall short of the number still needed, so the seat ducks
                    // first and the win becomes the alternative.
                    a = b;
                    b = kTwo;
                    return;
                }
            }
            a = 0;
            return;
        }
        if (l < m2 && nl > 2 && nr > 1 && nme > 2 && G.CardsPlayed > 26) return;
        a = 0;
        return;
    }
    if (q < me) {
        if (npa < 2) {
            if (q >= m2) return;
            a = pa;
            return;
        }
        if (pa < r) {
            if (nme == 2 && npa >= 3 && me < theirs) {
                b = q;
                a = 0;
            }
            return;
        }
        if (l2 >= P2()) {
            // Partner's second card gives no help against LHO's, so the seat covers LHO and the
            // winning card itself.
            b = q;
            return;
        }
        if (nme == 2 && r < pa) {
            // With two cards left and partner over RHO, the seat plays high first, with the low
            // card as the other choice.
            b = q;
            a = kTwo;
            return;
        }
        if ((npa != 2 || nme < 3) && (TL() >= npa || nme < 3)) {
            if (nme >= npa) {
                a = q;
                return;
            }
            if (pa >= Nth(me, nme - 1)) {
                a = q;
                return;
            }
            b = m2;
        }
        a = 0;
        return;
    }
}

void PlayRules::LowCardsRule(int& b, int& a) {
    const int me = Me(), pa = Pa(), l = L(), w = W();
    const int nme = nMe(), npa = nPa(), nl = nL(), nr = nR();
    const int m2 = M2(), l2 = L2(), r2 = R2();

    // Until the exits below, a only serves as a working value: LHO's third card, or a low card if
    // LHO has fewer or this seat cannot beat it.
    a = Nth(l, 3);
    if (nl < 3 || me < a) a = kTwo;
    if ((R() | a) < pa && nme < npa) {
        b = w;
        a = 0;
        return;
    }
    if ((r2 | a) < m2) {
        b = w;
    } else if (nr > 0 && nl > 2) {
        b = a > w ? a : w;
        if (b < pa && nme >= npa) {
            b = kTwo;
        } else if (b == kJack) {
            b = kTwo;
        } else if (me < b) {
            b = nme < 3 ? kTwo : (w < Nth(me, 3) ? w : kTwo);
        } else if (a < m2 && pa < (w > l2 ? w : l2)) {
            if (nme >= nl && me >= T2()) {
                a = kTwo;
                return;
            }
        } else if ((R() & ((w << 1) | (w >> 1))) != 0) {
            if (nme > 2 && a < me) b = kTwo;
            a = b;
            return;
        } else if (nme > 2) {
            a = 0;
            b = kTwo;
            return;
        }
    } else {
        if (pa >= (l2 | w) || nl < 3 || pa >= a || a >= me)
            b = kTwo;
        else if (nr > 0)
            b = w;
        else if (a >= m2)
            b = kTwo;
        else
            b = a;
    }
    // The working value must not leave here as an alternative card, so it is cleared.
    a = 0;
}

void PlayRules::CoveringRule(int& b, int& a) {
    const int me = Me(), pa = Pa(), w = W();
    const int nme = nMe(), npa = nPa(), nl = nL(), nr = nR();
    const int m2 = M2(), l2 = L2(), r2 = R2();
    const int seat = ViewSeat();

    b = Hi(LhoCardBelowMyTop() | w);
    if (npa == 0 && !SeatIsDummy(SeatPartner(seat))) {
        // The second card lies directly under the one led, such as a jack under a queen, so
        // covering can promote it.
        if ((m2 << 1) == w) {
            if (w < kJack) a = 0;
        } else {
            b = kTwo;
        }
        return;
    }
    if (SeatIsDummy(SeatRho(seat)) && w >= kJack) {
        // Dummy's second remaining card touches the honour led, as when the queen leaves A-J
        // behind. A cover would meet the next honour, so low comes first.
        if (r2 == (w << 1) || r2 == (w >> 1)) {
            a = b;
            b = kTwo;
        }
        return;
    }
    // RHO has no more of the suit, and neither partner's spare cards nor the seat's second card
    // outrank LHO's second, so a cover promotes nothing.
    if (nr == 0 && (Without(pa, Lo(pa)) | m2) < l2) {
        a = b;
        b = kTwo;
        return;
    }
    if (nme == 2 && w >= kJack) {
        if (nr > 0) return;
        a = 0;
        return;
    }
    if (nr < nl - 1 && (pa | m2) < l2) {
        a = 0;
        b = kTwo;
        return;
    }
    if ((l2 | pa | R()) >= me) return;
    // Partner's length and a card above the opponents' third best may be promoted, so the cover
    // set at the top stands.
    if (npa > 2 && TL() > 2 && Nth(Theirs(), 3) < pa) return;
    // By default the seat plays low and leaves the cover for the search to try.
    a = b;
    b = kTwo;
}

} // namespace tw::play
