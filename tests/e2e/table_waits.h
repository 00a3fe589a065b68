// What the game's table waits for, read off a terminal's screen, and a key
// pressed there: shared by the tests that play hands through the real game.
#pragma once

#include <string>

#include "console/types.h"
#include "tests/e2e/harness.h"

namespace e2e {

enum class Wait { kNone, kAnyKey, kQuestion, kMyHand, kPileOrStock, kScoreSheet };

Wait waiting(const Terminal& t);

// The screen without the cells that blink on the table (the turn arrow, the
// taken card, the player's hand), which change by themselves while a wait
// goes on.
std::string steadyText(const Terminal& t);

// A key, then the screen it brings (the steady part changed, and quiet).
bool press(Terminal& t, console::Key key);

// Waits for any wait of the game, then for the rest of the same update.
bool settle(Terminal& t);

// The number in a field of the Game Score sheet, or 0 for a blank field.
int sheetNumber(const Terminal& t, int row, int col, int width);

}  // namespace e2e
