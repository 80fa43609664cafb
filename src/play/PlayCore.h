#pragma once
// The card player's picture of the deal, kept in step with every card: it
// applies a card to the hands and the trick state, decides who wins each
// trick, counts the declaring side's tricks, takes cards back and replays
// recorded cards. The same operations serve the real play at the table and
// the play-out search, which plays and takes back thousands of cards on the
// live hands; so they are small and exact.
//
// It also holds the sixteen suit views, the candidate list and the working
// variables the following rules share, the signalling rule and the search
// budgets. Members are public so that the play rules, built on top of this
// class, read like their bridge reasoning.
#include "deal/Clock.h"
#include "deal/Codes.h"
#include "deal/DealState.h"
#include "play/SuitView.h"

#include <cstdint>
#include <string>

namespace tw::play {

class PlayCore {
public:
    PlayCore(DealState& state, const Clock& clock);
    virtual ~PlayCore() = default;
    PlayCore(const PlayCore&) = delete;
    PlayCore& operator=(const PlayCore&) = delete;

    DealState& G;
    const Clock& TheClock;

    // ---- Starting the play ------------------------------------------------

    // Sets the engine up for the contract in G (declarer, strain, level) over
    // the four hands as they now stand: each seat's start lengths and its
    // sixteen views with its side's signalling agreements, the trick state
    // (opening lead by the seat after declarer), and the search budgets of the
    // thinking level, clamped to 1..10. Ends with ResetForNewDeal.
    void BeginPlay(int thinkingTime);
    // Clears everything the engine remembers from earlier decisions of a deal:
    // the views' caches, the candidate variables, the signal flag. The play
    // rules extend it with their own; BeginPlay calls it.
    virtual void ResetForNewDeal();
    // The engine's bookkeeping before each real card: RealCardsPlayed catches
    // up, and at a lead the per-trick budget of the higher levels restarts and
    // a spent budget allows three candidates again.
    void BeforeEachPlay();
    // Stamps PlayStartTime (monotonic) at the start of a computer turn, a
    // claim or a hint, for the time budget.
    void StartTurnClock();

    // ---- Play state and card application ----------------------------------

    CardCode TrickWinnerCard = 0; // the card now winning the trick
    Seat TrickWinnerSeat = North; // who played it

    // Applies the card for CurrentSeat.
    void PlayCard(CardCode card);
    // Removes the cards of the latest trick (all four of a complete trick, or
    // the cards of the trick being played).
    void UndoTrick();
    // Brings the play back to exactly n applied cards.
    void TakeBackTo(int n);
    // Re-applies the first RealCardsPlayed recorded cards to freshly restored
    // hands, keeping DeclarerTricks.
    void ReplayPlays();
    // Fewer than 52 cards really played and the seat to play is the computer's.
    bool ComputerToPlay() const;
    int GetTricksCompleted() const { return G.CardsPlayed / 4; }
    // Tricks won so far by the side of CurrentSeat.
    int TricksWonBySide() const;
    // Tricks won so far by the other side than the one named.
    int TricksLost(bool isDefender) const;
    // For declarer's side the tricks still needed to make the contract; for
    // the defenders those still needed to defeat it.
    int TricksStillNeeded() const;
    // The card must be in the holding; otherwise the engine's picture of the
    // deal is broken and a LogicError stops the operation, its message
    // naming the deal's hand seed for the report.
    void CheckCardHeld(Holding holding, CardCode card) const;
    // The hand seed of the deal being played, as its hand file records it.
    std::string HandSeed;
    // The card beats TrickWinnerCard: higher in the winner's suit, or a trump
    // over a card of another suit.
    bool BeatsWinner(CardCode card, int suit) const;
    // CurrentSeat is on the other side from declarer.
    bool IsDefender() const { return IsDefenderSeat(G.CurrentSeat); }
    bool IsDefenderSeat(int seat) const { return ((seat + G.DeclarerSeat) & 1) != 0; }
    // The card may be played now by CurrentSeat: held, and of the led suit
    // when the seat still holds that suit.
    bool IsLegalCard(CardCode card) const;

