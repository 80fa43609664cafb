/*
 * Gives names to call codes so that the raters can compare a candidate with a contract, and
 * gathers the meanings of natural notrump calls in one set. The codes are built by MakeBid at
 * compile time and rise by one for each strain and by five for each level: TwoNotrump is 12 and
 * ThreeNotrump 17, the numbers Lebensohl tests directly.
 */
#pragma once
// Call codes of the contracts the competitive raters name.
#include "deal/Codes.h"
#include "deal/ShownRanges.h"

namespace tw::bidding::contracts {

inline constexpr int OneClub = MakeBid(1, Clubs);
inline constexpr int OneDiamond = MakeBid(1, Diamonds);
inline constexpr int OneHeart = MakeBid(1, Hearts);
inline constexpr int OneNotrump = MakeBid(1, NoTrump);
inline constexpr int TwoClubs = MakeBid(2, Clubs);
inline constexpr int TwoDiamonds = MakeBid(2, Diamonds);
inline constexpr int TwoHearts = MakeBid(2, Hearts);
inline constexpr int TwoSpades = MakeBid(2, Spades);
inline constexpr int TwoNotrump = MakeBid(2, NoTrump);
inline constexpr int ThreeClubs = MakeBid(3, Clubs);
inline constexpr int ThreeHearts = MakeBid(3, Hearts);
inline constexpr int ThreeSpades = MakeBid(3, Spades);
inline constexpr int ThreeNotrump = MakeBid(3, NoTrump);
inline constexpr int FourHearts = MakeBid(4, Hearts);
inline constexpr int FourSpades = MakeBid(4, Spades);
inline constexpr int FourNotrump = MakeBid(4, NoTrump);

// The natural notrump calls (openings, rebids, overcalls, responses).
inline constexpr TMeaningSet NotrumpCallMeanings{41, 42, 43, 44, 67, 115, 116, 121};

} // namespace tw::bidding::contracts
