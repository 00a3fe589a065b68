// The turn hand-over.
#include "game/flow/handover.h"

#include "game/flow/endings.h"
#include "game/state/hands.h"
#include "game/table/draw.h"

namespace qav {

// Flips CURH first, then draws the arrow for the new side; playerTurn tests STOCK2 beforehand, so
// a mark set here still allows that turn.
void handOver(Game& g) {
  g.sides.CURH = otherSide(g.sides.CURH);
  drawTurnArrow(g, g.sides.CURH == g.sides.PLYR);
  if (twoCardsLeft(g.cards)) g.turn.STOCK2 = true;
}

}  // namespace qav
