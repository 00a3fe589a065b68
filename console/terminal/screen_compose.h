// The terminal's whole frame from the screen model: the shown page centred in
// the border colour, the 24-row view where the terminal has one row too few,
// the key legend in the right margin, the side panel in the left one, and the size notice where the
// page does not fit. Pure: the terminal backend sends what this composes.
#pragma once

#include "console/console.h"
#include "console/terminal/legend_view.h"
#include "console/terminal/line_drawing.h"
#include "console/terminal/screen_writer.h"
#include "console/terminal/side_panel_view.h"

namespace console::terminal {

struct ComposeOptions {
  int rows = 0, cols = 0;  // the terminal's size, bounded (window_size.h)
  bool legend = true;      // show the legend where there is room
  const GlyphTable* glyphs = nullptr;
  bool sidePanel = true;  // show the side panel where there is room
};

// Where the page went.
struct ScreenPlace {
  bool shown = false;  // false: the size notice instead
  int top = 0, left = 0;
  int leftOut = 0;     // the page row (1..25) the 24-row view leaves out, 0: none
  LegendPlace legend;  // where the legend stands (width 0: nowhere)
};

// Composes the frame. blinkOn: blinking cells show (their bright phase).
// leftOut is the row the 24-row view left out so far; it is kept while it
// stays blank and chosen anew otherwise (row_view.h).
ScreenPlace composeFrame(const ScreenModel& model, bool blinkOn, const ComposeOptions& options,
                         int leftOut, Frame& frame);

}  // namespace console::terminal
