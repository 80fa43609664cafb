/*
 * Stands in for the bidding and card-playing engines with predictable ones: calls come from two
 * prepared lists, one for each room, and cards from a fixed lowest-card rule. Both halves work
 * directly on the shared state_, with the dealer taken from handFile_. StartBidding must come
 * before ComputerBids, and BeginPlay needs the declarer that MakeCall worked out. In the play,
 * BeforeEachPlay notes the count, ChooseCard picks without changing the hands, and PlayCard
 * removes the card and moves the turn on.
 */
#include "support/ScriptedEngines.h"

#include "deal/GameState.h"

#include <string>
#include <utility>

namespace tw::test {

// Leaves the hands, DeclarerSeat and the place in the script alone, so ReplayAuction can use it
// without rewinding nextCall_.
void ScriptedEngines::ResetAuction() {
    state_.Auction.clear();
    state_.AuctionNotes.clear();
    state_.CallCount = 0;
    state_.LastContract = CallPass;
    state_.LastLevel = 0;
    state_.LastStrain = NoTrump;
    state_.DoubledState = Undoubled;
}

void ScriptedEngines::StartBidding() {
    state_.ShowAllHands = false;
    state_.GamePhase = PhaseBidding;
    ResetAuction();
    nextCall_ = 0;
    // The open room starts from the hands as dealt; in the other room no seat is left to a human,
    // so ComputerBids runs that auction to its end.
    if (state_.OpenRoom)
        state_.RestoreDealtHands();
    else
        for (auto& hand : state_.Hands)
            hand.HumanControlled = false;
    for (auto& hand : state_.Hands)
        hand.MeaningsShown.Clear();
}

void ScriptedEngines::ComputerBids() {
    const auto& script = state_.OpenRoom ? OpenRoomCalls : ClosedRoomCalls;
    // Stops at a human's turn and is called again afterwards. The script advances only for calls
    // made here, so it lists the computer's calls alone. Once it runs out the computer passes,
    // which lets the auction end: an empty script with no human seats gives a passed-out board.
    while (!AuctionOver() &&
           !state_.Hands[(handFile_.Dealer + state_.CallCount) & 3].HumanControlled) {
        state_.CallToMake = nextCall_ < script.size() ? script[nextCall_] : CallPass;
        ++nextCall_;
        MakeCall();
    }
}

void ScriptedEngines::MakeCall() {
    // Seats go round modulo 4: with dealer 3 and two calls made, (3 + 2) & 3 gives seat 1.
    const int seat = (handFile_.Dealer + state_.CallCount) & 3;
    const CallCode call = state_.CallToMake;
    state_.Auction.push_back(std::to_string(call));
    state_.AuctionNotes.push_back(".");
    if (IsBid(call)) {
        state_.LastContract = call;
        state_.LastLevel = static_cast<std::uint8_t>(BidLevel(call));
        state_.LastStrain = BidStrain(call);
        state_.DoubledState = Undoubled;
        // Declarer: the first of the bidding side to name the strain.
        state_.DeclarerSeat = static_cast<Seat>(seat);
        // The new call is already in Auction while CallCount is not yet raised, so the last step
        // of the loop reads the call itself. Partners share the lowest bit of the seat: if seat 0
        // bid spades first and seat 2 raises them, seat 0 is declarer.
        for (int i = 0; i <= state_.CallCount; ++i) {
            const int c = std::stoi(state_.Auction[i]);
            const int bidder = (handFile_.Dealer + i) & 3;
            if (IsBid(c) && BidStrain(c) == BidStrain(call) && (bidder & 1) == (seat & 1)) {
                state_.DeclarerSeat = static_cast<Seat>(bidder);
                break;
            }
        }
    } else if (call == CallDouble) {
        state_.DoubledState = Doubled;
    } else if (call == CallRedouble) {
        state_.DoubledState = Redoubled;
    }
    state_.Hands[seat].LastCall = call;
    ++state_.CallCount;
}

// Compares the decimal text that MakeCall stores. At least four calls are required, so three
// passes at the start still leave the fourth seat its turn.
bool ScriptedEngines::AuctionOver() const {
    const auto& a = state_.Auction;
    return a.size() >= 4 && a[a.size() - 1] == "2" && a[a.size() - 2] == "2" &&
           a[a.size() - 3] == "2";
}

// A bid is written strain first, as in "H4"; "4H" and lower case are refused. "X" doubles an
// undoubled contract and otherwise redoubles. On false, CallToMake is left unchanged.
bool ScriptedEngines::ParseCallText() {
    const std::string& t = state_.CallText;
    if (t == "P")
        state_.CallToMake = CallPass;
    else if (t == "X")
        state_.CallToMake = state_.DoubledState == Undoubled ? CallDouble : CallRedouble;
    else if (t.size() == 2 && std::string("CDHSN").find(t[0]) != std::string::npos && t[1] >= '1' &&
             t[1] <= '7')
        state_.CallToMake = MakeBid(t[1] - '0', SuitOfLetter(t.substr(0, 1)));
    else
        return false;
    return true;
}

void ScriptedEngines::SwapConventionCards() {
    // Cards and their names are exchanged together so that they keep matching; a second call
    // restores both.
    std::swap(state_.SideConventions[NorthSouth], state_.SideConventions[EastWest]);
    std::swap(state_.Options.CardNames[NorthSouth], state_.Options.CardNames[EastWest]);
    ++Swaps;
}

void ScriptedEngines::ReplayAuction(const std::vector<int>& calls) {
    ResetAuction();
    for (int call : calls) {
        state_.CallToMake = static_cast<CallCode>(call);
        MakeCall();
    }
}

// Searches back from the latest call for the seat's own last one. A seat that has not called yet
// keeps CallNone.
bidding::HintPadText ScriptedEngines::ExplainSeat(Seat seat) {
    bidding::HintPadText pad;
    pad.Caption = std::string(SeatNames[seat]) + " Showed";
    pad.Call = CallNone;
    for (int n = static_cast<int>(state_.Auction.size()) - 1; n >= 0; --n)
        if (((handFile_.Dealer + n) & 3) == seat) {
            pad.Call = std::stoi(state_.Auction[n]);
            break;
        }
    pad.CallText = BidName(pad.Call, Undoubled);
    return pad;
}

// Reads the next scripted call without advancing nextCall_, so asking for a hint does not alter
// what the computer will call.
bidding::HintPadText ScriptedEngines::HintCall() {
    const auto& script = state_.OpenRoom ? OpenRoomCalls : ClosedRoomCalls;
    bidding::HintPadText pad = TestCall(nextCall_ < script.size() ? script[nextCall_] : CallPass);
    pad.Caption = "Suggested Bid";
    return pad;
}

bidding::HintPadText ScriptedEngines::TestCall(int call) {
    bidding::HintPadText pad;
    pad.AcceptShown = true;
    pad.Caption = "Test Bid";
    pad.Call = call;
    pad.CallText = BidName(call, Undoubled);
    return pad;
}

// Must run before a card is played, since StartLength is taken from the current lengths. The seat
// after declarer leads.
void ScriptedEngines::BeginPlay(int) {
    for (auto& hand : state_.Hands)
        for (auto& suit : hand.Suits)
            suit.StartLength = suit.Length;
    state_.LedSuit = Clubs;
    state_.CardsPlayed = 0;
    state_.RealCardsPlayed = 0;
    state_.DeclarerTricks = 0;
    state_.TricksCompleted = 0;
    state_.LeaderSeat = NextSeat(state_.DeclarerSeat);
    state_.DummySeat = PartnerOf(state_.DeclarerSeat);
    state_.CurrentSeat = state_.LeaderSeat;
    state_.SetCurrentSeat();
}

// PlayCard does not raise RealCardsPlayed, so this copy is what tells ReplayPlays how many cards
// to repeat.
void ScriptedEngines::BeforeEachPlay() {
    state_.ConventionSettings = state_.CurrentSide;
    state_.RealCardsPlayed = state_.CardsPlayed;
}

CardCode ScriptedEngines::ChooseCard() {
    if (BeforeChoosing) BeforeChoosing();
    const THands& hand = state_.Hands[state_.CurrentSeat];
    const bool leading = state_.TrickPosition == 1;
    for (int suit = 0; suit < 4; ++suit) {
        // When following, other suits are skipped while the hand holds the suit led. A void hand
        // discards the lowest card of its first suit in index order, trumps included. An empty
        // hand falls through to 0.
        if (!leading && hand.Suits[state_.LedSuit].Cards != 0 && suit != state_.LedSuit) continue;
        for (int rank = 2; rank <= 14; ++rank)
            if (hand.Suits[suit].Cards & (Holding{1} << rank)) return MakeCard(suit, rank);
    }
    return 0;
}

void ScriptedEngines::PlayCard(CardCode card) {
    const Seat seat = state_.CurrentSeat;
    auto& suit = state_.Hands[seat].Suits[CardSuit(card)];
    suit.Cards &= ~(Holding{1} << CardRank(card));
    suit.Length -= 1;
    // TrickPosition still describes the card being played, as SetCurrentSeat is called only at the
    // end.
    if (state_.TrickPosition == 1) state_.LedSuit = CardSuit(card);
    state_.Plays[state_.CardsPlayed] = {card, seat};
    ++state_.CardsPlayed;
    if ((state_.CardsPlayed & 3) == 0) {
        // The trick is complete: the highest trump wins, else the highest of the suit led.
        const int first = state_.CardsPlayed - 4;
        int best = first;
        auto rank = [&](int k) {
            const CardCode c = state_.Plays[k].Card;
            const int s = CardSuit(c);
            // The bonus outweighs any rank: a trump 2 counts 102 and beats the ace led at 14,
            // while a discarded ace counts -86 and loses to a led 2. At no trump the first case
            // never applies.
            const int bonus = (state_.LastStrain < 4 && s == state_.LastStrain) ? 100
                              : s == CardSuit(state_.Plays[first].Card)         ? 0
                                                                                : -100;
            return CardRank(c) + bonus;
        };
        for (int k = first + 1; k < first + 4; ++k)
            if (rank(k) > rank(best)) best = k;
        const Seat winner = state_.Plays[best].Seat;
        ++state_.TricksCompleted;
        if ((winner & 1) == (state_.DeclarerSeat & 1)) ++state_.DeclarerTricks;
        state_.LeaderSeat = winner;
        // Index 52 lies just past the plays of a full deal, so the winner stored there overwrites
        // no card.
        state_.Plays[52].Seat = winner;
        state_.CurrentSeat = winner;
    } else {
        state_.CurrentSeat = NextSeat(seat);
    }
    state_.SetCurrentSeat();
}

// The count is tested because CurrentSeat still names the last trick's winner after card 52.
bool ScriptedEngines::ComputerToPlay() const {
    return state_.CardsPlayed < 52 && !state_.Hands[state_.CurrentSeat].HumanControlled;
}

void ScriptedEngines::UndoTrick() {
    // Has to precede the loop, while LeaderSeat is still the winner of the completed trick. An
    // even sum of seats means declarer's side won it.
    if ((state_.CardsPlayed & 3) == 0 && ((state_.LeaderSeat + state_.DeclarerSeat) & 1) == 0)
        state_.DeclarerTricks -= 1;
    // Takes back at least one card, then stops at a trick's start: from 10 cards to 8, from 8 to
    // 4. At least one card must have been played.
    do {
        state_.CardsPlayed -= 1;
        const PlayRecord& p = state_.Plays[state_.CardsPlayed];
        auto& suit = state_.Hands[p.Seat].Suits[CardSuit(p.Card)];
        suit.Cards |= Holding{1} << CardRank(p.Card);
        suit.Length += 1;
    } while ((state_.CardsPlayed & 3) != 0);
    state_.LeaderSeat = state_.Plays[state_.CardsPlayed].Seat;
    state_.CurrentSeat = state_.LeaderSeat;
    state_.TricksCompleted = state_.CardsPlayed / 4;
    state_.SetCurrentSeat();
}

void ScriptedEngines::ReplayPlays() {
    // PlayCard counts the tricks again on the way, but the count held before the replay is put
    // back at the end. The hands must hold the replayed cards again beforehand, as PlayCard
    // shortens the suits.
    const auto kept = state_.DeclarerTricks;
    state_.CardsPlayed = 0;
    state_.TricksCompleted = 0;
    state_.DeclarerTricks = 0;
    for (int i = 0; i < state_.RealCardsPlayed; ++i) {
        state_.CurrentSeat = state_.Plays[i].Seat;
        state_.SetCurrentSeat();
        PlayCard(state_.Plays[i].Card);
    }
    state_.DeclarerTricks = kept;
}

} // namespace tw::test
