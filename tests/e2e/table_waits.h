// What the game's table waits for, read off a terminal's screen, and a key
// pressed there: shared by the tests that play hands through the real game.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "console/types.h"
#include "tests/e2e/harness.h"

namespace e2e {

enum class Wait { kNone, kAnyKey, kQuestion, kMyHand, kPileOrStock, kScoreSheet };

// The wait with the 40 x 25 screen `left` columns in (20 at 80 columns).
Wait waiting(const Terminal& t, int left = 0);

// The row of the key legend (right of a screen `left` columns in) whose line
// holds `words`, or 0; the player marks the hand after the computer went out
// where the legend offers " mark".
int legendRow(const Terminal& t, int left, std::string_view words);
bool marking(const Terminal& t, int left);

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

// Plays the player's side (declining the up-card, drawing from the stock and
// throwing that card) until a hand has gone through settlement and its Game
// Score sheet, then on to the next hand's first wait; onScoreSheet looks at
// each Game Score sheet before a key passes it. A fatal test failure where
// the game stops at no wait the player knows, or scores no hand.
void playUntilScored(Terminal& t, const std::function<void()>& onScoreSheet = {});

}  // namespace e2e
