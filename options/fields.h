// The option fields of the three screens: which stored option each edits, how
// Left and Right change it, and how its value and the colour sample are drawn.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "console/console.h"
#include "shared/options.h"

namespace qav::opt {

// The options program's own colours.
constexpr int kTextFg = 3, kTextBg = 1, kMarkerFg = 15;

enum class FieldKind { kColour, kPoints, kYesNo, kName };

struct Field {
  int row;
  const char* label;
  FieldKind kind;
  int16_t Options::*value;  // none for the name
  int step = 0;             // Left and Right change the value by this much
  int max = 0;              // and wrap between 0 and this
};

inline constexpr int kNameRow = 9;
inline constexpr int kNameCol = 25;

extern const std::array<const char*, 16> COLORNAME;

// Left and Right on a colour or point field: the value moves by step and wraps
// to max below 0 and to 0 above max (a value off the steps keeps its remainder).
int16_t stepped(int16_t value, int delta, int max);
// Left and Right on a yes/no field: no (0) becomes yes (-1), anything else no.
int16_t toggled(int16_t value);

// What a colour field shows: the colour's name, or for a number outside
// 0..15 (only a hand-made file holds one) the number in brackets.
std::string colourText(int value);
// What a point field shows in columns 33-38: the number right-aligned in
// 34-37, spilling into 38 and then 33 for numbers wider than four columns.
std::string pointsText(int value);
// What a yes/no field shows: "Yes" for any non-zero value, "No " for 0.
const char* yesNoText(int value);

// Shows the field's value at its place on the screen.
void drawValue(console::Console& con, const Field& f, const Options& o);
// The small table of the chosen colours on the Color Options screen.
void drawColourSample(console::Console& con, const Options& o);

}  // namespace qav::opt
