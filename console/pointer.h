// Mouse clicks, as the programs see them: a click lands on a cell of the
// 40 x 25 screen or on a line of the key legend beside it, and a click map set
// for the wait says which key it stands for there. So a click can do nothing
// a key could not: it becomes one of the keys the wait takes, or nothing at
// all (no beep). A backend maps the terminal's positions through the centring,
// the margins and the 24-row view before a program sees them.
#pragma once

#include <optional>
#include <vector>

#include "console/legend.h"
#include "console/types.h"

namespace console {

enum class Button : uint8_t { kLeft, kWheelUp, kWheelDown };

// Where a click landed: a screen cell (row 1..25, column 1..40), or a legend
// line (0 from the top) with row and column 0.
struct Click {
  Button button = Button::kLeft;
  int row = 0, col = 0;
  int legendLine = -1;
  bool operator==(const Click&) const = default;
};

// How a click on a region goes on once its key has been read. A click that
// needs several keys (a card chosen by the arrow keys, step by step) stays
// and is looked at again at the next wait, with that wait's map: step regions
// give a key and keep it, last regions give a key and end it, once regions
// (the default) only answer a click just made, never one kept from before.
enum class ClickKind : uint8_t { kOnce, kStep, kLast };

// A rectangle of screen cells (inclusive) and the key a click there gives.
struct ClickRegion {
  int top = 1, left = 1, bottom = kRows, right = kCols;
  Key key;
  Button button = Button::kLeft;
  ClickKind kind = ClickKind::kOnce;
  bool operator==(const ClickRegion&) const = default;
};

// The regions of one wait; the first that holds a click decides.
using ClickMap = std::vector<ClickRegion>;

// A region of one row from column `left`, `width` cells wide.
constexpr ClickRegion lineRegion(int row, int left, int width, Key key,
                                 ClickKind kind = ClickKind::kOnce) {
  return ClickRegion{row, left, row, left + width - 1, key, Button::kLeft, kind};
}
// The whole screen, for a button.
constexpr ClickRegion anywhere(Key key, Button button = Button::kLeft) {
  return ClickRegion{1, 1, kRows, kCols, key, button, ClickKind::kOnce};
}

// What a click gives: the key, and whether the click stays for the next wait.
struct ClickKey {
  Key key;
  bool stays = false;
};

// The key a click gives in a wait with this map and legend: a legend line
// gives its key (a click just made, left button), a screen cell the key of
// the first region that holds it. fresh: the click was just made (false: it
// stays from the wait before). Nothing: the click does nothing here.
std::optional<ClickKey> keyOfClick(const ClickMap& map, const Legend& legend, const Click& click,
                                   bool fresh);

}  // namespace console
