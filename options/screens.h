// The three option screens: their texts, their fields and the field marker.
#pragma once

#include <string>
#include <vector>

#include "console/console.h"
#include "options/fields.h"
#include "shared/options.h"

namespace qav::opt {

struct TextAt {
  int row, col;
  std::string text;
};

struct Screen {
  std::vector<TextAt> texts;  // title, notes and help lines
  int labelCol;
  std::vector<Field> fields;
  int markerCol;
  bool colourSample;
};

// Color Options, Print Scoring Options, Play Options.
const std::vector<Screen>& screens();

// The key help line of every screen.
std::string keyHelpLine();

// Clears page 0 and draws the screen with its values and the marker on field 0.
void drawScreen(console::Console& con, const Screen& s, const Options& o);
// The marker beside a field, or a blank where it was.
void drawMarker(console::Console& con, const Screen& s, int field, bool shown);

}  // namespace qav::opt
