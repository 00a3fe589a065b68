// The legend's place, lines and colours in the margin.
#include "console/terminal/legend_view.h"

#include <algorithm>
#include <string>

#include "console/types.h"

namespace console::terminal {

LegendPlace legendPlace(int frameCols, int screenTop, int screenLeft, int screenRows) {
  const int margin = frameCols - (screenLeft + kCols);
  if (margin < kLegendMinMargin) return {};
  return LegendPlace{screenTop, screenLeft + kCols + 1, screenRows,
                     std::min(margin - 2, kLegendMaxWidth)};
}

namespace {

// One entry as shown: the keys, two blanks, what they do, cut to width
// (character codes, as on the screen).
std::string legendLine(const LegendEntry& entry, int width) {
  std::string line = entry.keys;
  if (!entry.action.empty()) line += "  " + entry.action;
  if (static_cast<int>(line.size()) > width) line.resize(static_cast<size_t>(width));
  return line;
}

}  // namespace

int legendForeground(int border) {
  // Light backgrounds (cyan, brown, white and the bright ones but blue, red
  // and magenta) take black; the dark ones bright white.
  switch (border & 15) {
    case 3:
    case 6:
    case 7:
    case 10:
    case 11:
    case 14:
    case 15:
      return 0;
    default:
      return 15;
  }
}

void drawLegend(const Legend& legend, const LegendPlace& place, int border,
                const GlyphTable& glyphs, Frame& frame) {
  if (place.width <= 0) return;
  const Pen pen{legendForeground(border), border & 15};
  const int shown = std::min(static_cast<int>(legend.size()), place.rows);
  for (int i = 0; i < shown; ++i) {
    const std::string line = legendLine(legend[static_cast<size_t>(i)], place.width);
    for (size_t k = 0; k < line.size(); ++k) {
      const int r = place.top + i;
      const int c = place.left + static_cast<int>(k);
      if (!frame.inArea(r, c)) continue;
      frame.at(r, c) = TermCell{glyphs[static_cast<unsigned char>(line[k])], pen};
    }
  }
}

}  // namespace console::terminal
