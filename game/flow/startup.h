// Start-up of the game: the built-in option values, the options file, and the
// table screen (page 0, cursor hidden, PRINTCLR on TABLECLR, border TABLECLR).
#pragma once

#include <string>

#include "game/dialog/game.h"
#include "shared/options.h"

namespace qav {

// The option values the game holds before the options file is read.
Options builtInOptions();

// Start-up: built-in values, then the options file at optionsPath (a missing
// or bad file stops the program with its message), then the screen. The
// screens of the function keys are installed where the game is put together.
void startUp(Game& g, const std::string& optionsPath = kOptionsFile);

// Page 0 written and shown, cursor hidden, colours PRINTCLR on TABLECLR, the
// border TABLECLR, cleared; the message area's position set.
void setUpScreen(Game& g);

}  // namespace qav
