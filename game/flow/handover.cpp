// The turn hand-over.
#include "game/flow/handover.h"

#include "game/flow/endings.h"
#include "game/state/hands.h"
#include "game/table/draw.h"

namespace qav {

void handOver(Game& g) {
  g.CURH = otherSide(g.CURH);
  drawTurnArrow(g, g.CURH == g.PLYR);
  if (twoCardsLeft(g)) g.STOCK2 = true;
}

}  // namespace qav
