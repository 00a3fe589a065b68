// What a click does while the player marks a settled hand: a card (or its
// mark above it) is chosen with the arrow keys, one step at a time, and once
// it flashes takes the next of its marks (1, 2, 3, P where a card may be laid
// off, blank), as typing that mark does.
#pragma once

#include "console/pointer.h"
#include "game/dialog/game.h"

namespace qav {

// The mark that follows `mark` in the order above.
char nextMark(char mark, bool layoffAllowed);

// The regions of a read of the marking as it stands (CTLLEVEL, CTLPOS, TAGP).
void addMarkingClicks(const Game& g, bool layoffAllowed, console::ClickMap& clicks);

}  // namespace qav
