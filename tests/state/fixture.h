// A dealt state without a console: the player (hand 1) holds the odd cards
// 1..19, the computer (hand 2) the even cards 2..20, the pile the up-card 21,
// the stock 22..52 in order.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "game/state/state.h"

namespace qav::testing {

inline GameState dealtState() {
  GameState s;
  s.PLYR = 1;
  s.COMP = 2;
  for (int i = 1; i <= 52; ++i) s.DECK[i] = static_cast<int16_t>(i);
  for (int i = 1; i <= 10; ++i) {
    s.HAND[1][i] = static_cast<int16_t>(2 * i - 1);
    s.HAND[2][i] = static_cast<int16_t>(2 * i);
  }
  s.HAND[1][11] = s.HAND[2][11] = kFiller;
  s.PILE[1] = 21;
  s.PILECNT = 1;
  s.DECKPTR = 21;
  return s;
}

// Slots 1..n of a hand.
inline std::vector<int> slots(const GameState& s, int hand, int n) {
  return std::vector<int>(s.HAND[hand].begin() + 1, s.HAND[hand].begin() + n + 1);
}

}  // namespace qav::testing
