#include "deal/CustomHands.h"

#include "deal/DealGenerator.h"
#include "deal/GameState.h"
#include "deal/HandFile.h"
#include "deal/ProgramFolder.h"

#include <algorithm>
#include <bit>
#include <cctype>

namespace tw::deal {

namespace {

// The cards two to ten of a suit.
constexpr Holding SpotCards = 0x7FCu;

int CardsOf(const TSuitData& suit) {
    return std::popcount(suit.Cards & 0x7FFCu);
}

} // namespace

std::vector<std::string> StorableHandFileNames(const ProgramFolder& folder) {
    std::vector<std::string> out, names;
    // A folder that cannot be listed offers no file to choose: a name
    // typed is still taken.
    folder.ListFiles(".zkf", names, nullptr);
    for (const auto& name : names) {
        const std::string base = name.substr(0, name.size() - 4);
        const std::string upper = UpperAscii(base);
        if (upper == "NEW HANDS" || upper == "OLD HANDS" || upper.rfind("TF_", 0) == 0) continue;
        out.push_back(base);
    }
    return out;
}

std::string PlainHandFileBase(std::string typed) {
    if (!IsPlainFileName(typed + ".zkf")) typed = SafeFileName(typed);
    return typed;
}

CustomHands::CustomHands(GameState& state, TZKF& handFile, DealGenerator& dealer,
                         const ProgramFolder& folder)
    : state_(state), handFile_(handFile), dealer_(dealer), folder_(folder) {}

THands& CustomHands::Hand(int seat) {
    return state_.Hands[seat];
}
const THands& CustomHands::Hand(int seat) const {
    return state_.Hands[seat];
}

int CustomHands::BoardNumber() const {
    return handFile_.DealNumber;
}

// --- opening and the file ----------------------------------------------------------

void CustomHands::FormActivate() {
    for (int seat = North; seat <= West; ++seat)
        tableSuits_[seat] = Hand(seat).Suits;
    tableLastStrain_ = state_.LastStrain;
    tableFile_ = handFile_.FileName;
    tableDeal_ = handFile_.DealNumber;
    stored_ = edited_ = false;
    DealComplete = false;
    state_.LastStrain = 3;
    // Once the board at the table is over its deal is the outline on
    // screen at first. While it is still being bid or played the hands
    // start empty: the board goes on when the editor is left without a
    // choice, and the player would have seen every hand of it.
    const bool boardInPlay = state_.GamePhase != PhaseHandOver;
    for (int seat = North; seat <= West; ++seat)
        for (auto& suit : Hand(seat).Suits) {
            if (boardInPlay) suit.DealtCards = 0;
            suit.DealtSmall = 0;
        }
    DealToHand = North;
    // The custom file is opened first, so that the first board's dealer and
    // vulnerability are those of the board it will be stored as.
    handFile_.OpenZKF(CustomHandsFileName);
    FileUpdate();
    NewCustomHand();
}

void CustomHands::FileUpdate() {
    FileNames = StorableHandFileNames(folder_);
    FileIndex = -1;
    const std::string open = UpperAscii(handFile_.FileName);
    for (std::size_t i = 0; i < FileNames.size(); ++i)
        if (UpperAscii(FileNames[i] + ".zkf") == open) FileIndex = static_cast<int>(i);
    LastDeal = handFile_.TheLastHand();
    handFile_.DealNumber = LastDeal + 1;
}

void CustomHands::ComboBoxExit(const std::string& chosen) {
    handFile_.Save();
    std::string name = chosen.empty() ? std::string(CustomHandsFileName) : chosen;
    // A typed name is a file of the program folder, never a path.
    name = PlainHandFileBase(std::move(name));
    if (!handFile_.OpenZKF(name)) handFile_.OpenZKF(CustomHandsFileName);
    FileUpdate();
    dealer_.ChooseBoardDealer();
    dealer_.ChooseBoardVul();
}

// --- the outline ---------------------------------------------------------------------

void CustomHands::NewCustomHand() {
    dealer_.ChooseBoardDealer();
    dealer_.ChooseBoardVul();
    ResetCustomHands();
    DealToHand = North;
    PrintSomeCustomHands();
}

void CustomHands::ResetCustomHands() {
    for (int seat = North; seat <= West; ++seat)
        for (auto& suit : Hand(seat).Suits) {
            suit.Cards = suit.DealtCards;
            suit.SmallCards = suit.DealtSmall;
            suit.Length = CardsOf(suit);
        }
    PrintSomeCustomHands();
}

bool CustomHands::AddCardClick(char suitLetter, char which) {
    const Strain strain = SuitOfChar(suitLetter);
    if (strain > Spades) return false;
    const TSuit suit = static_cast<TSuit>(strain);
    TSuitData& data = Hand(DealToHand).Suits[suit];
    if (which == 'V') {
        NewVoid(DealToHand, suit);
    } else {
        const int rank = which == 'X' ? 1 : RankOfChar(which);
        if (rank == 0) return false;
        // A hand holds 13 cards at most.
        if (Hand(DealToHand).TotalCards() >= 13) return false;
        if (rank == 1 ? !SmallButtonEnabled(suit) : !RankButtonEnabled(suit, rank)) return false;
        if (data.SmallCards < 0) data.SmallCards = 0; // a card ends the void
        if (rank == 1)
            data.SmallCards += 1;
        else
            data.Cards |= Holding{1} << rank;
    }
    edited_ = true;
    PrintSomeCustomHands();
    return true;
}

void CustomHands::CardClick(Seat seat, TSuit suit, int rank) {
    TSuitData& data = Hand(seat).Suits[suit];
    if (rank == 0) {
        if (data.SmallCards < 0) data.SmallCards = 0;
    } else if (rank == 1) {
        if (data.SmallCards > 0) data.SmallCards -= 1;
    } else if (rank >= 2 && rank <= Ace) {
        data.Cards &= ~(Holding{1} << rank);
    }
    data.Length = CardsOf(data);
    edited_ = true;
    DealToHand = seat;
    PrintSomeCustomHands();
}

void CustomHands::NewVoid(Seat seat, TSuit suit) {
    TSuitData& data = Hand(seat).Suits[suit];
    data.SmallCards = -1;
    data.Cards = 0;
    data.Length = 0;
}

void CustomHands::ToHandGroupClick(Seat seat) {
    DealToHand = seat;
    PrintSomeCustomHands();
}

void CustomHands::DealerGroupClick(Seat seat) {
    handFile_.Dealer = seat;
}

void CustomHands::VulGroupClick(int vulnerability) {
    handFile_.Vulnerability = static_cast<std::uint8_t>(vulnerability & 3);
}

void CustomHands::ButClearClick() {
    for (int seat = North; seat <= West; ++seat)
        for (auto& suit : Hand(seat).Suits) {
            suit.Cards = 0;
            suit.SmallCards = 0;
            suit.Length = 0;
        }
    edited_ = true;
    DealToHand = North;
    PrintSomeCustomHands();
    DealComplete = false;
}

void CustomHands::PrintSomeCustomHands() {
    THands& hand = Hand(DealToHand);
    for (auto& suit : hand.Suits)
        suit.Length = CardsOf(suit);
    DealComplete = false;
    if (hand.TotalCards() < 13) return;
    for (int step = 1; step < 4; ++step) {
        const auto next = static_cast<Seat>((DealToHand + step) & 3);
        if (Hand(next).TotalCards() < 13) {
            DealToHand = next;
            return PrintSomeCustomHands();
        }
    }
    bool noSmall = true;
    for (int seat = North; seat <= West; ++seat)
        for (const auto& suit : Hand(seat).Suits)
            noSmall = noSmall && suit.SmallCards <= 0;
    DealComplete = noSmall;
}

bool CustomHands::ButDealClick() {
    // A complete deal on screen that the player has not changed since it was
    // stored goes back to its saved outline, all four hands together:
    // never a mix of the deal shown and the saved one. A deal the player gave
    // card by card is itself the outline.
    if (DealComplete && !edited_) ResetCustomHands();
    DealComplete = false;
    for (int seat = North; seat <= West; ++seat)
        for (auto& suit : Hand(seat).Suits) {
            suit.DealtCards = suit.Cards;
            suit.DealtSmall = suit.SmallCards;
        }
    if (!FillInCards()) {
        ResetCustomHands();
        return false;
    }
    ButStore();
    return true;
}

bool CustomHands::FillInCards() {
    for (int seat = North; seat <= West; ++seat)
        if (Hand(seat).TotalCards() > 13) return false;
    LetterDeck deck;
    for (char letter : CardAlphabet)
        deck.Append(letter);
    // Every exact card leaves the deck; a card given to two hands cannot be dealt.
    Holding used[4] = {0, 0, 0, 0};
    for (int seat = North; seat <= West; ++seat)
        for (int s = Clubs; s <= Spades; ++s) {
            const Holding cards = Hand(seat).Suits[s].Cards & 0x7FFCu;
            if (cards & used[s]) return false;
            used[s] |= cards;
            for (int rank = 2; rank <= Ace; ++rank)
                if (cards >> rank & 1u) deck.Remove(CardLetter(s, rank));
        }
    int suit = 0, rank = 0;
    // The "x" cards: spot cards of their suit still in the deck.
    for (int seat = North; seat <= West; ++seat)
        for (int s = Clubs; s <= Spades; ++s) {
            TSuitData& data = Hand(seat).Suits[s];
            if (data.SmallCards <= 0) continue;
            LetterDeck pool;
            for (int r = 2; r <= 10; ++r)
                if (!(used[s] >> r & 1u)) pool.Append(CardLetter(s, r));
            if (pool.Size < data.SmallCards) return false;
            for (int k = data.SmallCards; k > 0; --k) {
                const char letter = dealer_.DrawRandomCard(pool, seat, suit, rank);
                deck.Remove(letter);
                used[suit] |= Holding{1} << rank;
            }
            data.SmallCards = 0;
        }
    // The rest of a partly given hand: first its suits that hold no card and
    // are not void, when there are such; then any of its suits not void.
    auto fill = [&](int seat, bool emptySuitsFirst) {
        THands& hand = Hand(seat);
        bool allowed[4];
        bool anyEmpty = false;
        for (int s = Clubs; s <= Spades; ++s)
            anyEmpty = anyEmpty || (hand.Suits[s].SmallCards >= 0 && hand.Suits[s].Length == 0);
        for (int s = Clubs; s <= Spades; ++s) {
            const TSuitData& data = hand.Suits[s];
            allowed[s] =
                data.SmallCards >= 0 && (!emptySuitsFirst || !anyEmpty || data.Length == 0);
        }
        LetterDeck pool;
        for (int k = 0; k < deck.Size; ++k) {
            const char letter = deck.At(k);
            int s = 0, r = 0;
            DealGenerator::CardOfLetter(letter, s, r);
            if (allowed[s]) pool.Append(letter);
        }
        const int lack = 13 - hand.TotalCards();
        if (pool.Size < lack) return false;
        for (int k = 0; k < lack; ++k)
            deck.Remove(dealer_.DrawRandomCard(pool, seat, suit, rank));
        return true;
    };
    for (int seat = North; seat <= West; ++seat) {
        const int total = Hand(seat).TotalCards();
        if (total >= 1 && total <= 12 && !fill(seat, true)) return false;
    }
    for (int seat = North; seat <= West; ++seat)
        if (Hand(seat).TotalCards() < 13 && !fill(seat, false)) return false;
    PrintSomeCustomHands();
    return true;
}

void CustomHands::ButStore() {
    for (int seat = North; seat <= West; ++seat)
        for (int s = Clubs; s <= Spades; ++s)
            handFile_.Holdings[seat][s] = Hand(seat).Suits[s].Cards;
    // A board given by hand comes from no seed.
    handFile_.HandSeed.clear();
    handFile_.WriteDeal();
    // Saved at once, so that no stored board is lost.
    handFile_.Save();
    stored_ = true;
    handFile_.DealNumber += 1;
    NewCustomHand();
    DealComplete = true;
    edited_ = false;
}

void CustomHands::FormClose(bool ok) {
    if (ok) {
        if (handFile_.DealNumber == LastDeal + 1) {
            handFile_.OpenNewHands();
            handFile_.DealNumber = handFile_.TheLastHand();
        } else {
            handFile_.DealNumber = LastDeal;
            handFile_.Save();
        }
    } else {
        // The boards stored stay stored; the table goes on where it was.
        if (stored_) handFile_.Save();
        if (!handFile_.OpenZKF(tableFile_)) handFile_.OpenNewHands();
        handFile_.DealNumber = tableDeal_;
        if (handFile_.HasDeal(tableDeal_)) handFile_.ReadDeal(tableDeal_);
    }
    for (int seat = North; seat <= West; ++seat)
        Hand(seat).Suits = tableSuits_[seat];
    state_.LastStrain = tableLastStrain_;
}

// --- what the window shows -------------------------------------------------------

bool CustomHands::Shaded(Seat seat) const {
    return !DealComplete && seat != DealToHand;
}

Holding CustomHands::SuitRanksInUse(TSuit suit) const {
    Holding out = 0;
    for (int seat = North; seat <= West; ++seat)
        out |= Hand(seat).Suits[suit].Cards & 0x7FFCu;
    return out;
}

int CustomHands::SuitXCount(TSuit suit) const {
    int out = 0;
    for (int seat = North; seat <= West; ++seat)
        out += std::max(0, Hand(seat).Suits[suit].SmallCards);
    return out;
}

int CustomHands::TotalXesLeft(TSuit suit) const {
    return 9 - std::popcount(SuitRanksInUse(suit) & SpotCards) - SuitXCount(suit);
}

bool CustomHands::RankButtonEnabled(TSuit suit, int rank) const {
    if (rank < 2 || rank > Ace) return false;
    if (SuitRanksInUse(suit) >> rank & 1u) return false;
    if (rank <= 10 && TotalXesLeft(suit) <= 0) return false;
    return Hand(DealToHand).TotalCards() < 13;
}

bool CustomHands::SmallButtonEnabled(TSuit suit) const {
    return TotalXesLeft(suit) > 0 && Hand(DealToHand).TotalCards() < 13;
}

} // namespace tw::deal
