#include "deal/DealGenerator.h"

#include "deal/Clock.h"
#include "deal/GameState.h"
#include "deal/HandFile.h"
#include "deal/LogicError.h"
#include "deal/Prompts.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace tw::deal {

namespace {

bool SameText(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        auto up = [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; };
        return up(x) == up(y);
    });
}

// A count of the pattern: a blank or a text that is no number gives `none`.
std::int32_t PatternCount(const std::string& text, std::int32_t none) {
    int n = ParseNumber(text);
    return n == 99 ? none : n;
}

} // namespace

bool TakesRandomDeals(const std::string& fileName) {
    if (SameText(fileName, NewHandsFileName)) return true;
    // "New Hands N.zkf": where the boards of "New Hands.zkf" go on once
    // another program has made it a file that cannot take them.
    const std::string_view base = "New Hands ";
    if (fileName.size() <= base.size() + 4 || !SameText(fileName.substr(0, base.size()), base) ||
        !SameText(fileName.substr(fileName.size() - 4), ".zkf"))
        return false;
    const std::string number = fileName.substr(base.size(), fileName.size() - base.size() - 4);
    return number[0] != '0' &&
           std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
}

namespace {

// The place of the k-th set bit of a word (k from 0), one byte at a time.
std::int32_t SelectBit(std::uint64_t bits, std::int32_t k) {
    for (int byte = 0; byte < 8; ++byte, bits >>= 8) {
        auto b = static_cast<unsigned>(bits & 0xFF);
        int count = std::popcount(b);
        if (k < count) {
            for (; k > 0; --k)
                b &= b - 1;
            return 8 * byte + std::countr_zero(b);
        }
        k -= count;
    }
    return 64;
}

#if defined(__x86_64__) && defined(__GNUC__)
__attribute__((target("bmi2"))) std::int32_t SelectBitBmi2(std::uint64_t bits, std::int32_t k) {
    return std::countr_zero(__builtin_ia32_pdep_di(std::uint64_t{1} << k, bits));
}
const bool HasBmi2 = __builtin_cpu_supports("bmi2");
#endif

} // namespace

std::int32_t LetterDeck::PlaceOf(std::int32_t k) const {
    if (k < 0 || k >= Size) throw LogicError("DrawRandomCard");
#if defined(__x86_64__) && defined(__GNUC__)
    if (HasBmi2) return SelectBitBmi2(Present, k);
#endif
    return SelectBit(Present, k);
}

void LetterDeck::Append(const LetterDeck& other) {
    for (std::uint64_t bits = other.Present; bits; bits &= bits - 1)
        Append(other.Letters[static_cast<std::size_t>(std::countr_zero(bits))]);
}

char LetterDeck::Take(std::int32_t k) {
    std::int32_t place = PlaceOf(k);
    Present &= ~(std::uint64_t{1} << place);
    --Size;
    return Letters[static_cast<std::size_t>(place)];
}

void LetterDeck::Delete(std::int32_t k) {
    Take(k);
}

void LetterDeck::Remove(char letter) {
    for (std::uint64_t bits = Present; bits; bits &= bits - 1) {
        int place = std::countr_zero(bits);
        if (Letters[static_cast<std::size_t>(place)] == letter) {
            Present &= ~(std::uint64_t{1} << place);
            --Size;
            return;
        }
    }
}

std::string LetterDeck::Text() const {
    std::string text;
    for (std::uint64_t bits = Present; bits; bits &= bits - 1)
        text += Letters[static_cast<std::size_t>(std::countr_zero(bits))];
    return text;
}

DealGenerator::DealGenerator(GameState& state, TZKF& handFile, Prompts& prompts)
    : state_(state), handFile_(handFile), prompts_(prompts) {}

void DealGenerator::SeedFromClock(const Clock& clock) {
    RandSeed = static_cast<std::uint32_t>(clock.NowMs());
}

// ---------------------------------------------------------------------------
// The deal of the current board

