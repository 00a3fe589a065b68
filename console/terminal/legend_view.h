// The key legend beside the screen: where the terminal leaves a margin of at
// least kLegendMinMargin columns right of the centred screen, the legend's
// lines stand there in the border colour, one entry a line ("F10 Alt+0  go
// out"), cut to fit; never inside the screen's own cells.
#pragma once

#include "console/legend.h"
#include "console/terminal/screen_writer.h"

namespace console::terminal {

constexpr int kLegendMinMargin = 16;  // the margin that makes room for a legend
constexpr int kLegendMaxWidth = 24;   // the longest legend line shown

// The legend's rectangle on the terminal, 0-based; width 0 when there is no
// room for it.
struct LegendPlace {
  int top = 0, left = 0, rows = 0, width = 0;
};

// The place beside a screen of screenRows rows at (screenTop, screenLeft) on
// a terminal of frameCols columns: one blank column after the screen and one
// before the terminal's edge.
LegendPlace legendPlace(int frameCols, int screenTop, int screenLeft, int screenRows);

// The foreground that reads on a border colour (0..15): black on the light
// ones, bright white on the dark ones.
int legendForeground(int border);

// Draws the legend's lines at the place, in the border colour; the frame's
// rectangle must hold the place. Lines beyond the place's rows are left out.
void drawLegend(const Legend& legend, const LegendPlace& place, int border,
                const GlyphTable& glyphs, Frame& frame);

}  // namespace console::terminal
