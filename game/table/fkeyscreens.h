// Fills the key reader's table of function-key screens.
#pragma once

#include "game/state.h"

namespace qav {

// F1..F6, F9 and Shift-F1..Shift-F3 get their screens in g.FKEYSCREEN.
void installFunctionKeyScreens(Game& g);

}  // namespace qav
