// Which screen each function key opens: the key reader's table filled with
// the screens of the table, the scores and the help, and what a confirmed F8
// does before the menu starts, where the game is put together, so no layer
// beneath names one above it.
#pragma once

#include "game/dialog/game.h"

namespace qav {

// F1..F6, F9 and Shift-F1..Shift-F3 get their screens in screens; a
// confirmed F8 lets go of the kept match (leaveHook).
void installFunctionKeyScreens(FunctionKeys& f);

}  // namespace qav
