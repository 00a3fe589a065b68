// The card model: a card is 1..52 = 4 x (rank index - 1) + suit index, rank
// index 1 = King .. 13 = Ace, suit index 1..4; 53..64 are fillers standing for
// no card (rank and suit index 14). The fixed tables are built at compile time.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace qav {

constexpr int kCards = 52;
constexpr int kFiller = 64;  // put in the spare eleventh slot of a hand

constexpr bool isCard(int c) {
  return c >= 1 && c <= kCards;
}

// Rank index 1..13 of card 1..64 (14 for fillers); index 0 unused.
inline constexpr std::array<int8_t, 65> CARDRANK = [] {
  std::array<int8_t, 65> t{};
  for (int c = 1; c <= 64; ++c) t[c] = static_cast<int8_t>(c <= kCards ? (c - 1) / 4 + 1 : 14);
  return t;
}();

// Suit index 1..4 of card 1..64 (14 for fillers); index 0 unused.
inline constexpr std::array<int8_t, 65> CARDSUIT = [] {
  std::array<int8_t, 65> t{};
  for (int c = 1; c <= 64; ++c) t[c] = static_cast<int8_t>(c <= kCards ? (c - 1) % 4 + 1 : 14);
  return t;
}();

// Count value by rank index 1..13: K, Q, J, 10 count 10, 9..2 their face, A 1.
// Indexes 0 and 14 are zero borders.
inline constexpr std::array<int8_t, 15> CARDVAL = {0, 10, 10, 10, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0};

// Natural rank by rank index 1..13: K = 13 .. A = 1.
inline constexpr std::array<int8_t, 15> RANKNUM = {0, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0};

// Two characters per rank index 1..15: rank index r is at offset 2r - 2.
inline constexpr std::string_view RANKTXT = "K Q J 109 8 7 6 5 4 3 2 A JK  ";

// The two characters of a rank index as they stand on a card face.
constexpr std::string_view rankText(int r) {
  return RANKTXT.substr(2 * (r - 1), 2);
}

// Card number of a rank index and suit index.
constexpr int cardOf(int rank, int suit) {
  return 4 * (rank - 1) + suit;
}

// Suit symbol codes (CP437) and the two suit colours.
constexpr int kHeart = 3, kDiamond = 4, kClub = 5, kSpade = 6;
constexpr int kRedSuit = 4, kBlackSuit = 0;
constexpr int suitColour(int symbol) {
  return symbol < 5 ? kRedSuit : kBlackSuit;
}

}  // namespace qav
