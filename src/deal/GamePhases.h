#pragma once
// The phases of a deal at the table (GameState.GamePhase): the auction, the
// auction just over, the play, the hand over, and the three uses of the hint
// pad (a seat's calls explained, the suggested call, a tested call).
#include <cstdint>

namespace tw {

inline constexpr std::uint8_t PhaseBidding = 0;
inline constexpr std::uint8_t PhaseAuctionOver = 1;
inline constexpr std::uint8_t PhasePlay = 2;
inline constexpr std::uint8_t PhaseHandOver = 3;
inline constexpr std::uint8_t PhaseExplaining = 4;
inline constexpr std::uint8_t PhaseBidHint = 5;
inline constexpr std::uint8_t PhaseTestPad = 6;

} // namespace tw