    // Live holdings and lengths of the hands.
    Holding CardsOf(int seat, int suit) const { return G.Hands[seat].Suits[suit].Cards; }
    int LengthOf(int seat, int suit) const { return G.Hands[seat].Suits[suit].Length; }
    // Notrump (LastStrain 4) has no trump suit.
    bool IsNotrump() const { return G.LastStrain > 3; }
    bool IsTrumpSuit(int suit) const { return suit == G.LastStrain; }

    // ---- Suit views ---------------------------------------------------------

    SuitView SuitViews[4][4]; // [seat][suit]
    SuitView* CurrentView = &SuitViews[0][0];

    // Makes view [seat][suit] current and refreshes it.
    void SetSuitView(int seat, int suit);

    // The four hands' holdings and lengths of a view's suit, and their trumps
    // (0 in notrump).
    Holding MyCards(const SuitView& v) const { return CardsOf(v.MySeat, v.Suit); }
    Holding PartnerCards(const SuitView& v) const { return CardsOf(v.PartnerSeat, v.Suit); }
    Holding LhoCards(const SuitView& v) const { return CardsOf(v.LhoSeat, v.Suit); }
    Holding RhoCards(const SuitView& v) const { return CardsOf(v.RhoSeat, v.Suit); }
    int MyLength(const SuitView& v) const { return LengthOf(v.MySeat, v.Suit); }
    int PartnerLength(const SuitView& v) const { return LengthOf(v.PartnerSeat, v.Suit); }
    int LhoLength(const SuitView& v) const { return LengthOf(v.LhoSeat, v.Suit); }
    int RhoLength(const SuitView& v) const { return LengthOf(v.RhoSeat, v.Suit); }
    Holding MyTrumps(const SuitView& v) const { return TrumpsOf(v.MySeat); }
    Holding PartnerTrumps(const SuitView& v) const { return TrumpsOf(v.PartnerSeat); }
    Holding LhoTrumps(const SuitView& v) const { return TrumpsOf(v.LhoSeat); }
    Holding RhoTrumps(const SuitView& v) const { return TrumpsOf(v.RhoSeat); }
    int MyTrumpLength(const SuitView& v) const { return TrumpLengthOf(v.MySeat); }
    int PartnerTrumpLength(const SuitView& v) const { return TrumpLengthOf(v.PartnerSeat); }
    Holding TrumpsOf(int seat) const { return IsNotrump() ? 0 : CardsOf(seat, G.LastStrain); }
    int TrumpLengthOf(int seat) const { return IsNotrump() ? 0 : LengthOf(seat, G.LastStrain); }

    // The same for CurrentView, in the short notation of the rules: Me, Pa, L,
    // R the holdings; nMe, nPa, nL, nR their lengths; Ours, Theirs; W the card
    // now winning the trick, as a card bit.
    Holding Me() const { return MyCards(*CurrentView); }
    Holding Pa() const { return PartnerCards(*CurrentView); }
    Holding L() const { return LhoCards(*CurrentView); }
    Holding R() const { return RhoCards(*CurrentView); }
    int nMe() const { return MyLength(*CurrentView); }
    int nPa() const { return PartnerLength(*CurrentView); }
    int nL() const { return LhoLength(*CurrentView); }
    int nR() const { return RhoLength(*CurrentView); }
    Holding Ours() const { return Me() | Pa(); }
    Holding Theirs() const { return L() | R(); }
    Holding W() const { return CardBit(TrickWinnerCard); }

