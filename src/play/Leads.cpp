// Leads during play: every suit is scored for the seat on lead, the suits are
// ranked by their lead scores, and for the best of them in turn the card to
// lead is chosen, with an alternative card for the best suit, until further
// suits are not worth searching.
#include <algorithm>

#include "play/PlayRules.h"

namespace tw::play {

namespace {
// A card is one bit at its rank, so 1 << 14 is the ace, and the two lowest bits stay free for the
// suit number, which is why card | suit makes a card code. A holding is the OR of such bits.
// Comparing two holdings as numbers therefore compares their highest cards first: ace and two is
// larger than king, queen and jack. The decision chains below depend on this.
constexpr int kTen = 1 << 10;
constexpr int kQueen = 1 << 12;
constexpr int kKing = 1 << 13;
constexpr int kAce = 1 << 14;
} // namespace

// Fills PlayCandidates with at most four cards, best first, and zeroes in the unused slots. The
// best suit may give two cards and each later suit gives one, so three suits fill the four slots
// exactly. ScoreLeadSuits must run before the ranking, because RankLeadSuits uses up the scores.
void PlayRules::LeadCandidates() {
    const int seat = G.CurrentSeat;
    ScoreLeadSuits();
    std::array<RankedSuit, 4> list{};
    const int count = RankLeadSuits(list);
    PlayCandidates[3] = 0;
    // A defender gets no second card for a suit while nine or fewer cards have been played.
    AllowAlternative = !(IsDefenderSeat(seat) && G.CardsPlayed <= 9);

    int n = 0;
    for (int i = 0; i < count && i < 3; ++i) {
        const int suit = list[i].Suit;
        if (LengthOf(seat, suit) == 0) break;
        // ChooseLeadCard reads this flag too, so clearing it here affects how a later suit's card
        // is picked as well as dropping its alternative.
        if (i > 0) AllowAlternative = false;
        int card = 0, alternative = 0;
        ChooseLeadCard(suit, card, alternative);
        PlayCandidates[n++] = static_cast<CardCode>(card);
        if (n < 4 && AllowAlternative && alternative != 0)
            PlayCandidates[n++] = static_cast<CardCode>(alternative);
        if (n >= 4 || i == 2) break;
        if (i + 1 >= count || StopLeadCandidates(n, list[i + 1].Score, list)) break;
    }
    for (int k = n; k < 4; ++k)
        PlayCandidates[k] = 0;

    // The best suit's alternative gives way to the other suits' leads.
    if (PlayCandidates[2] != 0 && CardSuit(PlayCandidates[1]) == CardSuit(PlayCandidates[0])) {
        // With A and a from the best suit and B and C from the next two, A a B C becomes A B C and
        // a is dropped; A a B becomes A B a, keeping the alternative last.
        const CardCode bestAlternative = PlayCandidates[1];
        PlayCandidates[1] = PlayCandidates[2];
        if (PlayCandidates[3] != 0) {
            PlayCandidates[2] = PlayCandidates[3];
            PlayCandidates[3] = 0;
        } else {
            PlayCandidates[2] = bestAlternative;
        }
    }
    // Choosing cards has moved the current view from suit to suit, so it is set here to the suit
    // of the first candidate.
    UseView(seat, CardSuit(PlayCandidates[0]));
}

// Selection sort that marks a taken suit with LeadScore -1, so the scores are gone afterwards. The
// strict comparison from suit 3 downwards gives ties to the higher suit: scores 40, 0, 120, 40 for
// suits 0 to 3 rank as 2, 3, 0, 1. The first score of zero or less is still listed and ends the
// list, so the count is at least one.
int PlayRules::RankLeadSuits(std::array<RankedSuit, 4>& list) {
    const int seat = G.CurrentSeat;
    int count = 0;
    for (;;) {
        int best = 3;
        for (int t = 2; t >= 0; --t)
            if (SuitViews[seat][t].LeadScore > SuitViews[seat][best].LeadScore) best = t;
        const int score = SuitViews[seat][best].LeadScore;
        list[count++] = {best, score};
        SuitViews[seat][best].LeadScore = -1;
        if (score <= 0 || count >= 4) break;
    }
    return count;
}

// Decides whether the next suit, scored s, is left out once n cards are chosen. The order of the
// tests matters, since the later ones hold only for positions the earlier ones let through.
bool PlayRules::StopLeadCandidates(int n, int s, const std::array<RankedSuit, 4>& list) {
    const int best = list[0].Score;
    if (n > MaxLeadCandidates || s < 3) return true;
    // The n-th ranked suit decides whether a best suit over 500 keeps the
    // others out: after the best suit's lead and its alternative (n = 2) it
    // is the next suit, which must reach 500 too; after a single card of the
    // best suit (n = 1) it is the best suit itself, and the next suit is
    // still tried.
    if (best > 500 && n >= 1 && n <= 4 && list[n - 1].Score < 500) return true;
    // A higher ThinkLevel widens the search earlier: at level 4 every suit that got past the tests
    // above is tried from 24 real cards played.
    if (G.RealCardsPlayed >= 32 - 2 * ThinkLevel) return false;
    if (n > 2 && s < 80) return true;
    if (G.CardsPlayed >= 40) return false;
    // With ThinkLevel 2 and a best score of 300, a next suit of 150 stops the search, as the gap
    // of 150 exceeds 100 and 150 is under 250. A next suit of 210 is only 90 behind and is tried.
    return (ThinkLevel * 50 < best - s && s < 250) || (n > 1 && s < 100);
}

bool PlayRules::OtherSuitClassMinusOne(int suit) {
    const int seat = ViewSeat();
    if (IsDefenderSeat(seat) || !SuitContract()) return false;
    for (int t = 0; t < 4; ++t)
        if (t != suit &&
            (SuitViews[seat][t].HonourClass == -1 || SuitViews[seat][t].LengthClass == -1))
            return true;
    return false;
}

// Returns true for a low lead and false for a high one; ChooseLeadCard stores the result in
// LeadLow. The tests run from special to general and the first that applies decides, so moving one
// changes the answer for holdings that meet several.
bool PlayRules::HighOrLowTest() {
    const int me = Me(), pa = Pa(), l = L(), r = R();
    const int ours = Ours(), theirs = Theirs();
    const int nme = nMe(), npa = nPa(), nl = nL(), nr = nR();
    if ((nl == 1 && ours < l) || (nr == 1 && ours < r))
        return !(nme == 2 && npa > 2 && static_cast<int>(TheirCardsBesideSingletons()) < pa);
    if (me < PaLow()) return true;
    if (nme < npa && theirs < me) return false;
    if (nme == 2) {
        if (npa > 2 || (npa == 1 && TL() <= 1 && (pa | theirs) < me)) return false;
        return npa != 2 || theirs < pa;
    }
    if (npa == 1 && Nth(me, TL()) > theirs) return false;
    if (ours >= T2() && (me >= theirs || r >= pa) && (nl != 1 || ours >= l) &&
        (nr != 1 || ours >= r))
        return theirs < pa;
    return true;
}

// Picks a card against the lone card x of one opponent. On success it clears leadLow, so the
// returned card is led as the high one; otherwise it sets single and falls back to the lowest
// card. The caller passes the members LeadLow and SingleLeadCard by reference, so both change for
// the rest of the choice.
int PlayRules::CoverCardFor(int x, bool& leadLow, bool& single) {
    const int me = Me();
    if (me >= x && x >= PaLow() && L2() >= (P2() | me)) {
        leadLow = false;
        // Shifting x by one starts the search one rank higher: against the ten it begins at the
        // jack, and a holding of king and five yields the king. As me >= x and x is in another
        // hand, a card above x exists.
        const int above = LowestAtOrAbove(me, x << 1);
        return static_cast<int>(TopOfSequence(static_cast<Holding>(above)));
    }
    single = true;
    return MyLow();
}

// Lets the size of the card depend on whether partner can reach this hand in one of the other
// suits: the lowest of them is asked about when LeadLow is set, the highest when it is not. The
// trump suit is passed over, so leading suit 1 with suit 3 as trumps compares suits 0 and 2.
// TopLeadCard and LeadLow must already be set.
int PlayRules::SuitPreferenceLead(int suit) {
    const int seat = ViewSeat();
    int lo = -1, hi = -1;
    for (int t = 0; t < 4; ++t) {
        if (t == suit || (SuitContract() && t == Trump())) continue;
        if (lo < 0) lo = t;
        hi = t;
    }
    auto reaches = [&](int t) {
        if (t < 0) return false;
        const bool result = PartnerReachesMe(seat, t);
        // PartnerReachesMe may leave another view current, and the holdings read after this call
        // must be those of the suit being led.
        UseView(seat, suit);
        return result;
    };
    int card;
    if (LeadLow) {
        if (reaches(lo))
            card = MyLow();
        else if (Hi(Me()) >= kTen)
            card = M2();
        else
            card = TopLeadCard;
    } else if (reaches(hi) || Me() < T2()) {
        card = TopLeadCard;
    } else if (Theirs() < M2()) {
        // Adding one makes the bound strict, so this is the cheapest card that outranks everything
        // in theirs.
        card = LowestAtOrAbove(Me(), Theirs() + 1);
    } else {
        card = TopLeadCard;
    }
    return card | suit;
}

// Works in stages: forced cards, two chains that settle LeadLow and SingleLeadCard, then the low
// card g and the high card h, of which LeadLow picks one. SingleLeadCard means no alternative is
// offered. Later stages overwrite earlier ones, so their order is part of the rules. The view's
// values are copied to locals first because the view is switched on the way.
void PlayRules::ChooseLeadCard(int suit, int& leadCard, int& alternative) {
    const int seat = G.CurrentSeat;
    UseView(seat, suit);
    const SuitView& v = V();
    const bool defender = IsDefenderSeat(seat);
    const bool isTrump = SuitContract() && suit == Trump();
    const int me = Me(), pa = Pa(), l = L(), r = R();
    const int ours = Ours(), theirs = Theirs();
    const int nme = nMe(), npa = nPa(), nl = nL(), nr = nR();
    const int m2 = M2(), l2 = L2(), r2 = R2(), t2 = T2(), o2 = O2(), p2 = P2();
    const int hc = v.HonourClass, lc = v.LengthClass;
    const int sure = v.SureTricks, next = v.NextTricks;
    const bool runs = v.SuitRuns, partnerTop = v.PartnerHoldsTop;

    SingleLeadCard = false;
    alternative = 0;
    TopLeadCard = Hi(me);

    // Forced choices.
    if (nme == 1) {
        leadCard = me | suit;
        return;
    }
    if (npa + nl + nr == 0) {
        leadCard = TopLeadCard | suit;
        return;
    }
    if (npa > 0 && me < PaLow()) {
        // From an even number of cards a defender plays high and from an odd number low: 5-3 gives
        // the five, 5-4-3 the three.
        const bool top = npa > 1 && defender && nme % 2 == 0;
        leadCard = (top ? TopLeadCard : MyLow()) | suit;
        return;
    }

    LeadLow = !(nme == 2 && npa > 2);

    // First decision chain.
    if (hc == -1 && partnerTop) {
        SingleLeadCard = true;
    } else if (lc == 1) {
        SingleLeadCard = true;
        LeadLow = false;
    } else if (runs) {
        if (partnerTop) {
            if (theirs > me) {
                if (TL() <= 1 && nme < npa && p2 < me) LeadLow = false;
                SingleLeadCard = true;
            } else if (isTrump) {
                if (npa < nme && PartnerSureTotal <= 1 && TL() == 1 && npa > 1)
                    LeadLow = false;
                else if (nme < npa && MySureTotal <= 1 && theirs < me)
                    LeadLow = TL() == 2;
            } else if (nme < npa) {
                LeadLow = false;
            } else if (!(LowLeadPlan || OtherSuitClassMinusOne(suit))) {
                LeadLow = HighOrLowTest();
            }
        } else {
            LeadLow = false;
        }
        // With running cards a high lead needs no alternative, whichever branch above chose it.
        if (!LeadLow) SingleLeadCard = true;
    } else if (sure <= 0) {
        if (!TheyCanRuff() || pa >= theirs || hc < 0 || PartnerCanRuff()) {
            if (me < std::max(Lo(l), Lo(r))) {
                LeadLow = HighOrLowTest();
                SingleLeadCard = true;
            } else if (G.CardsPlayed < 8 && me < kTen) {
                // me < kTen means that even the highest card held is a nine or lower.
                LeadLow = false;
                SingleLeadCard = true;
            }
        } else {
            LeadLow = false;
        }
    } else {
        if (pa < theirs) LeadLow = false;
        if (r >= pa && l2 >= pa && (l >= pa || t2 >= p2))
            LeadLow = (me < theirs || OtherSuitClassMinusOne(suit)) ? partnerTop : false;
        if (LeadLow && lc == 1 && nl > 1 && me < l) {
            LeadLow = false;
        } else if (LeadLow && me < theirs) {
            if (nme == 2 && t2 < me && ours < theirs)
                LeadLow = false;
            else
                SingleLeadCard = true;
            if (t2 < me && hc == 1 && npa > 1 && nl > 2) LeadLow = false;
        }
        if (hc < 0 && nme > 2 && partnerTop) LeadLow = true;
        if (sure >= npa && !PartnerCanRuff() && lc != 1 && !LeadLow && !TenacePlan &&
            (t2 >= pa || npa < 2))
            SingleLeadCard = true;
    }

    // An opponent's singleton between partner's top card and mine.
    if ((nl == 1 && pa < l && l < me) || (nr == 1 && pa < r && r < me)) {
        // Example: partner's best is the jack, one opponent has the bare queen and the king is
        // held here. A low lead would let the queen beat the jack, while the king takes it out.
        LeadLow = false;
        SingleLeadCard = true;
    }

    // Second decision chain.
    if (lc == 1 && nl > 1 && LeadLow && npa != 2) {
        // With lc == 1, LeadLow can still be set only through the hc == -1 branch of the first
        // chain, and this step allows that lead an alternative again.
        SingleLeadCard = false;
    } else if (hc == -1 && m2 < t2) {
        SingleLeadCard = true;
    } else if (LeadLow && ours < theirs && pa < t2 && t2 < o2 && !PartnerCanRuff()) {
        LeadLow = false;
    } else if (me < theirs && SuitContract() && PartnerCanRuff()) {
        if (t2 >= m2) {
            LeadLow = true;
            SingleLeadCard = true;
        } else {
            LeadLow = (nl == 1 && ours < l) || (nr == 1 && ours < r);
            SingleLeadCard = false;
        }
    } else if (npa != 1 || nme < 3 || runs || OurSureTotal >= TricksNeeded || TL() < 2 ||
               t2 >= pa) {
        if (nme == 2 && (npa != 1 || theirs >= pa)) {
            if (npa > 2 && (theirs < me || (l < pa && pa < r && r2 < me && p2 < r2))) {
                LeadLow = false;
            } else if (PartnerSureTotal == 0 && pa < me && t2 < p2) {
                LeadLow = false;
            } else if (TL() == 1 || t2 < m2 || (nme >= TL() && t2 < p2 && t2 < me)) {
                LeadLow = false;
                SingleLeadCard = true;
            }
        }
    } else if (SuitContract() && ntMe() == 0) {
        // Reached only when npa is 1, nme at least 3, the suit does not run, more tricks are
        // needed than are sure, and t2 is below pa. Each mask drops one card of either opponent
        // from theirs; if m2 outranks the rest, a low lead is chosen and an alternative stays
        // open.
        const int withoutR = Without(Without(theirs, Hi(r)), Lo(l));
        const int withoutL = Without(Without(theirs, Hi(l)), Lo(r));
        if ((pa < r && withoutR < m2) || (pa < l && withoutL < m2)) {
            LeadLow = true;
            SingleLeadCard = false;
        }
    }

    if (LeadLow && pa < m2 && !SingleLeadCard) {
        if (TheyCanRuff() && OL() >= TL()) {
            if (Nth(me, TL()) > theirs) {
                LeadLow = false;
                SingleLeadCard = true;
            } else if (!PartnerCanRuff()) {
                LeadLow = false;
            }
        } else if (PartnerCanRuff() && defender) {
            if ((r | me) < l && t2 < m2) {
                SingleLeadCard = true;
                LeadLow = false;
            } else {
                // Sorts the other plain suits into bad ones, where the opponents can ruff or hold
                // the top card and this hand cannot ruff, and good ones. Only the last suit of
                // each kind counts: suit 0 bad and suit 2 good gives 0 < 2 and a high lead, the
                // reverse keeps the low one.
                int lastBad = 0, lastGood = 0;
                for (int t = 0; t < 4; ++t) {
                    if (t == suit || (SuitContract() && t == Trump())) continue;
                    UseView(seat, t);
                    const bool bad = (TheyCanRuff() || Theirs() >= Me()) && !ICanRuff();
                    (bad ? lastBad : lastGood) = t;
                }
                // The loop left another suit's view current; everything below reads the view again
                // and needs the led suit.
                UseView(seat, suit);
                if (lastBad < lastGood) LeadLow = false;
                SingleLeadCard = true;
            }
        } else if (theirs >= pa || npa != 1) {
            const bool secondHolds = PartnerCanRuff() ? t2 < m2 : theirs < m2;
            if ((me >= l || nl != 1) && (me >= r || nr != 1) && (l2 | r) >= pa && secondHolds)
                LeadLow = false;
        }
    }

    // If the opponents hold nothing between the two top cards, these are worth the same, as with
    // king and jack when the queen is not theirs. A low card then loses nothing.
    const int between = CardsBetween(Hi(pa), Hi(me));
    if (nme != 2 && !SingleLeadCard && lc != 1 && (theirs & between) == 0) {
        LeadLow = true;
        SingleLeadCard = true;
    } else if (!AllowAlternative || (LeadLow && theirs < MyLow()) ||
               (t2 < m2 && nl <= 2 && T3() < l) || (nr <= 2 && T3() < r) ||
               (!SingleLeadCard && (l2 | r) < pa && pa < l && m2 < l2 && me < theirs)) {
        SingleLeadCard = true;
    }

    // Late in the play the choice is opened again. AllowAlternative still blocks a second card at
    // the end, but the steps below that test SingleLeadCard now take their other path.
    if (G.CardsPlayed > 30 && SingleLeadCard && !(TL() <= 1 && npa <= 1)) SingleLeadCard = false;

    if (LeadLow && !SingleLeadCard && lc <= 0) {
        if (nr == 1 && nl > 1 && pa < t2)
            TopLeadCard = CoverCardFor(r, LeadLow, SingleLeadCard);
        else if (nl == 1 && r < me)
            TopLeadCard = CoverCardFor(l, LeadLow, SingleLeadCard);
    }

    // The low card.
    int g = 0;
    // g stays 0 only when a single high card is already settled.
    if (!(SingleLeadCard && !LeadLow)) {
        if (defender && nme % 2 == 0) {
            if (npa < 3 || Hi(me) >= kTen || (nme == 2 && npa == 1 && Touching(TopLeadCard, pa))) {
                g = MyLow();
            } else {
                g = SecondLowest(me);
                if (g >= kTen && (nl == 1 || nr == 1)) g = MyLow();
            }
        } else if (nme < 3 || LowLeadPlan) {
            g = MyLow();
        } else {
            // Two shifts down from the top is the third card of a solid run, such as the jack
            // under a king; then the top card serves as the low choice too.
            g = M3() == (TopLeadCard >> 2) ? TopLeadCard : MyLow();
        }
    }

    if (PartnerCanRuff() && SingleLeadCard && defender) {
        leadCard = SuitPreferenceLead(suit);
        return;
    }

    int h = TopLeadCard;
    if (LeadLow && SingleLeadCard) {
        // A low lead needs length or a good enough card opposite, or else partner able to get in.
        // If none holds, the lead becomes h, the second lowest card, unless that is directly below
        // the top: from 9-8-3 the nine stays.
        bool lowStands = nme >= npa || pa >= SecondLowest(me);
        if (!lowStands) {
            lowStands = PartnerCanReachSafely(SeatPartner(seat), suit);
            UseView(seat, suit);
        }
        if (lowStands) {
            leadCard = static_cast<int>(TopOfSequence(static_cast<Holding>(g))) | suit;
            return;
        }
        LeadLow = false;
        SingleLeadCard = false;
        const int second = SecondLowest(me);
        if (!(second << 1 == h)) h = second;
    } else if (LeadLow && sure < 0 && next == 0) {
        SingleLeadCard = true;
    } else if (lc == 1 && LeadLow && l < me && nl > 1 && MySureTotal > 0) {
        h = m2;
    } else if (lc == 1 && theirs < pa && nme >= 3 && (l2 | r) < o2) {
        if (me >= l) h = (m2 << 1 == TopLeadCard) ? TopLeadCard : m2;
    } else {
        // The king was dealt to this hand and has since been played, so ace and queen are now
        // neighbours and the queen does the ace's work.
        const int dealt = static_cast<int>(G.Hands[seat].Suits[suit].DealtCards);
        if ((me & kAce) && (me & kQueen) && !(me & kKing) && (dealt & kAce) && (dealt & kKing) &&
            (dealt & kQueen))
            h = kQueen;
    }
    if (defender && h == kAce && m2 == kKing) h = kKing;
    if (g != 0) {
        g = static_cast<int>(TopOfSequence(static_cast<Holding>(g)));
        // When both choices come out as the same card there is nothing left to offer as an
        // alternative.
        if (h == g) SingleLeadCard = true;
    }
    leadCard = (LeadLow ? g : h) | suit;
    if (SingleLeadCard || !AllowAlternative || theirs < m2) return;
    if (theirs >= p2) alternative = (LeadLow ? h : g) | suit;
    // A bare suit number has no card bit, and the caller takes 0 as no alternative.
    if (alternative == suit) alternative = 0;
}

} // namespace tw::play
