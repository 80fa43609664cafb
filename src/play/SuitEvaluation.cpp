// Suit evaluation: how many tricks each side takes in one suit at once and in
// the phases after that, which hand's cards win them, and whether the honours
// and the lengths lie well for the viewing seat's side. The suit is cashed
// from the top on copies of the four holdings.
#include "deal/LogicError.h"
#include "play/PlayRules.h"

namespace tw::play {

// Splits the play of a suit into phases and stores the tricks of each phase in the current suit
// view. EvaluateSuit copies the four holdings and lengths into working members, and SimulateCash
// and SimulateConcede use these copies up round by round, so the order of the calls decides which
// cards a later call finds. The two classifiers run before any simulation, because the honour
// class steers the branches and the cashing. Helpers that look at another suit must put the
// caller's view back with UseView.
void PlayRules::DropLowest(int& h, int& n) {
    if (n > 0 && h != 0) {
        h &= ~Lo(h);
        --n;
    }
}

void PlayRules::DropHighest(int& h, int& n) {
    if (n > 0 && h != 0) {
        h &= ~Hi(h);
        --n;
    }
}

void PlayRules::EvaluateSuit(int seat, int suit) {
    SetSuitView(seat, suit);
    SuitView& v = V();
    const int cardsKey = Ours() | Theirs();
    const int trumpsKey = static_cast<int>(tMe() | tPa() | tL() | tR());
    // Both keys must match for the stored result to stand. Trump lengths and ruffs choose the
    // branches below, so a trump that has gone forces a new evaluation of a side suit too.
    if (static_cast<int>(v.EvalCardsKey) == cardsKey &&
        static_cast<int>(v.EvalTrumpsKey) == trumpsKey)
        return;
    v.EvalCardsKey = cardsKey;
    v.EvalTrumpsKey = trumpsKey;

    v.SureTricks = 0;
    v.PartnerWinners = v.MyWinners = v.LhoWinners = v.RhoWinners = 0;
    v.PartnerHoldsTop = Theirs() < Pa();
    v.PartnerLowest = PaLow();
    v.PartnerSecond = P2();
    v.RhoSecond = R2();
    v.LhoSecond = L2();
    v.TheirThird = T3();
    v.MyThird = M3();
    v.HonourClass = ClassifyHonours();
    v.LengthClass = ClassifyLength();
    v.NextTricks = 0;
    v.LaterTricks = 0;

    const int me = Me(), pa = Pa(), l = L(), r = R();
    const int ours = Ours(), theirs = Theirs();
    const int ol = OL(), tl = TL();

    if (TheyCanRuff() && ours < theirs) {
        // They ruff our winners or win with their own top cards.
        v.SureTricks = ours < T2() ? -2 : -1;
        (RhoCanRuff() ? v.RhoWinners : v.LhoWinners) = -v.SureTricks;
    } else if (tl == 0 || (tl == 1 && theirs < ours && !TheyCanRuff())) {
        // The suit runs until an opponent holding trumps runs out of cards.
        if (TheirLongestTrumps > 0) {
            const bool rhoTrumps = tR() != 0, lhoTrumps = tL() != 0;
            int sure = 0;
            if (rhoTrumps && lhoTrumps)
                sure = nR() < nL() ? nR() : nL();
            else if (rhoTrumps)
                sure = nR();
            else if (lhoTrumps)
                sure = nL();
            v.SureTricks = sure;
        } else {
            v.SureTricks = ol;
            if (MyLow() < pa) v.PartnerWinners = 1;
            if (PaLow() < me) v.MyWinners = 1;
        }
    } else if (ol == 0 || (ol == 1 && ours < theirs)) {
        // All their cards win.
        v.SureTricks = -tl;
        (l < r ? v.RhoWinners : v.LhoWinners) += 1;
        (L2() < R2() ? v.RhoWinners : v.LhoWinners) += tl - 1;
    } else {
        sMe_ = me;
        sPa_ = pa;
        sL_ = l;
        sR_ = r;
        nsMe_ = nMe();
        nsPa_ = nPa();
        nsL_ = nL();
        nsR_ = nR();
        if (v.HonourClass > 0 && sPa_ < sL_) {
            // LHO wins the first round, then we cash, then they do.
            DropHighest(sL_, nsL_);
            DropLowest(sMe_, nsMe_);
            DropLowest(sPa_, nsPa_);
            DropLowest(sR_, nsR_);
            v.SureTricks = -1;
            v.LhoWinners = 1;
            // The first two hands passed are the side whose rounds are counted. The second call
            // swaps the sides and goes on from the cards the first one left, so these two lines
            // cannot change places.
            v.NextTricks = SimulateConcede(sMe_, nsMe_, sPa_, nsPa_, sR_, nsR_, sL_, nsL_);
            v.LaterTricks = -SimulateConcede(sL_, nsL_, sR_, nsR_, sPa_, nsPa_, sMe_, nsMe_);
        } else if ((l | r) < ours) {
            // The cashing has used up cards before the next line compares the hands. The hand with
            // the higher card left gets the whole count in place of its own tally; if both are
            // empty, partner gets it.
            v.SureTricks = SimulateCash(v.HonourClass);
            (sPa_ < sMe_ ? v.MyWinners : v.PartnerWinners) = v.SureTricks;
            if ((sL_ != 0 || RhoCanRegainLead(suit)) && (sR_ != 0 || LhoCanRegainLead(suit))) {
                v.NextTricks = -SimulateConcede(sL_, nsL_, sR_, nsR_, sPa_, nsPa_, sMe_, nsMe_);
                v.LaterTricks = SimulateConcede(sMe_, nsMe_, sPa_, nsPa_, sR_, nsR_, sL_, nsL_);
            } else if (sL_ < sMe_ && nsPa_ > 0 && nsMe_ >= 2 && nsR_ >= 2 && Nth(sR_, 2) < sMe_) {
                v.NextTricks = -1;
                v.LaterTricks = 1;
            } else if (!SuitContract()) {
                const int lhoLeft = nsL_, rhoLeft = nsR_, myLeft = nsMe_;
                if (lhoLeft >= rhoLeft && PartnerCanReachSafely(SeatLho(seat), suit))
                    v.NextTricks = -lhoLeft;
                else if (rhoLeft >= lhoLeft && PartnerCanReachSafely(SeatRho(seat), suit))
                    v.NextTricks = -rhoLeft;
                else
                    v.NextTricks = -myLeft;
                UseView(seat, suit);
            } else {
                v.NextTricks = -nsMe_;
            }
            if (G.TrickPosition != 1 && R() < Me() && L() < M2() &&
                v.SureTricks - v.NextTricks < nMe()) {
                // Gives them one more round now and us one later, which leaves the net unchanged.
                // With 2 sure tricks, NextTricks -1 and four cards in my hand, 3 rounds are
                // accounted for; as 3 < 4, the phases become -2 and 1.
                v.NextTricks -= 1;
                v.LaterTricks += 1;
            }
        } else {
            // Their side holds the top card.
            v.SureTricks = -SimulateConcede(sL_, nsL_, sR_, nsR_, sPa_, nsPa_, sMe_, nsMe_);
            v.NextTricks = SimulateConcede(sMe_, nsMe_, sPa_, nsPa_, sR_, nsR_, sL_, nsL_);
            (sL_ < sR_ ? v.RhoWinners : v.LhoWinners) = -v.SureTricks;
            if (pa < me && me < T2() && v.NextTricks > 0) {
                v.NextTricks -= 1;
                v.SureTricks -= 1;
            }
            v.LaterTricks = -SimulateConcede(sL_, nsL_, sR_, nsR_, sPa_, nsPa_, sMe_, nsMe_);
        }
    }

    // The sum must come before a possible ruff cuts SureTricks to 0, so NetTricks keeps the count
    // without the ruff. SuitRuns comes last because it has to see the cut value.
    v.NetTricks = v.SureTricks + v.NextTricks + v.LaterTricks;
    if (TheyCanRuff() && v.SureTricks > 0) v.SureTricks = 0;
    v.SuitRuns = v.SureTricks >= v.OurLongest;
}

int PlayRules::SimulateConcede(int& a, int& na, int& b, int& nb, int& x, int& nx, int& y, int& ny) {
    for (int i = 0; i <= 13; ++i) {
        if ((x | y) >= (a | b)) return i;
        // The higher of a and b normally wins while the other hand throws its lowest. A lone
        // winner goes first, as it would otherwise fall under its partner's top card: with a = A
        // 3, b = K and Q J against them, the K wins over the 3 and the A wins next, 2 rounds
        // instead of 1.
        const bool aWins = (nb != 1 || (x | y) >= b) && (b < a || (na == 1 && (x | y) < a));
        if (aWins) {
            DropHighest(a, na);
            DropLowest(b, nb);
        } else {
            DropHighest(b, nb);
            DropLowest(a, na);
        }
        DropLowest(x, nx);
        DropLowest(y, ny);
    }
    throw LogicError("SimulateConcede");
}

int PlayRules::SimulateCash(int c) {
    bool lhoPlaysHigh = false, rhoPlaysHigh = false;
    const bool duringTrick = G.TrickPosition != 1;
    // Partner's card when it takes the trick: its second card to keep the
    // lead in my hand, while that card is still in its copy; else its top.
    auto partnerCard = [&]() {
        const int second = P2();
        if (c > 0 && sR_ < second && (sPa_ & second) != 0) {
            c = 0;
            return second;
        }
        return Hi(sPa_);
    };
    // A suit holds at most 13 cards, so the cashing ends within 13 rounds.
    for (int i = 0; i <= 13; ++i) {
        if ((sL_ | sR_) >= (sMe_ | sPa_)) return i;
        // Partner's winner goes first while its hand is the shorter, which unblocks the suit. With
        // a bare A facing K Q 2 against J high, the A takes my 2, then K and Q win: 3 tricks. My K
        // first would swallow the A.
        if (nsPa_ < nsMe_ && sPa_ > (sL_ | sR_)) {
            const int t = partnerCard();
            if (duringTrick && sR_ < t) lhoPlaysHigh = true;
            sPa_ &= ~t;
            --nsPa_;
            if (nsMe_ > 0) V().PartnerWinners += 1;
            DropLowest(sMe_, nsMe_);
        } else if ((sL_ | sR_) < Hi(sMe_) || sPa_ < Hi(sMe_)) {
            if (c < 0 && sL_ < M2()) c = 0;
            const int g = Hi(sMe_);
            if (duringTrick && sL_ < g) rhoPlaysHigh = true;
            if ((sL_ | sR_) < g) V().MyWinners += 1;
            sMe_ &= ~g;
            --nsMe_;
            DropLowest(sPa_, nsPa_);
        } else {
            const int t = partnerCard();
            if (nsMe_ > 0) V().PartnerWinners += 1;
            sPa_ &= ~t;
            --nsPa_;
            DropLowest(sMe_, nsMe_);
        }
        // The direct decrements above have no lower bound, unlike those in DropLowest, so a length
        // that disagrees with its holding shows up here as a negative count.
        if (nsMe_ < 0 || nsPa_ < 0) throw LogicError("SimulateCash");
        if (lhoPlaysHigh)
            DropHighest(sL_, nsL_);
        else
            DropLowest(sL_, nsL_);
        if (rhoPlaysHigh)
            DropHighest(sR_, nsR_);
        else
            DropLowest(sR_, nsR_);
    }
    throw LogicError("SimulateCash");
}

bool PlayRules::RhoCanRegainLead(int suit) {
    if (RhoTrumpCount > 0 && suit != static_cast<int>(G.LastStrain)) return true;
    const int seat = ViewSeat(), own = ViewSuit();
    int last = -1;
    for (int t = 0; t < 4; ++t)
        if (t != suit) {
            SetSuitView(seat, t);
            last = t;
        }
    (void)last;
    const bool result = R() > Ours() && nL() >= 2;
    UseView(seat, own);
    return result;
}

bool PlayRules::LhoCanRegainLead(int suit) {
    if (LhoTrumpCount > 0 && suit != static_cast<int>(G.LastStrain)) return true;
    const int seat = ViewSeat(), own = ViewSuit();
    for (int t = 0; t < 4; ++t)
        if (t != suit) SetSuitView(seat, t);
    const bool result = L() > Ours() && nR() >= 2;
    UseView(seat, own);
    return result;
}

int PlayRules::ClassifyHonours() {
    const int ol = OL(), tl = TL();
    if (tl <= 1 || ol <= 1) return 0;
    const int ours = Ours(), theirs = Theirs();
    const int k = ol < tl ? ol : tl;
    // k is the number of rounds for which both sides' longest hands can follow. If one side's best
    // k cards all beat the other side's top, the lie of the honours changes nothing: A K Q against
    // J high with k = 3 gives 0.
    if (theirs < Nth(ours, k) || ours < Nth(theirs, k)) return 0;
    const int me = Me(), pa = Pa(), l = L(), r = R();
    const int m2 = M2(), m3 = M3(), o2 = O2(), t2 = T2(), t3 = T3();
    const int p2 = P2(), l2 = L2(), r2 = R2();
    const int nme = nMe(), npa = nPa(), nl = nL(), nr = nR();

    if ((r | t2) < p2 && p2 < l && l < pa && me < theirs) return 1;
    const bool weak = theirs >= pa;
    if (!weak && t2 < p2 && p2 < r) return -1;
    if ((r | t2) < m2 && m2 < l && nl > 1 && l < me && pa < theirs) return -1;
    // Doubling or halving a holding shifts it by one rank, so the last test passes when my two
    // best cards are not adjacent. K J compares 4096 with 5120 and passes; K Q compares 8192 with
    // 6144 and fails.
    if ((l | pa) < me && me <= r && nme > 1 && nr > 1 && pa < t2 && 2 * m2 < me / 2) return -2;
    if ((l | t2) < m2 && m2 < r && r < me && nr > 1) return weak ? -1 : 0;
    if (me < theirs && (r | t2) < pa && pa < l && npa >= 2 && nl >= 2) return 1;
    if ((l | t2) < me && me < r && pa < r2 && o2 < t2 && nme > 1 && nr > 1) return -1;
    if (t2 < me && me < l && r < me && nl >= 2) {
        if ((t2 >= m2 || weak) && (t2 >= o2 || (pa & o2) == 0 || (o2 >= l && weak))) {
            if (t2 < pa) return 0;
            return nr == 1 ? 0 : -1;
        }
        return 1;
    }
    if (l < pa && pa < r && nr > 1 && m2 < t2 &&
        ((p2 < r2 && npa > 1) || (t2 < pa && nl > 1 && m2 < t2 && p2 < t2))) {
        if ((r2 | l2) < me) return 1;
        if (theirs < me && nme == 1) return 0;
        if (ours >= t2) return -1;
        if (tl > 2 && Nth(theirs, 4) >= o2) return -1;
        return 0;
    }
    const int pa3 = Nth(pa, 3);
    // Partner's third card can win if LHO's top card is caught: A K J with Q 4 3 at LHO and RHO's
    // best below the J gives 1. The next test mirrors this for my hand and RHO.
    if (npa > 2 && theirs < p2 && (pa3 | r) < l && nme > 0 && r < pa3) return 1;
    if (nme > 2 && theirs < m2 && nr > 2 && (l | m3) < r && npa > 0 && pa < theirs && l < m3)
        return -1;
    if (((me | theirs) >= pa || (me | r) >= p2 || p2 >= l2 || npa < 3) &&
        ((r | t2) >= pa || t3 >= m2 || npa < 3)) {
        if ((r | pa) < me && ours < l && nl > 1) {
            if (ours < Nth(l, ol) || t2 < (pa | m2) || (ours < l2 && (tl < 3 || t3 < (m3 | p2))))
                return 0;
            return me > Nth(theirs, nme) ? -1 : 0;
        }
        if (ours >= r || (l | r2) >= pa || t2 >= p2) {
            if ((l | r2) < me && me < r && nr > 1) return -1;
            if (tl > 2 && nme > 2 && ours < t2 && pa < m2)
                return (t3 < me && (l & t3) != 0) ? -1 : 0;
            // Bits 14 down to 11 are ace, king, queen and jack: my A K and partner's J surround
            // LHO's Q. With three cards at LHO, the Q does not drop under the A and K.
            const bool aceKing = (me & (1 << 14)) && (me & (1 << 13));
            if (aceKing && (l & (1 << 12)) && (pa & (1 << 11)) && nme >= 4 && nl >= 3 && npa >= 2)
                return 1;
            return 0;
        }
    }
    return 1;
}

int PlayRules::ClassifyLength() {
    const int npa = nPa();
    if (npa <= 1) return 0;
    const int ours = Ours(), theirs = Theirs();
    const int o2 = O2();
    if (theirs < o2) return 0;
    const int me = Me(), pa = Pa(), l = L(), r = R();
    const int ol = OL(), tl = TL();
    const int m2 = M2(), t2 = T2(), p2 = P2(), l2 = L2();
    const int nl = nL(), nr = nR();

    if (npa == 2 && (Touching(Hi(me), p2) || Touching(p2, Hi(me)))) return 0;
    if (theirs < Nth(ours, ol)) return 0;
    if (ol >= tl && theirs < Nth(ours, tl)) return 0;
    if ((nr == 1 && ours < r) || (nl == 1 && ours < l)) return 0;
    // LHO's top lies between my second card and partner's best: partner A 5, me Q J and LHO K 4 3,
    // with the 10 next outside, gives 1. If LHO has just two cards, partner's second must also be
    // below LHO's top. The following test is the mirror image for RHO.
    if ((theirs < pa || PartnerCanRuff()) && m2 < l && t2 < m2 && (nl > 2 || (nl == 2 && p2 < l)))
        return 1;
    if ((theirs < me || ICanRuff()) && p2 < r && t2 < p2 && (nr > 2 || (nr == 2 && m2 < r)))
        return -1;
    if ((r | l2) >= m2 || l >= pa) return 0;
    return 1;
}

} // namespace tw::play