    // Second-highest cards of the holdings of CurrentView.
    Holding SecondHighMine() const { return NthHigh(2, Me()); }
    Holding SecondHighPartner() const { return NthHigh(2, Pa()); }
    Holding SecondHighLHO() const { return NthHigh(2, L()); }
    Holding SecondHighRHO() const { return NthHigh(2, R()); }
    Holding SecondHighOurs() const { return NthHigh(2, Ours()); }
    Holding SecondHighTheirs() const { return NthHigh(2, Theirs()); }
    // My lowest card at or above the card c (a card bit or a holding, taken by
    // its highest card). I must hold such a card; if not, a LogicError.
    Holding LowestCardAbove(Holding c) const;
    // The card c moved up while I hold the next higher card.
    Holding TopOfSequence(Holding c) const;
    // Cards of the suit still held by the four hands.
    int CardsLeftInSuit() const { return nMe() + nPa() + nL() + nR(); }
    int ShorterOpponentLength() const { return nL() < nR() ? nL() : nR(); }
    // LHO's cards when LHO holds two or more, with RHO's when RHO does.
    Holding TheirCardsBesideSingletons() const;
    // In a suit other than `suit` (views of `seat`, not refreshed), partner
    // holds cards and the seat can ruff it or beat partner's lowest card and
    // all of their side's cards.
    bool PartnerCanReach(int seat, int suit);
    // Going up from the suit above `suit` through the other three, the first
    // where the seat's top card beats all of theirs, partner holds cards and
    // they cannot ruff. CurrentView is then CurrentSeat's view of `suit`.
    bool PartnerCanReachSafely(int seat, int suit);
    // Partner can put the seat on lead in view [seat][suit].
    bool PartnerReachesMe(int seat, int suit);
    // Partner cannot reach me safely, but is void somewhere where my top card
    // beats all of theirs.
    bool PartnerVoidUnderMyWinner();
    // Suit contract: partner holds trumps and is void in some side suit where
    // I still hold cards.
    bool PartnerCanRuffElsewhere();

    // ---- Candidates and the following rules' variables --------------------

    // The candidates of the current decision in order of preference; an empty
    // slot is 0 and every slot after it is empty.
    CardCode PlayCandidates[4] = {0, 0, 0, 0};
    // The best discard score of the last discard choice, read by the ruffing
    // rule. It has a variable of its own: a score kept in a candidate slot
    // would be tried as a card.
    int DiscardScore = 0;

    int TricksLeft = 0;           // tricks still to be played, the current one included
    Holding CardToBeat = 0;       // the first candidate: lowest card at or above; 4 = low
    int AlternativeCard = 0;      // the second: 4 a low card, 0 none (may be added), -1 none at all
    int WinnerIsOpponent = 0;     // 1 when an opponent's card is winning the trick
    Holding OverLhoAndWinner = 0; // L or W
    Holding LhoThird = 0;         // LHO's third-highest card of the led suit
    bool PartnerWinning = false;  // a seat void in the led suit: partner will win the trick
    bool SignalHigh = false;      // the result of the latest SignalCard

    // Whether the seat to play, a defender, signals with a high card in the
    // suit, and which; `card` gets the card with its suit.
    bool SignalCard(int suit, CardCode& card);
    // The side to play has the Foster echo in this contract type.
    bool FosterEchoOn() const;
    // Moves a following card within the seat's touching cards (a defender to
    // the lowest, declarer's side to the highest, unless signalling) and adds
    // the led suit.
    CardCode NormaliseCard(CardCode card);

    // Each seat's side's signalling agreements for this contract, read from
    // that side's card when the play starts, so that the search's simulated
    // decisions of both sides use their own card.
    bool SeatFosterEcho[4] = {false, false, false, false};   // FOSN / FOSS
    bool SeatCountSignals[4] = {false, false, false, false}; // LCOU

    // ---- Search budgets -----------------------------------------------------

    int SearchBreadth = 3;     // highest candidate index the search tries (1..3)
    int ThinkLevel = 4;        // the thinking-time level, 1..10
    int MaxLeadCandidates = 3; // most lead candidates per lead
    std::int32_t LastBudgetCheck = 0;

    // Budget bookkeeping for every completed trick, real or simulated.
    void CountTrick();
    // The time budget of the current turn is spent (never at the root of the
    // turn, never from the 25th real card on).
    bool TimeIsUp();

protected:
    // A convention of the given side's card, asked with the list in force
    // pointed at that side for the moment.
    bool SideConventionOn(int side, const char* code);

private:
    void WireView(int seat, int suit);
    void RefreshRuffing(SuitView& v) const;
    bool CanReachIn(const SuitView& v) const;
};

} // namespace tw::play
