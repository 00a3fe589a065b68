// The player's cards put in order at a key: the melds of the layout with the
// smallest deadwood first (runs by suit, then groups), then the unmelded
// cards; or every card by suit. Ranks go in hand order (King first), as the
// deal sorts a hand.
#pragma once

#include "game/strategy/analysis.h"

namespace qav {

enum class Arrangement { kMelds, kSuits };

// Slots 1..n of `hand` in the arranged order (slots 0 and after n as given).
HandSlots arrangedHand(const HandSlots& hand, int n, Arrangement how);

}  // namespace qav
