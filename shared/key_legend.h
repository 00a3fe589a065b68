// The key legend of a wait, made from the keys the wait takes: each key named
// as the player finds it on the keyboard, the keys of one action on one line
// ("+ Ins  take"). The programs build it from the very lists that decide which
// keys a wait takes, so the legend cannot name a key the wait refuses.
#pragma once

#include <span>
#include <string>

#include "console/legend.h"
#include "console/types.h"

namespace qav {

// A key a wait takes and what the legend says it does there. An action of
// nullptr takes the key but leaves it out of the legend (the debugging keys).
struct LabelledKey {
  console::Key key;
  const char* action = nullptr;
  bool operator==(const LabelledKey&) const = default;
};

// A legend line ("keys  action") at most this wide, so it fits the margin of
// 20 columns beside the screen at 80 x 24; more keys of one action go on a
// further line.
constexpr size_t kLegendWidth = 18;

// The name of a key as on the keyboard: a letter in capitals, "Space",
// "Enter", "Esc", "Backspace", "Tab", "Shift+Tab", "Ins", "Del", "Home",
// "End", "PgUp", "PgDn", an arrow key as its arrow glyph, F1..F10 with the
// Alt+digit that stands for it ("F10 Alt+0"), "Shift+F1", "Ctrl+F9".
std::string keyName(console::Key k);

// Adds the labelled keys to the legend: one line per action, in the order the
// actions first come, a key named once however many of its codes are taken
// (Y and y); four or more keys in a row shown as a range ("B-I", "9-2"),
// function keys together ("F3/4 Alt+3/4"). Keys without an action are left out.
// A click on a line gives the first key the line names.
void addToLegend(console::Legend& legend, std::span<const LabelledKey> keys);
console::Legend legendOf(std::span<const LabelledKey> keys);

// Whether the list holds the key (an ordinary key by its exact code).
bool takes(std::span<const LabelledKey> keys, console::Key k);

// The legend of a wait that takes any key at all (a click on it gives Enter).
console::Legend anyKeyLegend();

}  // namespace qav
