/*
 * Applies and takes back cards on the live hands of a bridge deal, and answers the questions that
 * choosing a card raises. BeginPlay comes first and sets up the views, trick state and budgets.
 * PlayCard then records every card in G.Plays, and UndoTrick and TakeBackTo rebuild the hands from
 * that record, so a search can run on the real deal if it takes its cards back. SetSuitView
 * refreshes a view's derived values on demand. Holdings are compared as plain numbers: no card is
 * in two hands, so the larger number has the higher top card.
 */
#include "play/PlayCore.h"

#include "deal/LogicError.h"

#include <algorithm>
#include <string>

namespace tw::play {

PlayCore::PlayCore(DealState& state, const Clock& clock) : G(state), TheClock(clock) {}

// ---- Starting the play ------------------------------------------------------

bool PlayCore::SideConventionOn(int side, const char* code) {
    // ConventionOn answers for the side that ConventionSettings names, so the setting is switched
    // for one question and put back, and a caller in the middle of a decision keeps its own side's
    // agreements.
    Side kept = G.ConventionSettings;
    G.ConventionSettings = static_cast<Side>(side);
    bool on = G.ConventionOn(code);
    G.ConventionSettings = kept;
    return on;
}

void PlayCore::WireView(int seat, int suit) {
    SuitView v;
    v.MySeat = static_cast<Seat>(seat);
    v.PartnerSeat = PartnerOf(seat);
    v.LhoSeat = NextSeat(seat);
    v.RhoSeat = RhoOf(seat);
    v.Suit = static_cast<TSuit>(suit);
    v.TrumpSuit = IsNotrump() ? NoTrump : G.LastStrain;
    // SetSuitView recomputes when the key differs from the cards left in the suit. Zero matches no
    // suit that still has cards, so the first visit fills in the derived fields.
    v.CardsKey = 0;
    int side = SideOfSeat(seat);
    if (IsNotrump()) {
        v.UpsideDownAttitude = SideConventionOn(side, "UPAN");
        v.UpsideDownCount = SideConventionOn(side, "UPCN");
    } else {
        v.UpsideDownAttitude = SideConventionOn(side, "UPAS");
        v.UpsideDownCount = SideConventionOn(side, "UPCS");
        RefreshRuffing(v);
    }
    SuitViews[seat][suit] = v;
}

void PlayCore::BeginPlay(int thinkingTime) {
    int level = std::clamp(thinkingTime, 1, 10);
    for (int s = 0; s < 4; ++s) {
        for (int t = 0; t < 4; ++t) {
            auto& sd = G.Hands[s].Suits[t];
            // SignalCard measures against this length to tell how many cards of the suit a seat
            // has played, so it must be taken before the first card.
            sd.StartLength = sd.Length;
            WireView(s, t);
        }
        int side = SideOfSeat(s);
        SeatFosterEcho[s] = SideConventionOn(side, IsNotrump() ? "FOSN" : "FOSS");
        SeatCountSignals[s] = SideConventionOn(side, "LCOU");
    }
    CurrentView = &SuitViews[0][0];

    G.ClearTricks();
    G.NodeCount = 0;
    G.LeaderSeat = NextSeat(G.DeclarerSeat);
    G.DummySeat = PartnerOf(G.DeclarerSeat);
    G.CurrentSeat = G.LeaderSeat;
    G.SetCurrentSeat();
    G.TrickPosition = 1;
    TrickWinnerCard = 0;
    TrickWinnerSeat = G.LeaderSeat;

    ThinkLevel = level;
    // Levels 1 to 3 give two candidates, 4 to 7 three, 8 to 10 four.
    MaxLeadCandidates = level <= 3 ? 2 : level <= 7 ? 3 : 4;
    SearchBreadth = 3;
    LastBudgetCheck = 0;
    // Level 1 gets 10 seconds and level 10 gets 28, until TimeIsUp cuts the allowance after an
    // overrun.
    G.ThinkSeconds = 2.0 * level + 8.0;

    // A virtual call made last, so an override finds the trick state and budgets already set.
    ResetForNewDeal();
}

void PlayCore::ResetForNewDeal() {
    for (auto& c : PlayCandidates)
        c = 0;
    DiscardScore = 0;
    TricksLeft = 0;
    CardToBeat = 0;
    AlternativeCard = 0;
    WinnerIsOpponent = 0;
    OverLhoAndWinner = 0;
    LhoThird = 0;
    PartnerWinning = false;
    SignalHigh = false;
}

void PlayCore::BeforeEachPlay() {
    G.ConventionSettings = G.CurrentSide;
    // Cards beyond this count are treated as simulated, so a search must have taken its own cards
    // back before this runs.
    G.RealCardsPlayed = G.CardsPlayed;
    if (G.TrickPosition == 1) {
        // Levels 1 to 4 keep one running count for the deal; the higher levels start each trick
        // from zero.
        if (ThinkLevel > 4) G.NodeCount = 0;
        if (G.NodeCount > ThinkLevel * 5000) SearchBreadth = 2;
    }
}

void PlayCore::StartTurnClock() {
    G.PlayStartTime = TheClock.NowMs();
}

// ---- Play state and card application --------------------------------------

void PlayCore::CheckCardHeld(Holding holding, CardCode card) const {
    // The two lowest bits of a card code hold the suit, so both values are shifted by two to
    // compare ranks alone.
    if (((holding >> 2) & (Holding{card} >> 2)) == 0)
        throw LogicError("CheckCardHeld", "Logic Error! Play " + std::to_string(G.NodeCount) +
                                              " round " + std::to_string(G.CardsPlayed) +
                                              "  Please inform Trickworth of this Hand Number (" +
                                              HandSeed + ")");
}

bool PlayCore::BeatsWinner(CardCode card, int suit) const {
    // Two codes of one suit share their suit bits, so the larger code is the higher rank.
    if (suit == G.TrickWinnerSuit) return card > TrickWinnerCard;
    // In notrump LastStrain is above 3 and equals no suit number, so a discard never wins.
    return suit == G.LastStrain;
}

void PlayCore::PlayCard(CardCode card) {
    Seat s = G.CurrentSeat;
    TSuit suit = CardSuit(card);
    auto& sd = G.Hands[s].Suits[suit];
    // Checked before anything changes, so a LogicError leaves the hands and the trick as they
    // were.
    CheckCardHeld(sd.Cards, card);
    sd.Length -= 1;
    sd.Cards &= ~CardBit(card);
    G.Plays[G.CardsPlayed] = {card, s};

    // With 6 cards played, 6 & 3 is 2, so this is the third card of its trick.
    int position = (G.CardsPlayed & 3) + 1;
    if (position == 1 || BeatsWinner(card, suit)) {
        if (position == 1) {
            G.LedSuit = suit;
            G.LeaderSeat = s;
        }
        TrickWinnerCard = card;
        G.TrickWinnerSuit = suit;
        TrickWinnerSeat = s;
    }
    if (position == 4) {
        // Partners sit two seats apart, so their numbers have an even sum: winner 3 and declarer 1
        // give 4, a trick for declarer's side.
        if (((TrickWinnerSeat + G.DeclarerSeat) & 1) == 0) G.DeclarerTricks += 1;
        G.LeaderSeat = TrickWinnerSeat;
        CountTrick();
        // Slot 52 never gets a card; it keeps the seat that won the last trick.
        if (G.CardsPlayed == 51) G.Plays[52].Seat = TrickWinnerSeat;
    }
    G.CardsPlayed += 1;
    // The low two bits of CardsPlayed count the cards in the trick, so the sum steps round from
    // the leader: leader 2 after 5 cards gives 7 & 3 = 3. After a fourth card LeaderSeat is
    // already the winner, who leads next.
    G.CurrentSeat = static_cast<Seat>((G.LeaderSeat + G.CardsPlayed) & 3);
    G.TricksCompleted = G.CardsPlayed / 4;
    G.SetCurrentSeat();
}

void PlayCore::UndoTrick() {
    // With nothing played there is no trick to take back.
    if (G.CardsPlayed == 0) throw LogicError("UndoTrick");
    // Between tricks LeaderSeat is the winner of the trick just completed; an unfinished trick has
    // not been counted yet. The test must come before the loop changes CardsPlayed.
    if ((G.CardsPlayed & 3) == 0 && ((G.LeaderSeat + G.DeclarerSeat) & 1) == 0)
        G.DeclarerTricks -= 1;
    // Takes back at least one card and stops at a multiple of four: from 8 cards to 4, and from 6
    // also to 4.
    do {
        G.CardsPlayed -= 1;
        const PlayRecord& p = G.Plays[G.CardsPlayed];
        auto& sd = G.Hands[p.Seat].Suits[CardSuit(p.Card)];
        sd.Cards |= CardBit(p.Card);
        sd.Length += 1;
    } while ((G.CardsPlayed & 3) != 0);
    // The record of the trick's first card is still in place and names its leader. TrickWinnerCard
    // keeps its old value, because the next lead replaces it.
    G.LeaderSeat = G.Plays[G.CardsPlayed].Seat;
    G.CurrentSeat = G.LeaderSeat;
    G.TricksCompleted = G.CardsPlayed / 4;
    G.SetCurrentSeat();
}

void PlayCore::TakeBackTo(int n) {
    if (n < 0 || n > 52) throw LogicError("TakeBackTo");
    // Runs even when n equals CardsPlayed: with 6 cards and n 6, the last two are undone and
    // played again, which rebuilds the trick winner. Undoing goes by whole tricks and may pass
    // below n; the last loop then plays forward from the records.
    UndoTrick();
    while (n < G.CardsPlayed)
        UndoTrick();
    while (G.CardsPlayed < n) {
        G.CurrentSeat = G.Plays[G.CardsPlayed].Seat;
        G.SetCurrentSeat();
        PlayCard(G.Plays[G.CardsPlayed].Card);
    }
}

void PlayCore::ReplayPlays() {
    // PlayCard adds to DeclarerTricks during the replay, which would count tricks twice without
    // this copy.
    std::int32_t kept = G.DeclarerTricks;
    G.CardsPlayed = 0;
    G.TrickPosition = 1;
    for (int i = 0; i < G.RealCardsPlayed; ++i) {
        G.CurrentSeat = G.Plays[i].Seat;
        G.SetCurrentSeat();
        PlayCard(G.Plays[i].Card);
    }
    G.DeclarerTricks = kept;
}

bool PlayCore::ComputerToPlay() const {
    return G.RealCardsPlayed < 52 && !G.Hands[G.CurrentSeat].HumanControlled;
}

int PlayCore::TricksWonBySide() const {
    return IsDefender() ? G.TricksCompleted - G.DeclarerTricks : G.DeclarerTricks;
}

int PlayCore::TricksLost(bool isDefender) const {
    return isDefender ? G.DeclarerTricks : G.CardsPlayed / 4 - G.DeclarerTricks;
}

int PlayCore::TricksStillNeeded() const {
    // Defeating the contract takes 14 - (6 + level) tricks: against level 4 that is 4, less those
    // already won.
    if (IsDefender()) return 8 - G.LastLevel - TricksWonBySide();
    return G.LastLevel + 6 - G.DeclarerTricks;
}

bool PlayCore::IsLegalCard(CardCode card) const {
    Holding bit = CardBit(card);
    // Accepts exactly one rank bit, from bit 2 to bit 14.
    if (bit == 0 || (bit & (bit - 1)) != 0 || (bit & 0x7FFCu) != bit) return false;
    int suit = CardSuit(card);
    if ((CardsOf(G.CurrentSeat, suit) & bit) == 0) return false;
    bool following = (G.CardsPlayed & 3) != 0;
    return !following || suit == G.LedSuit || LengthOf(G.CurrentSeat, G.LedSuit) == 0;
}

// ---- Suit views -------------------------------------------------------------

void PlayCore::RefreshRuffing(SuitView& v) const {
    Holding mt = TrumpsOf(v.MySeat), pt = TrumpsOf(v.PartnerSeat);
    Holding lt = TrumpsOf(v.LhoSeat), rt = TrumpsOf(v.RhoSeat);
    v.AllTrumps = mt | pt | lt | rt;
    // In the trump suit's own view an empty holding also means no trumps, so these flags stay
    // false there.
    v.ICanRuff = MyLength(v) == 0 && mt != 0;
    v.PartnerCanRuff = PartnerLength(v) == 0 && pt != 0;
    v.LhoCanRuff = LhoLength(v) == 0 && lt != 0;
    v.RhoCanRuff = RhoLength(v) == 0 && rt != 0;
    v.TheyCanRuff = v.LhoCanRuff || v.RhoCanRuff;
}

void PlayCore::SetSuitView(int seat, int suit) {
    SuitView& v = SuitViews[seat][suit];
    CurrentView = &v;
    Holding me = MyCards(v), pa = PartnerCards(v), l = LhoCards(v), r = RhoCards(v);
    Holding all = me | pa | l | r;
    // The ruffing flags change only when a card of this suit or a trump
    // leaves (or comes back to) a hand: each card belongs to one seat, so the
    // two unions name the four holdings of both suits.
    if (!IsNotrump()) {
        Holding trumps = TrumpsOf(v.MySeat) | TrumpsOf(v.PartnerSeat) | TrumpsOf(v.LhoSeat) |
                         TrumpsOf(v.RhoSeat);
        if (all != v.CardsKey || trumps != v.AllTrumps) RefreshRuffing(v);
    }
    // The ruffing test has to come before this exit, since a trump can leave a hand while this
    // suit's cards stay the same.
    if (all == v.CardsKey) return;
    v.OurCards = me | pa;
    v.TheirCards = r | l;
    v.CardsKey = all;
    v.OurLongest = std::max(MyLength(v), PartnerLength(v));
    v.TheirLongest = std::max(LhoLength(v), RhoLength(v));
    v.MyLowest = LowBit(me);
    v.MySecond = NthHigh(2, me);
    v.OurSecond = NthHigh(2, v.OurCards);
    v.TheirSecond = NthHigh(2, v.TheirCards);
}

Holding PlayCore::LowestCardAbove(Holding c) const {
    Holding me = Me();
    Holding lowest = LowBit(me);
    // A holding can be a larger number than its top card, so this shortcut may miss: if my lowest
    // is the 8 and c is 8 5, the scan below finds the 8.
    if (lowest != 0 && lowest >= c) return lowest;
    // Scan upward from c's card, no further than the ace.
    for (Holding b = std::max(HighBit(c), TwoBit); b <= AceBit; b <<= 1)
        if ((me & b) != 0) return b;
    throw LogicError("LowestCardAbove");
}

Holding PlayCore::TopOfSequence(Holding c) const {
    Holding me = Me();
    while (c < AceBit && (me & (c << 1)) != 0)
        c <<= 1;
    return c;
}

Holding PlayCore::TheirCardsBesideSingletons() const {
    Holding h = 0;
    if (nL() >= 2) h |= L();
    if (nR() >= 2) h |= R();
    return h;
}

// The seat of view v can win a lead of partner's in v's suit: it ruffs, or
// its top card beats partner's lowest card and all of theirs.
bool PlayCore::CanReachIn(const SuitView& v) const {
    if (PartnerLength(v) == 0) return false;
    if (v.ICanRuff) return true;
    // A lone king is 8192, while queen, jack and ten together are 7168. A void is zero and fails
    // both comparisons.
    Holding me = MyCards(v);
    return me > LowBit(PartnerCards(v)) && me > (LhoCards(v) | RhoCards(v));
}

// The holdings are read live, but ICanRuff dates from each view's last refresh.
bool PlayCore::PartnerCanReach(int seat, int suit) {
    for (int t = 0; t < 4; ++t)
        if (t != suit && CanReachIn(SuitViews[seat][t])) return true;
    return false;
}

bool PlayCore::PartnerCanReachSafely(int seat, int suit) {
    bool found = false;
    for (int k = 1; k <= 3 && !found; ++k) {
        int t = (suit + k) & 3;
        SetSuitView(seat, t);
        found = Me() > Theirs() && nPa() > 0 && !CurrentView->TheyCanRuff;
    }
    // The loop moved CurrentView, and callers that go on reading Me() or Theirs() need it back on
    // the suit.
    SetSuitView(G.CurrentSeat, suit);
    return found;
}

bool PlayCore::PartnerReachesMe(int seat, int suit) {
    const SuitView& v = SuitViews[seat][suit];
    if (PartnerLength(v) == 0) return false;
    Holding me = MyCards(v);
    if (MyLength(v) == 0 && TrumpsOf(v.MySeat) != 0 && !IsNotrump() && suit != G.LastStrain)
        return true;
    Holding theirs = LhoCards(v) | RhoCards(v);
    if (me > LowBit(PartnerCards(v)) && me > theirs) return true;
    // Covers a suit that needs two leads: with my king and queen against their ace and jack, the
    // queen beats the jack once the ace is gone, so partner must hold two cards to lead.
    if (NthHigh(2, theirs) >= NthHigh(2, me)) return false;
    return PartnerLength(v) >= 2;
}

bool PlayCore::PartnerVoidUnderMyWinner() {
    Seat seat = G.CurrentSeat;
    if (PartnerCanReachSafely(seat, G.LedSuit)) return false;
    for (int t = 0; t < 4; ++t) {
        if (t == G.LedSuit) continue;
        const SuitView& v = SuitViews[seat][t];
        if (PartnerLength(v) == 0 && MyCards(v) > (LhoCards(v) | RhoCards(v))) return true;
    }
    return false;
}

bool PlayCore::PartnerCanRuffElsewhere() {
    if (IsNotrump()) return false;
    Seat me = G.CurrentSeat, partner = PartnerOf(me);
    if (TrumpsOf(partner) == 0) return false;
    for (int k = 1; k <= 3; ++k) {
        // Steps through the three side suits and skips trumps: strain 2 gives 3, 0, 1.
        int t = (G.LastStrain + k) & 3;
        if (LengthOf(partner, t) == 0 && LengthOf(me, t) > 0) return true;
    }
    return false;
}

// ---- Signals and the final adjustment of a following card -------------------

bool PlayCore::FosterEchoOn() const {
    return SeatFosterEcho[G.CurrentSeat];
}

// Works in stages: the agreements decide whether a high card is wanted, the lengths pick the card,
// and a list of exceptions may still cancel the signal. The card is written even when the result
// is false, so callers must test the result before using it as a signal.
bool PlayCore::SignalCard(int suit, CardCode& card) {
    SetSuitView(G.CurrentSeat, suit);
    const SuitView& v = *CurrentView;
    const Holding me = Me(), pa = Pa(), l = L(), r = R(), theirs = Theirs();
    const int nme = nMe(), npa = nPa();
    const int position = G.TrickPosition;
    const Holding queen = RankBit(Queen), jack = RankBit(Jack);
    const bool queenJack = me == (queen | jack);
    const bool kingQueen = me == (RankBit(King) | queen);

    // Whether a high card is wanted: only a defender signals, never in trumps.
    bool high = false;
    if (IsDefender() && !IsTrumpSuit(suit)) {
        if (nme == 2 && npa >= 2 && (me < queen || queenJack || kingQueen) && me < v.TheirSecond)
            high = !v.UpsideDownCount; // count with a doubleton
        else if (me > theirs || (me > v.TheirSecond && pa < theirs))
            high = !v.UpsideDownAttitude; // attitude
        else if (SeatCountSignals[G.CurrentSeat])
            high = nme % 2 == 1 ? false : nme == 2 ? (theirs > me || me < queen) : true;
        else
            high = nme == 2;
    }
    // Only while the seat has played at most one card of the suit.
    if (nme <= G.Hands[G.CurrentSeat].Suits[suit].StartLength - 2) high = false;
    // A doubleton keeps its winner.
    if (nme == 2 && (me > theirs || (me > v.TheirSecond && pa < v.TheirSecond))) high = false;

    // Which card.
    int h = (position == 1 || position == 4) ? v.TheirLongest : std::max(nR(), nL() - 1);
    // At positions 2 and 3 RHO has played and LHO has not, hence nL() - 1 above. Where lengths
    // allow, h higher cards are kept against the opponents' remaining ones: holding four with nR 2
    // and nL 3, h goes from 2 to 3, and giving up the third highest keeps two above it.
    if (h < nme)
        h += 1;
    else
        h = (nme < 5 || NthHigh(3, me) >= RankBit(10)) ? nme - 1 : 3;
    // The cap at nme - 1 keeps the lowest card out of the choice: a doubleton offers its top card,
    // three cards at lowest the middle one.
    Holding c = NthHigh(std::min(nme - 1, h), me);
    if (c == 0) high = false; // a singleton or a void has no card to spare

    if (high) {
        const Holding w = W();
        const bool partnerWins = TrickWinnerSeat == PartnerOf(G.CurrentSeat);
        if (G.TrickWinnerSuit == suit && c > w && partnerWins &&
            (position == 4 || (position == 3 && l < w)))
            high = false;
        else if (c > jack && nme % 2 == 0 && !queenJack && !kingQueen && v.TheirLongest > 2)
            high = false;
        else if (nme == 3 && c >= RankBit(8))
            high = false;
        else if (nme == 2 && c == jack &&
                 !(position == 3 && w > jack && (partnerWins || (r | l) > jack)))
            high = false;
        else if (npa < nme && theirs > me &&
                 ((position == 4 && nme == v.TheirLongest + 1) ||
                  ((position == 2 || position == 3) && std::max(nL(), nR() + 1) == nme)))
            high = false;
    }
    // From 7 6 2 with the 6 chosen, the 7 is played: it costs no more and shows more clearly as
    // high.
    if (high) c = TopOfSequence(c);
    card = static_cast<CardCode>(c | static_cast<Holding>(suit));
    // NormaliseCard reads this flag, so the latest SignalCard call must be the one for the card
    // being normalised.
    SignalHigh = high;
    return high;
}

CardCode PlayCore::NormaliseCard(CardCode card) {
    Holding c = CardBit(card);
    if (!SignalHigh) {
        Holding held = CardsOf(G.CurrentSeat, G.LedSuit);
        // Touching cards have equal power: given the queen from Q J 10, a defender plays the ten;
        // given the ten, declarer's side plays the queen.
        if (IsDefender()) {
            while (c > TwoBit && (held & (c >> 1)) != 0)
                c >>= 1;
        } else {
            while (c < AceBit && (held & (c << 1)) != 0)
                c <<= 1;
        }
    }
    return static_cast<CardCode>(c | G.LedSuit);
}

// ---- Search budgets ---------------------------------------------------------

void PlayCore::CountTrick() {
    G.NodeCount += 1;
    // LastBudgetCheck is a multiple of 64, so the checks stay in step when BeforeEachPlay zeroes
    // the count. At level 4 the limit is 20000, and the first check past it comes at 20032.
    if ((G.NodeCount - LastBudgetCheck) % 64 == 0) {
        LastBudgetCheck = G.NodeCount;
        if (G.NodeCount > ThinkLevel * 5000) SearchBreadth = std::min(SearchBreadth, 1);
    }
}

bool PlayCore::TimeIsUp() {
    // Equal counts mean no simulated card is on the table.
    if (G.RealCardsPlayed > 24 || G.CardsPlayed == G.RealCardsPlayed) return false;
    double elapsed = static_cast<double>(TheClock.NowMs() - G.PlayStartTime) / 1000.0;
    if (elapsed > G.ThinkSeconds) {
        // An overrun also shortens later turns: level 4 drops from 16 seconds to 8, levels 1 and 2
        // to the floor of 5.
        G.ThinkSeconds = std::max(5.0, 2.0 * ThinkLevel);
        return true;
    }
    return false;
}

} // namespace tw::play
