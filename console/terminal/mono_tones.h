// A terminal without colours has two tones, normal and reverse video. Cells
// in the border colour (the ground of every page: the table, the menu's and
// the options program's background) stay in normal video and cells of any
// other background go reverse, so whatever stands out from its page in
// colour stands out here too: the card backs, the stock and the card faces on
// the table, a highlighted choice on a menu.
#pragma once

#include "console/terminal/screen_writer.h"

namespace console::terminal {

// The pen a cell is drawn with on a terminal without colours: the
// background becomes 0 (normal video) when it is the border colour, 7
// (reverse) otherwise; the foreground stays (bright is bold).
Pen monochromePen(const Pen& pen, int border);

// Every pen of a composed frame, its fill included.
void monochromeTones(Frame& frame, int border);

}  // namespace console::terminal
