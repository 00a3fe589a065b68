// The function-key screens the key reader serves, by scan code.
#include "game/app/fkeyscreens.h"

#include "console/types.h"
#include "game/flow/match_keeper.h"
#include "game/scoring/help.h"
#include "game/scoring/sheets.h"
#include "game/table/diagnostics.h"
#include "game/table/viewers.h"

namespace qav {

namespace {

using namespace console::sc;

// A served function key: its screen and what the key legend says of it (the
// diagnostic keys are left out of the legend, as they are out of the help).
struct ServedScreen {
  uint8_t code;
  FunctionKeyScreen screen;
  FunctionKeyLegend legend;
};

const ServedScreen kServedScreens[] = {
    {f(1), useOfKeysScreen, {"help"}},
    {f(2), helpRulesScreen, {"help"}},
    {f(3), boxScoresSheet, {"boxes"}},
    {f(4), gameScoreSheet, {"score"}},
    {f(5), pileViewer, {"pile"}},
    {f(6), stockViewer, {"stock"}},
    {f(9), toggleComputerHand, {"my hand", computerHandTurns}},
    {shiftF(1), cardEntryOther, {}},
    {shiftF(2), cardEntryCurrent, {}},
    {shiftF(3), dumpScreen, {}},
};

}  // namespace

void installFunctionKeyScreens(FunctionKeys& f) {
  for (const ServedScreen& s : kServedScreens) {
    f.screens[s.code] = s.screen;
    f.legends[s.code] = s.legend;
  }
  // A confirmed F8 leaves on purpose: the kept match, if any, goes.
  f.leaveHook = [](Game& leaving) { letGoOfMatch(leaving.files); };
}

}  // namespace qav