bool DealGenerator::GetDeal() {
    state_.LastStrain = Spades;
    LastFailure = DealFailure::None;
    int board = handFile_.DealNumber;
    if (handFile_.ReadDeal(board)) {
        LoadBoardDeal();
        return true;
    }
    // A deal that is in the file but faulty is never replaced by a random
    // one, and a file of chosen deals never receives random deals.
    if (handFile_.HasDeal(board)) {
        LastFailure = DealFailure::BoardFaulty;
        prompts_.Message("Board " + std::to_string(board) + " of " + handFile_.FileName +
                             " is faulty and cannot be played.",
                         MessageKind::Error);
        return false;
    }
    if (!handFile_.TakesNewBoards()) {
        LastFailure = DealFailure::BoardMissing;
        prompts_.Message("Board " + std::to_string(board) + " is not in " + handFile_.FileName +
                             ".",
                         MessageKind::Error);
        return false;
    }
    // No board is dealt under a number that may be one set aside: until the
    // files set aside can be looked at, none is (the player is told why).
    if (!handFile_.NewBoardNumbersKnown()) {
        LastFailure = DealFailure::BoardMissing;
        return false;
    }
    board = handFile_.DealNumber;
    // A number a DEAL line cannot hold is never written: past the last, the
    // boards of random deals go on in a new "New Hands.zkf" from board 1,
    // should the player want it.
    if (board > LargestDealNumber) {
        if (!prompts_.AskYesNo("Board " + std::to_string(board) +
                               " is past the last board a hand file can hold (" +
                               std::to_string(LargestDealNumber) +
                               "). Start a New Hands file at hand number 1?")) {
            LastFailure = DealFailure::BoardMissing;
            return false;
        }
        // A new file that cannot be started (the player has been told)
        // deals nothing: the old file may hold a board 1 already.
        if (!handFile_.OpenZKF("")) {
            LastFailure = DealFailure::BoardMissing;
            return false;
        }
        handFile_.DealNumber = 1;
    }
    if (!MakeNewBoard()) {
        LastFailure = DealFailure::PatternTooRestrictive;
        return false;
    }
    LoadBoardDeal();
    return true;
}

bool DealGenerator::MakeNewBoard() {
    if (!GenerateBoardDeal()) {
        prompts_.Message(PatternTooRestrictiveMessage, MessageKind::Plain);
        return false;
    }
    // Saved with the board's table (or at shut-down): until the deal is
    // played the file holds nothing of the player's that could be lost.
    handFile_.WriteDeal();
    return true;
}

bool DealGenerator::GenerateBoardDeal() {
    if (!GenerateDeal()) return false;
    for (int seat = 0; seat < 4; ++seat)
        for (int suit = 0; suit < 4; ++suit)
            handFile_.Holdings[seat][suit] = state_.Hands[seat].Suits[suit].Cards;
    return true;
}

void DealGenerator::LoadBoardDeal() {
    for (int seat = 0; seat < 4; ++seat)
        for (int suit = 0; suit < 4; ++suit) {
            auto& s = state_.Hands[seat].Suits[suit];
            s.Cards = s.DealtCards = handFile_.Holdings[seat][suit];
            s.SmallCards = 0;
        }
    SetRelativeVul();
}

void DealGenerator::SetRelativeVul() {
    auto& rv = state_.RelativeVul;
    switch (handFile_.Vulnerability) {
    case 1:
        rv[NorthSouth] = 2;
        rv[EastWest] = 0;
        break;
    case 2:
        rv[NorthSouth] = 0;
        rv[EastWest] = 2;
        break;
    default:
        rv[NorthSouth] = 1;
        rv[EastWest] = 1;
        break;
    }
}

void DealGenerator::ChooseBoardDealer() {
    const auto& options = state_.Options;
    std::uint8_t choice = options.PracticePattern.DealerChoice;
    if (options.ProgramMode == 1 && choice != 0)
        handFile_.Dealer = static_cast<Seat>((choice - 1) & 3);
    else
        handFile_.Dealer =
            static_cast<Seat>((static_cast<std::uint32_t>(handFile_.DealNumber) - 1u) & 3u);
}

void DealGenerator::ChooseBoardVul() {
    const auto& options = state_.Options;
    if (options.ScoringMethod == 2)
        handFile_.Vulnerability = static_cast<std::uint8_t>(
            (options.Rubber[NorthSouth][0] + 2 * options.Rubber[EastWest][0]) & 3);
    else
        handFile_.Vulnerability =
            VulSchedule[static_cast<std::uint32_t>(handFile_.DealNumber) % 16u];
}

