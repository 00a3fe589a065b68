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
  s.sides.PLYR = 1;
  s.sides.COMP = 2;
  for (int i = 1; i <= 52; ++i) s.cards.DECK[i] = static_cast<int16_t>(i);
  for (int i = 1; i <= 10; ++i) {
    s.cards.HAND[1][i] = static_cast<int16_t>(2 * i - 1);
    s.cards.HAND[2][i] = static_cast<int16_t>(2 * i);
  }
  s.cards.HAND[1][11] = s.cards.HAND[2][11] = kFiller;
  s.cards.PILE[1] = 21;
  s.cards.PILECNT = 1;
  s.cards.DECKPTR = 21;
  return s;
}

// Slots 1..n of a hand.
inline std::vector<int> slots(const GameState& s, int hand, int n) {
  return std::vector<int>(s.cards.HAND[hand].begin() + 1, s.cards.HAND[hand].begin() + n + 1);
}

}  // namespace qav::testing
