// The turn hand-over that begins every turn: the other hand's turn, the turn
// arrow, and the two-cards-left mark.
#pragma once

#include "game/dialog/game.h"

namespace qav {

// CURH = the other hand; the turn arrow at row 9, column 6 (down and blinking
// for the player, steady up for the computer); STOCK2 once 2 stock cards are left.
void handOver(Game& g);

}  // namespace qav