namespace {
// The card index (suit * 13 + rank - 2) of every letter, ready made.
constexpr std::array<std::uint8_t, 128> LetterIndex = [] {
    std::array<std::uint8_t, 128> t{};
    for (int k = 0; k < 26; ++k) {
        t[static_cast<std::size_t>('A' + k)] = static_cast<std::uint8_t>(k);
        t[static_cast<std::size_t>('a' + k)] = static_cast<std::uint8_t>(k + 26);
    }
    return t;
}();
// The decks an attempt starts from: each suit's spot cards two to ten in rank
// order, and the jack, queen, king and ace of clubs, diamonds, hearts, spades.
const std::array<LetterDeck, 4> FullSpotDecks = [] {
    std::array<LetterDeck, 4> decks{};
    for (int suit = 0; suit < 4; ++suit)
        for (int rank = 2; rank <= 10; ++rank)
            decks[static_cast<std::size_t>(suit)].Append(
                CardAlphabet[static_cast<std::size_t>(suit * 13 + rank - 2)]);
    return decks;
}();
const LetterDeck FullHonourDeck = [] {
    LetterDeck deck;
    for (int suit = 0; suit < 4; ++suit)
        for (int rank = Jack; rank <= Ace; ++rank)
            deck.Append(CardAlphabet[static_cast<std::size_t>(suit * 13 + rank - 2)]);
    return deck;
}();
} // namespace

void DealGenerator::CardOfLetter(char letter, int& suit, int& rank) {
    int k = LetterIndex[static_cast<unsigned char>(letter) & 127];
    suit = k / 13;
    rank = k % 13 + 2;
}

char DealGenerator::DrawRandomCard(LetterDeck& deck, int seat, int& suit, int& rank) {
    auto k = static_cast<std::int32_t>(Random(static_cast<std::uint32_t>(deck.Size)));
    char letter = deck.Take(k);
    CardOfLetter(letter, suit, rank);
    auto& s = state_.Hands[seat].Suits[suit];
    s.Cards |= Holding{1} << rank;
    s.Length += 1;
    return letter;
}

// ---------------------------------------------------------------------------
// Generation

void DealGenerator::SetDealLimits() {
    if (PureRandom) {
        // Every seat is dealt at random; the pattern's limits play no part.
        for (auto& L : DealLimits)
            L = TSeatLimits{};
        return;
    }
    const auto& pattern = state_.Options.PracticePattern;
    if (!patternRead_ || !(pattern == readPattern_)) {
        for (int seat = 0; seat < 4; ++seat) {
            auto s = static_cast<std::size_t>(seat);
            patternNumbers_.HcpMin[s] = PatternCount(pattern.HcpMin[s], 0);
            patternNumbers_.HcpMax[s] = PatternCount(pattern.HcpMax[s], 37);
            for (std::size_t suit = 0; suit < 4; ++suit) {
                patternNumbers_.SuitMin[s][suit] = PatternCount(pattern.SuitMin[s][suit], 0);
                patternNumbers_.SuitMax[s][suit] = PatternCount(pattern.SuitMax[s][suit], 13);
            }
        }
        readPattern_ = pattern;
        patternRead_ = true;
    }
    for (std::size_t seat = 0; seat < 4; ++seat) {
        auto& L = DealLimits[seat];
        L.HcpMin = patternNumbers_.HcpMin[seat];
        L.HcpMax = patternNumbers_.HcpMax[seat];
        bool balanced = pattern.Balanced[seat] == 1;
        bool suitsFree = true;
        for (std::size_t suit = 0; suit < 4; ++suit) {
            L.SuitMin[suit] = patternNumbers_.SuitMin[seat][suit];
            L.SuitMax[suit] = patternNumbers_.SuitMax[seat][suit];
            if (balanced) {
                if (L.SuitMin[suit] == 0) L.SuitMin[suit] = 2;
                if (L.SuitMax[suit] == 13) L.SuitMax[suit] = std::max(L.SuitMin[suit], 5);
            }
            suitsFree = suitsFree && L.SuitMax[suit] - L.SuitMin[suit] == 13;
        }
        L.Free = PureRandom || (L.HcpMax - L.HcpMin == 37 && !balanced && suitsFree);
    }
}

// Limits no deal can meet, found before any card is dealt: a seat's least
// points beyond what the weight table covers or above its most, a suit's
// least length above its most, more points wanted than the deck holds for
// the limited seats, or more cards wanted in one hand or one suit than there
// are.
bool DealGenerator::PatternCanBeMet() const {
    std::int32_t points = 0;
    std::array<std::int32_t, 4> suitCards{};
    for (const auto& L : DealLimits) {
        if (L.Free) continue;
        if (L.HcpLimited()) {
            if (L.HcpMin < 0 || L.HcpMin >= static_cast<std::int32_t>(HcpFrequency.size()) ||
                L.HcpMin > L.HcpMax)
                return false;
            points += L.HcpMin;
        }
        std::int32_t cards = 0;
        for (std::size_t suit = 0; suit < 4; ++suit) {
            // A suit that must be longer than it may be can never be dealt.
            if (L.SuitMin[suit] > L.SuitMax[suit]) return false;
            cards += std::max(L.SuitMin[suit], 0);
            suitCards[suit] += std::max(L.SuitMin[suit], 0);
        }
        if (cards > 13) return false;
    }
    for (auto n : suitCards)
        if (n > 13) return false;
    return points <= 37;
}

