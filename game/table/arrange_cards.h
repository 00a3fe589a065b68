// The S key at the player's turn: the player's cards arranged (the melds of
// the smallest-deadwood layout first, or by suit for a second S right after)
// and drawn as after any other move; the flashing card stays on the same
// card, a card taken apart stays apart.
#pragma once

#include "game/dialog/game.h"

namespace qav {

void arrangePlayerCards(Game& g);

}  // namespace qav
