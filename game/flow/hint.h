// The hint at the player's turn: what the computer's own rules would do with
// the player's cards now, knowing what the player has seen; shown until the
// next key. Nothing of the game changes, the computer's tables and the random
// source included.
#pragma once

#include "game/dialog/game.h"

namespace qav {

void giveHint(Game& g);

}  // namespace qav