bool DealGenerator::GenerateDeal() {
    const auto& options = state_.Options;
    for (int seat = 0; seat < 4; ++seat)
        savedSuits_[seat] = state_.Hands[seat].Suits;
    auto board = static_cast<std::uint32_t>(handFile_.DealNumber);
    RandSeed = board * 100001u;
    if (handFile_.HandSeed == std::to_string(RandSeed)) {
        handFile_.Dealer = static_cast<Seat>(RandSeed & 3u);
        handFile_.Vulnerability = static_cast<std::uint8_t>((RandSeed >> 2) & 3u);
    } else {
        ChooseBoardDealer();
        ChooseBoardVul();
        RandSeed = (RandSeed & ~15u) | (static_cast<std::uint32_t>(handFile_.Vulnerability) << 2) |
                   handFile_.Dealer;
    }
    // A seed the player typed deals the next board in place of the board
    // number's: that seed is the board's own, shown and recorded, so that
    // typing it again deals the same cards (as typing the seed shown for any
    // board does). Dealer and vulnerability still follow the board number;
    // the boards after it are dealt from their numbers again.
    if (handFile_.TypedSeed != 0) {
        RandSeed = handFile_.TypedSeed;
        handFile_.TypedSeed = 0;
    }
    handFile_.HandSeed = std::to_string(RandSeed);
    PureRandom =
        options.ProgramMode == 0 || (options.PracticePattern.MixRandom == 1 && Random(100) < 50);
    SetDealLimits();
    if (!PureRandom && !PatternCanBeMet()) {
        for (int seat = 0; seat < 4; ++seat)
            state_.Hands[seat].Suits = savedSuits_[seat];
        return false;
    }

    DealAttempts = 0;
    for (;;) {
        SpotDecks = FullSpotDecks;
        HonourDeck = FullHonourDeck;
        DealAttempts += 1;
        HcpDealt = 0;
        DealOK = true;

        for (int seat = 0; seat < 4; ++seat) {
            state_.Hands[seat].ClearSuits();
            const auto& L = DealLimits[static_cast<std::size_t>(seat)];
            if (!L.Free && L.HcpLimited()) ChooseTargetHCP(seat);
            if (DealAttempts >= MaxDealAttempts) break;
        }
        if (DealAttempts >= MaxDealAttempts) break;

        for (int seat = 0; DealOK && seat < 4; ++seat)
            if (!DealLimits[static_cast<std::size_t>(seat)].Free) DealSuitMinimums(seat);
        for (int seat = 0; DealOK && seat < 4; ++seat)
            if (!DealLimits[static_cast<std::size_t>(seat)].Free) FillHandToThirteen(seat);
        if (DealOK) {
            DealUnconstrainedHands();
            return true;
        }
        if (DealAttempts >= MaxDealAttempts) break;
    }
    for (int seat = 0; seat < 4; ++seat)
        state_.Hands[seat].Suits = savedSuits_[seat];
    return false;
}

void DealGenerator::ChooseTargetHCP(int seat) {
    auto& L = DealLimits[static_cast<std::size_t>(seat)];
    const int top = std::min(31, L.HcpMax);
    std::int32_t w = 0;
    for (int h = L.HcpMin; h <= top; ++h)
        w += HcpFrequency[static_cast<std::size_t>(h)];
    auto r = static_cast<std::int32_t>(Random(static_cast<std::uint32_t>(w / 16)) * 16);
    int h = L.HcpMin;
    std::int32_t acc = HcpFrequency[static_cast<std::size_t>(h)];
    while (r >= acc && h < 31) {
        h += 1;
        acc += HcpFrequency[static_cast<std::size_t>(h)];
    }
    L.Target = h;
    L.Cap = L.HcpMax;
    if (L.Target > 37 - HcpDealt) {
        DealOK = false;
        return;
    }
    HcpDealt += DealHonoursToHCP(seat);
}

std::int32_t DealGenerator::DealHonoursToHCP(int seat) {
    const auto& L = DealLimits[static_cast<std::size_t>(seat)];
    auto& hand = state_.Hands[seat];
    LetterDeck work;
    std::int32_t points = 0;
    for (;;) {
        work = HonourDeck;
        DealAttempts += 1;
        points = 0;
        hand.ClearSuits();
        do {
            if (L.Target == 0 && Random(100) < 33) {
                // no honour this time: counts as a ten
            } else {
                int suit, rank;
                DrawRandomCard(work, seat, suit, rank);
                points += rank - 10;
            }
        } while (points < L.Target);
        bool ok = points <= L.Cap && hand.TotalCards() <= 13;
        for (std::size_t suit = 0; ok && suit < 4; ++suit)
            ok = hand.Suits[static_cast<int>(suit)].Length <= L.SuitMax[suit];
        if (ok || DealAttempts >= MaxDealAttempts) break;
    }
    HonourDeck = work;
    return points;
}

