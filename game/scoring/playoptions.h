// The Play Options dialog before each match: Hollywood, Oklahoma, the name.
#pragma once

#include "game/dialog/game.h"

namespace qav {

// Shows the dialog on the table page and runs it until Enter or Esc; the
// choices are left in opt.HOLLYWOOD, opt.OKLAHOMA and opt.PLAYERNAME. Function
// keys are not served while it is open (the caller serves them again later).
void newGameDialog(Game& g);

}  // namespace qav
