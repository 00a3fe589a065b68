// The side panel left of the screen: where the terminal leaves a margin of at
// least kLegendMinMargin columns left of the centred screen (the key legend's
// rule on the right), the panel's lines stand there in the border colour,
// broken at blanks to the width; never inside the screen's own cells.
#pragma once

#include <string>
#include <vector>

#include "console/side_panel.h"
#include "console/terminal/legend_view.h"
#include "console/terminal/screen_writer.h"

namespace console::terminal {

// The panel's place beside a screen of screenRows rows at (screenTop,
// screenLeft): one blank column before the screen and one at the terminal's
// edge; width 0 when there is no room for it.
LegendPlace sidePanelPlace(int screenTop, int screenLeft, int screenRows);

// The panel's lines in a place of `rows` rows and `width` columns, top to
// bottom: the head, a blank line, the newest lines of the body that fit, a
// blank line, the foot at the bottom. Texts are broken at blanks; a word
// longer than the width is cut.
std::vector<std::string> sidePanelLines(const SidePanel& panel, int rows, int width);

// Draws the panel at the place, in the border colour; the frame's rectangle
// must hold the place.
void drawSidePanel(const SidePanel& panel, const LegendPlace& place, int border,
                   const GlyphTable& glyphs, Frame& frame);

}  // namespace console::terminal
