// Composition of the frame: page, border, 24-row view, legend, side panel,
// notice.
#include "console/terminal/screen_compose.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "console/terminal/row_view.h"

namespace console::terminal {

namespace {

// Shown where the page does not fit; every key but Ctrl-C waits meanwhile.
const char* const kSizeNotice[] = {"This screen needs", "40 x 25 characters:", "please make the",
                                   "window larger.", "Ctrl-C leaves."};

// Centres each line by itself; in a window smaller than the text, top and left stop at 0 and the
// loops cut the rest at the bottom and right.
void composeNotice(int rows, int cols, Frame& frame) {
  frame.reset(rows, cols, TermCell{U' ', Pen{7, 0}});
  const int n = static_cast<int>(std::size(kSizeNotice));
  const int top = std::max(0, (frame.rows - n) / 2);
  for (int i = 0; i < n && top + i < frame.rows; ++i) {
    const int len = static_cast<int>(std::strlen(kSizeNotice[i]));
    const int left = std::max(0, (frame.cols - len) / 2);
    for (int k = 0; k < len && left + k < frame.cols; ++k)
      frame.at(top + i, left + k).glyph = static_cast<unsigned char>(kSizeNotice[i][k]);
  }
}

// Gives 0 for a hidden cursor, which matches no page row and so keeps none from being left out.
int cursorRowShown(const ScreenModel& m) {
  return m.cursorVisible ? std::clamp(m.row, 1, kRows) : 0;
}

}  // namespace

// Settles the left-out row first, because the fit test depends on it, then places the page, sets
// the legend and panel beside it, sizes the frame's rectangle to hold all three, and only then
// fills cells.
ScreenPlace composeFrame(const ScreenModel& m, bool blinkOn, const ComposeOptions& options,
                         int leftOut, Frame& frame) {
  ScreenPlace place;
  const int rows = std::max(options.rows, 1);
  const int cols = std::max(options.cols, 1);
  const Page& page = m.pages[static_cast<size_t>(m.visualPage)];
  if (rows >= kRows) {
    leftOut = 0;
  } else if (rows == kRows - 1 && cols >= kCols) {
    leftOut = rowToLeaveOut(page, cursorRowShown(m), leftOut);
  }
  // At 24 rows a leftOut of 0 means no row was free, so the notice appears rather than text being
  // lost. In smaller windows leftOut may still hold the caller's old row, hence the separate size
  // tests.
  if (cols < kCols || rows < kRows - 1 || (rows < kRows && leftOut == 0)) {
    composeNotice(rows, cols, frame);
    return place;
  }

  place.shown = true;
  place.leftOut = leftOut;
  const int shownRows = leftOut != 0 ? kRows - 1 : kRows;
  // An odd spare row goes below: 30 rows with 25 shown give top 2 and leave 3 underneath.
  place.top = (rows - shownRows) / 2;
  place.left = (cols - kCols) / 2;
  const int border = m.border & 15;
  const LegendPlace legend = options.legend && !m.legend.empty()
                                 ? legendPlace(cols, place.top, place.left, shownRows)
                                 : LegendPlace{};
  const LegendPlace panel = options.sidePanel && !m.sidePanel.empty()
                                ? sidePanelPlace(place.top, place.left, shownRows)
                                : LegendPlace{};
  // Cells of their own: the screen and the legend and the panel beside it;
  // the border colour everywhere else.
  const int areaLeft = panel.width > 0 ? panel.left : place.left;
  // A place of width 0 adds nothing to the rectangle. Frame::at checks no bounds, so the rectangle
  // must cover every page cell written below.
  const int areaRight = legend.width > 0 ? legend.left + legend.width : place.left + kCols;
  frame.reset(rows, cols, TermCell{U' ', Pen{0, border}}, place.top, areaLeft, shownRows,
              areaRight - areaLeft);

  const GlyphTable& glyphs = *options.glyphs;
  // r counts terminal rows and pr page rows; with leftOut 10, page row 11 lands on top + 9.
  int r = place.top;
  for (int pr = 1; pr <= kRows; ++pr) {
    if (pr == leftOut) continue;
    for (int c = 0; c < kCols; ++c) {
      const Cell cell = page[static_cast<size_t>(pr - 1)][static_cast<size_t>(c)];
      // A blinking cell in its dark phase shows only its background.
      const bool hidden = attrBlink(cell.attr) && !blinkOn;
      frame.at(r, place.left + c) =
          TermCell{hidden ? U' ' : glyphs[cell.ch], Pen{attrFg(cell.attr), attrBg(cell.attr)}};
    }
    ++r;
  }
  drawLegend(m.legend, legend, border, glyphs, frame);
  drawSidePanel(m.sidePanel, panel, border, glyphs, frame);
  place.legend = legend;

  if (m.cursorVisible) {
    const int row = cursorRowShown(m);
    frame.cursorVisible = true;
    // Turns the 1-based page row into a 0-based frame row and follows the rows that moved up: top
    // 0, leftOut 10 and row 12 give 10.
    frame.cursorRow = place.top + row - 1 - (leftOut != 0 && row > leftOut ? 1 : 0);
    frame.cursorCol = place.left + std::clamp(m.col, 1, kCols) - 1;
  }
  return place;
}

}  // namespace console::terminal
