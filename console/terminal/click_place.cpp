// A terminal cell to a screen cell or a legend line.
#include "console/terminal/click_place.h"

#include <algorithm>

namespace console::terminal {

std::optional<Click> clickOnFrame(const ScreenPlace& place, size_t legendLines,
                                  const MouseReport& report) {
  if (!place.shown) return std::nullopt;
  const int shownRows = place.leftOut != 0 ? kRows - 1 : kRows;
  const int r = report.row - place.top;
  const int c = report.col - place.left;
  if (r >= 0 && r < shownRows && c >= 0 && c < kCols) {
    int row = r + 1;
    // The rows below the one left out stand one higher than on the page.
    if (place.leftOut != 0 && row >= place.leftOut) ++row;
    return Click{report.button, row, c + 1, -1};
  }
  const LegendPlace& l = place.legend;
  const int lines = std::min(static_cast<int>(legendLines), l.rows);
  const int line = report.row - l.top;
  if (l.width > 0 && line >= 0 && line < lines && report.col >= l.left &&
      report.col < l.left + l.width)
    return Click{report.button, 0, 0, line};
  return std::nullopt;
}

}  // namespace console::terminal
