// Drawing helpers of the menu program: its colours, positioned text and the
// double-line box that frames the menus.
#pragma once

#include <span>
#include <string_view>

#include "console/console.h"
#include "shared/key_legend.h"

namespace menu {

// The menu program's colours: light cyan text on blue, and black for the
// printing screens and the viewer's key bar.
constexpr int kTextColour = 11;
constexpr int kBackColour = 1;
constexpr int kDarkColour = 0;

// Writes text at (row, col) in the current colours, with no line end.
void printAt(console::Console& con, int row, int col, std::string_view text);

// Clears the screen in the menu colours and draws a double-line frame with
// its top-left corner at (top, left).
void drawBox(console::Console& con, int top, int left, int width, int height);

// The clicks of a menu's lines, one a row from firstRow down at column col:
// a click on the text of line i gives the key of keys[i].
console::ClickMap menuLineClicks(int firstRow, int col, std::span<const std::string_view> lines,
                                 std::span<const qav::LabelledKey> keys);

}  // namespace menu
