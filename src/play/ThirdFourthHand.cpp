// Third- and fourth-hand play: the seat that plays after partner (third) or
// last (fourth), holding a card that beats the card now winning, decides
// which card to aim for and which other card the search may try.
#include <algorithm>

#include "play/PlayRules.h"

namespace tw::play {

namespace {
// Chooses two values for a seat that can win the trick: b, the rank to aim for, which need not be
// a card the seat holds, and a, an alternative for the search, with 0 for none. The two wrappers
// pass CardToBeat and AlternativeCard in and store them back. Some paths leave one or both
// untouched, so they must hold sensible values before the call. The choice turns first on which
// side is winning, then on lengths and on the cards above and below the seat's own. After a reach
// test, UseView makes the led suit current again for the accessors.
constexpr int kTwo = 1 << 2;
constexpr int kJack = 1 << 11;

} // namespace

void PlayRules::ThirdHandPlay() {
    int b = static_cast<int>(CardToBeat), a = AlternativeCard;
    ThirdHand(b, a);
    CardToBeat = static_cast<Holding>(b);
    AlternativeCard = a;
}

void PlayRules::ThirdHand(int& b, int& a) {
    const int seat = ViewSeat();
    const int partner = SeatPartner(seat);
    const int me = Me(), pa = Pa(), l = L(), r = R(), w = W();
    const int ours = Ours(), theirs = Theirs();
    const int nme = nMe(), npa = nPa(), nl = nL(), nr = nR();
    const int m2 = M2(), l2 = L2(), r2 = R2(), t2 = T2(), o2 = O2();
    const bool ledTrumps = SuitContract() && static_cast<int>(G.LedSuit) == Trump();

    if (me < l && nl == 1) {
        a = 0;
        // LHO's single card beats my best, so a high card would be wasted. The card after my TL()
        // best is aimed for: with TL() = 2 and Q 9 4 that is the 4, which keeps Q 9.
        if (TL() < nme) b = Nth(me, TL() + 1);
        return;
    }
    const int qSet = l | w;
    const int q = Hi(qSet);
    // RHO has already played to this trick and LHO has not, so adding 1 to RHO's length puts both
    // on the same footing. n is then the number of rounds, this one included, that the longer of
    // them can follow.
    const int n = std::max(nl, nr + 1);
    const int lhoThird = Nth(l, 3);
    LhoThird = static_cast<Holding>(lhoThird);

    if (WinnerIsOpponent == 1 && SuitContract() && npa == 0 && tPa() != 0 && nme > 1 && q < me) {
        b = q;
        a = 0;
    } else if (nme == 2 && npa >= std::max(2, TL()) && Without(theirs, Lo(l)) < pa) {
        if (ledTrumps && (nl == 2 || nr == 1) && q < me) {
            a = q;
        } else if (q < m2 && P2() < t2) {
            b = m2;
            a = Hi(me);
            return;
        } else {
            // One rank above my second card leaves my top card as the one that qualifies: with K
            // 5, b becomes the 6 and the K is played, out of the way of partner's longer suit.
            b = m2 << 1;
            a = 0;
        }
    } else if (WinnerIsOpponent == 1) {
        if (q < me) {
            b = q;
            if (TricksStillNeeded() == 1 ||
                (q < m2 && TL() > 1 && theirs < Nth(ours, OL()) && !LhoCanRuff())) {
                a = 0;
                return;
            }
            if (CardsLeftInSuit() == 11) {
                // p counts the rounds an opponent can still follow after this trick. If one of our
                // hands lasts that long and our best p + 1 cards beat all of theirs, the suit runs
                // and no alternative is needed.
                const int p = std::max(nr, nl - 1);
                if (std::max(npa, nme - 1) >= p && theirs < Nth(ours, p + 1)) {
                    b = Hi(std::max(q, std::min(theirs, Hi(me))));
                    a = 0;
                    return;
                }
                const bool partnerSure = SeatSureTricks[partner][TrickIndex()] > 0;
                if (SuitContract() && tMe() != 0 && CanRuffSideSuit(seat) && partnerSure &&
                    Defender())
                    b = w;
                else
                    b = Hi(l2 | w | m2);
                if (me < b) {
                    b = q;
                    a = 0;
                } else {
                    a = q;
                }
                return;
            }
            if (q < m2 || (nl == 0 && SuitContract()) || (pa | m2) >= r || t2 >= m2) a = 0;
            if (a == 0 && n < nme) b = std::max(b, Nth(me, n));
        } else if (w < kJack) {
            if (l2 < m2) {
                b = Hi(l2 | w);
                a = 0;
            } else if (me < Lo(l) || (nl == 2 && o2 < l2)) {
                a = 0;
            } else if (nr < 2 && nl > 2 && pa < me && Nth(theirs, 3) < me) {
                b = kTwo;
                a = Hi(LhoCardBelowMyTop() | w);
            } else {
                b = Hi(LhoCardBelowMyTop() | w);
                a = 0;
            }
        } else {
            b = w;
            if ((l2 | r) < (pa | m2) || r < pa || l < pa) a = 0;
        }
    } else {
        // Partner's side is winning the trick.
        if (l < w && MyLow() < w) {
            if (LhoCanRuff()) {
                a = 0;
            } else if (npa > 0) {
                if (w < m2 && n < 3 && !SeatIsDummy(SeatRho(seat)) && l < r2 && w < r2 && r2 < me) {
                    b = r2;
                } else if (CanRuffSideSuit(partner)) {
                    if (Defender() || TL() == 0)
                        b = Hi(w | l);
                    else
                        a = Hi(w | l);
                } else if (m2 < Lo(pa)) {
                    a = Hi(w | l);
                } else if (m2 < r || n >= nme) {
                    a = 0;
                } else {
                    b = Nth(me, n + 1);
                }
            } else {
                const int led = G.LedSuit;
                bool overtake = false;
                if (!SuitContract()) {
                    EvaluateSuit(seat, led);
                    const int sure = V().SureTricks;
                    overtake = nme == sure && !PartnerCanReachSafely(seat, led);
                    UseView(seat, led);
                }
                if (overtake) {
                    b = q;
                } else if (ledTrumps && nr == 0 && nl == 1) {
                    a = w;
                } else {
                    bool keepW;
                    if ((ledTrumps && nr > 0) || nl > 1) {
                        keepW = true;
                    } else if (m2 >= (l2 | r)) {
                        keepW = !PartnerCanReachSafely(seat, led);
                        UseView(seat, led);
                    } else {
                        keepW = PartnerOutAndTheyRuff();
                    }
                    a = keepW ? w : 0;
                }
            }
            if (b == kTwo && a == 0 && CardsLeftInSuit() == 11 && npa > 1 && nme > 2 &&
                Defender()) {
                b = m2;
                a = kTwo;
            }
        } else if (l < me) {
            if (nl == 1 || (nl == 2 && me < r) || (SuitContract() && nr == 0)) {
                b = Hi(w | l);
                if (n < nme) b = std::max(b, Nth(me, n));
                a = 0;
            } else if (TL() == 0) {
                b = npa > 0 ? kTwo : w;
            } else if (n < nme && npa > 0 && (pa | m2) < l2) {
                a = q;
                if (WSeat() == partner && l2 < w)
                    b = kTwo;
                else
                    b = (!SuitContract() && TL() < nme) ? kTwo : l2;
                if (npa < 2 && me < r && SuitContract() && tPa() != 0) {
                    // Partner is nearly out of the suit and has trumps, so the two choices change
                    // places: beating q becomes the aim and the cheaper card the alternative.
                    a = b;
                    b = q;
                }
            } else if (nme == 2 && q < m2 && pa < (Without(l, Lo(l)) | r)) {
                b = q;
                a = 0;
            } else if (nme == 2 && Without(qSet, Lo(l)) < pa) {
                b = Hi(me);
                a = 0;
            } else if (l2 < w && r < me && (pa | m2) < r) {
                a = r2 < o2 ? kTwo : 0;
                b = q;
            } else if (o2 < l && l2 < w && r < me && m2 < (l | r)) {
                if (nr > 0) {
                    if (CanRuffSideSuit(partner))
                        b = q;
                    else
                        a = q;
                } else {
                    b = q;
                }
            } else {
                a = 0;
                const int nth = Nth(me, n);
                if (n < nme && theirs < nth) {
                    b = nth;
                } else if (r2 < m2 && pa < l) {
                    a = l2;
                    b = q;
                } else {
                    b = q;
                }
            }
        } else {
            // LHO holds a card over the seat's best.
            a = 0;
            if (me < l2 && nl > 2) {
                b = lhoThird >= (pa | m2) ? kTwo : std::min(lhoThird, me);
                // std::min can return my whole holding instead of a single card, so it is cut down
                // to its top bit. With 10 7 against LHO's third card J, min gives 1024 + 128 and
                // Hi leaves 1024, the 10.
                if (b != kTwo) b = Hi(b);
            } else if (l2 >= (pa | m2) || me < l2) {
                if (lhoThird < m2)
                    b = m2;
                else if (!(npa < 2 || lhoThird >= pa || l2 >= me))
                    b = l2;
            } else {
                b = l2;
            }
            const int card = LowestAtOrAbove(me, b);
            if (card != 0 && NoCardBetween(card, w, l)) b = kTwo;
        }
    }

    if (a == 0) return;
    if (b > kTwo && q < b && w < l && l2 < m2) {
        // LHO has one card above my second best, so playing that second card is worth a try. If
        // LHO's top is its last card it has to be played, and the try is dropped.
        a = nl == 1 ? 0 : m2;
        if (nme >= 3) {
            // A card code is the card's bit with the suit in the two lowest bits, so or-ing in the
            // led suit completes it.
            PlayCandidates[2] = static_cast<CardCode>(MyLow() | G.LedSuit);
            PlayCandidates[3] = 0;
        }
    }
    if (a == kTwo && l < me) a = Hi(l);
}

void PlayRules::FourthHandPlay() {
    int b = static_cast<int>(CardToBeat), a = AlternativeCard;
    FourthHand(b, a);
    CardToBeat = static_cast<Holding>(b);
    AlternativeCard = a;
}

void PlayRules::FourthHand(int& b, int& a) {
    const int seat = ViewSeat();
    const int me = Me(), pa = Pa(), l = L(), w = W();
    const int ours = Ours(), theirs = Theirs();
    const int nme = nMe(), npa = nPa(), nl = nL(), nr = nR();
    const int m2 = M2(), t2 = T2();
    const int led = G.LedSuit;

    if (WinnerIsOpponent == 0) {
        if (nme == 2 && npa > 1 && me < pa && t2 < P2()) {
            b = w;
            return;
        }
        const bool topTrump =
            SuitContract() && tPa() == 0 && tMe() != 0 && Hi(tMe()) > (tL() | tR());
        if (topTrump || PartnerVoidUnderMyWinner()) a = w;
        UseView(seat, led);
        // Partner has just followed with its last card and can ruff later:
        // win the trick to give partner the ruff.
        const auto& partnersCard = G.Plays[G.CardsPlayed - 2];
        const bool partnerFollowedLast = npa == 0 && (partnersCard.Card & 3) == led;
        if (partnerFollowedLast && SuitContract() && tPa() != 0) {
            b = w;
            a = kTwo;
        }
        return;
    }
    b = w;
    const bool partnerRuffs = SuitContract() && npa == 0 && tPa() != 0;
    if (!partnerRuffs) {
        if (nme == 2 && npa > 2 && TL() <= 2 && theirs < pa) {
            b = Hi(me);
        } else if (w >= m2 && theirs >= m2 && theirs >= pa) {
            if (O2() >= t2) {
                if ((nme == 2 && t2 < pa && ours < l) || (TL() < OL() && SuitContract())) a = 0;
                return;
            }
            if (ours >= t2) {
                if (nl < nme && nme <= nr) {
                    const bool reach = PartnerCanReachSafely(SeatRho(seat), led);
                    UseView(seat, led);
                    if (!reach) return;
                }
                if (nr < nme && nme < nl) {
                    const bool reach = PartnerCanReachSafely(SeatLho(seat), led);
                    UseView(seat, led);
                    if (!reach) return;
                }
                const int winner = WSeat();
                // False when LHO has just won the trick with its last card of the suit, since it
                // then has none left to continue with.
                const bool lhoStill = nl > 0 || winner != SeatLho(seat);
                const bool rhoStill = nr > 0 || winner != SeatRho(seat);
                if (nme != 2 && lhoStill && rhoStill) {
                    if (!SuitContract() && std::max(npa, nme - 1) < TL()) return;
                    if (Nth(ours, 3) < Nth(theirs, 3) && (nl == 1 || nr == 1)) return;
                }
            }
        }
    }
    // The paths that get this far settle on winning the trick; the returns above keep the caller's
    // alternative of holding up.
    a = 0;
}

} // namespace tw::play