void DealGenerator::TakeFromDecks(char letter, int rank) {
    if (rank > 10)
        HonourDeck.Remove(letter);
    else {
        int suit, r;
        CardOfLetter(letter, suit, r);
        SpotDecks[static_cast<std::size_t>(suit)].Remove(letter);
    }
}

// Adds to CardPool the honours of the suit still in HonourDeck, in its order.
void DealGenerator::AppendSuitHonours(int suit) {
    for (std::uint64_t bits = HonourDeck.Present; bits; bits &= bits - 1) {
        char letter = HonourDeck.Letters[static_cast<std::size_t>(std::countr_zero(bits))];
        int s, r;
        CardOfLetter(letter, s, r);
        if (s == suit) CardPool.Append(letter);
    }
}

// Raises each suit to its minimum length. A minimum of one card is raised
// too, so that a seat asked for at least one card of a suit never has a void.
void DealGenerator::DealSuitMinimums(int seat) {
    const auto& L = DealLimits[static_cast<std::size_t>(seat)];
    auto& hand = state_.Hands[seat];
    for (int suit = 0; suit < 4; ++suit) {
        std::int32_t min = L.SuitMin[static_cast<std::size_t>(suit)];
        std::int32_t length = hand.Suits[suit].Length;
        if (min < 1 || length >= min) continue;
        std::int32_t need = min - length;
        CardPool = SpotDecks[static_cast<std::size_t>(suit)];
        if (!L.HcpLimited()) AppendSuitHonours(suit);
        if (CardPool.Size < need || hand.TotalCards() + need > 13) {
            DealOK = false;
            return;
        }
        for (std::int32_t i = 0; i < need; ++i) {
            int s, rank;
            char letter = DrawRandomCard(CardPool, seat, s, rank);
            TakeFromDecks(letter, rank);
        }
    }
}

void DealGenerator::BuildFillDeck(int seat) {
    const auto& L = DealLimits[static_cast<std::size_t>(seat)];
    const auto& hand = state_.Hands[seat];
    CardPool.Clear();
    for (int suit = 0; suit < 4; ++suit) {
        if (hand.Suits[suit].Length >= L.SuitMax[static_cast<std::size_t>(suit)]) continue;
        CardPool.Append(SpotDecks[static_cast<std::size_t>(suit)]);
        if (!L.HcpLimited()) AppendSuitHonours(suit);
    }
}

void DealGenerator::FillHandToThirteen(int seat) {
    auto& hand = state_.Hands[seat];
    while (hand.TotalCards() < 13) {
        BuildFillDeck(seat);
        if (CardPool.Size == 0) {
            DealOK = false;
            return;
        }
        int suit, rank;
        char letter = DrawRandomCard(CardPool, seat, suit, rank);
        TakeFromDecks(letter, rank);
    }
    if (state_.Options.PracticePattern.Balanced[static_cast<std::size_t>(seat)] == 1) {
        int doubletons = 0;
        for (int suit = 0; suit < 4; ++suit)
            doubletons += hand.Suits[suit].Length == 2;
        if (doubletons >= 2) DealOK = false;
    }
}

void DealGenerator::DealUnconstrainedHands() {
    CardPool = HonourDeck;
    for (const auto& deck : SpotDecks)
        CardPool.Append(deck);
    for (int seat = 0; seat < 4; ++seat) {
        if (!DealLimits[static_cast<std::size_t>(seat)].Free) continue;
        if (CardPool.Size == 13) {
            auto& hand = state_.Hands[seat];
            for (std::uint64_t bits = CardPool.Present; bits; bits &= bits - 1) {
                int suit, rank;
                CardOfLetter(CardPool.Letters[static_cast<std::size_t>(std::countr_zero(bits))],
                             suit, rank);
                hand.Suits[suit].Cards |= Holding{1} << rank;
                hand.Suits[suit].Length += 1;
            }
            CardPool.Clear();
        } else {
            for (int i = 0; i < 13; ++i) {
                int suit, rank;
                DrawRandomCard(CardPool, seat, suit, rank);
            }
        }
    }
}

} // namespace tw::deal
