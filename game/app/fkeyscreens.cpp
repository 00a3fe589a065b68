// The function-key screens the key reader serves, by scan code.
#include "game/app/fkeyscreens.h"

#include "console/types.h"
#include "game/scoring/help.h"
#include "game/scoring/sheets.h"
#include "game/table/diagnostics.h"
#include "game/table/viewers.h"

namespace qav {

void installFunctionKeyScreens(Game& g) {
  using namespace console::sc;
  g.FKEYSCREEN[f(1)] = useOfKeysScreen;
  g.FKEYSCREEN[f(2)] = helpRulesScreen;
  g.FKEYSCREEN[f(3)] = boxScoresSheet;
  g.FKEYSCREEN[f(4)] = gameScoreSheet;
  g.FKEYSCREEN[f(5)] = pileViewer;
  g.FKEYSCREEN[f(6)] = stockViewer;
  g.FKEYSCREEN[f(9)] = toggleComputerHand;
  g.FKEYSCREEN[shiftF(1)] = cardEntryOther;
  g.FKEYSCREEN[shiftF(2)] = cardEntryCurrent;
  g.FKEYSCREEN[shiftF(3)] = dumpScreen;
}

}  // namespace qav
