// The side panel's place, its lines broken to the width, and its colours.
#include "console/terminal/side_panel_view.h"

#include <algorithm>

#include "console/types.h"

namespace console::terminal {

// Turns the panel's head, body and foot into wrapped lines and writes them as cells left of the
// page. The place comes first, from the left margin; its height and width then bound the line
// breaking, and drawing walks the finished lines character by character. A margin that is too
// small gives an empty place, at which drawing stops at once.
LegendPlace sidePanelPlace(int screenTop, int screenLeft, int screenRows) {
  const int margin = screenLeft;
  if (margin < kLegendMinMargin) return {};
  const int width = std::min(margin - 2, kLegendMaxWidth);
  return LegendPlace{screenTop, screenLeft - 1 - width, screenRows, width};
}

namespace {

// One text broken at blanks into lines of at most `width` characters.
void wrap(const std::string& text, int width, std::vector<std::string>& out) {
  const size_t w = static_cast<size_t>(width);
  std::string line;
  size_t at = 0;
  while (at < text.size()) {
    const size_t blank = text.find(' ', at);
    std::string word = text.substr(at, blank == std::string::npos ? std::string::npos : blank - at);
    at = blank == std::string::npos ? text.size() : blank + 1;
    // Runs of blanks yield empty words; skipping them joins the neighbours with a single blank.
    if (word.empty()) continue;
    if (word.size() > w) word.resize(w);
    // The 1 is the joining blank: at width 9, "side" and "panel" would need 10, so the line
    // breaks.
    if (!line.empty() && line.size() + 1 + word.size() > w) {
      out.push_back(line);
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
  }
  // An empty text still gives one empty line, while a text of blanks alone gives none.
  if (!line.empty() || text.empty()) out.push_back(line);
}

std::vector<std::string> wrapAll(const std::vector<std::string>& texts, int width) {
  std::vector<std::string> lines;
  for (const std::string& t : texts) wrap(t, width, lines);
  return lines;
}

}  // namespace

std::vector<std::string> sidePanelLines(const SidePanel& panel, int rows, int width) {
  const size_t n = static_cast<size_t>(std::max(rows, 0));
  std::vector<std::string> lines = wrapAll(panel.head, width);
  if (lines.size() >= n) {
    lines.resize(n);
    return lines;
  }
  std::vector<std::string> foot = wrapAll(panel.foot, width);
  // The separator goes in front, so when the foot is cut its last lines are lost first.
  if (!foot.empty()) foot.insert(foot.begin(), std::string());
  // The foot gives way to the head, never the other way.
  if (lines.size() + foot.size() > n) foot.resize(n - lines.size());
  const std::vector<std::string> body = wrapAll(panel.body, width);
  if (!body.empty() && !lines.empty() && lines.size() + foot.size() < n) lines.emplace_back();
  // Cannot drop below zero: the head is shorter than n here, the foot was cut to the remainder,
  // and the separator needs a free row.
  const size_t room = n - lines.size() - foot.size();
  // The newest lines are at the end: 12 lines with room for 8 skip the first 4.
  const size_t skip = body.size() > room ? body.size() - room : 0;
  lines.insert(lines.end(), body.begin() + static_cast<std::ptrdiff_t>(skip), body.end());
  // Pads with empty lines so that the foot ends on the last row.
  lines.resize(n - foot.size());
  lines.insert(lines.end(), foot.begin(), foot.end());
  return lines;
}

void drawSidePanel(const SidePanel& panel, const LegendPlace& place, int border,
                   const GlyphTable& glyphs, Frame& frame) {
  if (place.width <= 0 || panel.empty()) return;
  const Pen pen{legendForeground(border), border & 15};
  const std::vector<std::string> lines = sidePanelLines(panel, place.rows, place.width);
  for (size_t i = 0; i < lines.size(); ++i) {
    const int r = place.top + static_cast<int>(i);
    for (size_t k = 0; k < lines[i].size(); ++k) {
      const int c = place.left + static_cast<int>(k);
      if (frame.inArea(r, c))
        frame.at(r, c) = TermCell{glyphs[static_cast<unsigned char>(lines[i][k])], pen};
    }
  }
}

}  // namespace console::terminal
