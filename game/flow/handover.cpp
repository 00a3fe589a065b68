// The turn hand-over.
#include "game/flow/handover.h"

#include "game/flow/endings.h"
#include "game/table/draw.h"

namespace qav {

void handOver(Game& g) {
  g.CURH = 3 - g.CURH;
  drawTurnArrow(g, g.CURH == g.PLYR);
  if (twoCardsLeft(g)) g.STOCK2 = true;
}

}  // namespace qav
