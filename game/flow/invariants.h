// The check that every card 1..52 is in exactly one place while a hand is
// played: the two hands, the pile, the stock and the card taken apart.
#pragma once

#include <string>

#include "game/state.h"

namespace qav {

// Empty when the cards are sound; otherwise what is wrong, in words. Also
// checks that each hand holds its cards in slots 1..n (n 10 or 11, the
// player's 11 exactly when HAS11) with fillers after them, and the bounds of
// DECKPTR and PILECNT.
std::string checkCards(const GameState& s);

}  // namespace qav
