// What a click does in the player's turn: the keys of the turn's three
// control levels, one at a time, towards what was clicked. A click on the
// stock or the pile before the draw takes it (the arrow moved there first); a
// card of the hand becomes the flashing card (or, with a card taken apart,
// the place it goes in: Enter there); the flashing card again, or the pile,
// once a card is drawn, discards it.
#pragma once

#include "console/pointer.h"
#include "game/dialog/game.h"

namespace qav {

// The regions of the turn's read as the turn stands (CTLLEVEL, CTLPOS,
// TURNSTEP, the offer).
void addTurnClicks(const Game& g, console::ClickMap& clicks);

}  // namespace qav
