// Where the labels of a yes/no question stand, and the wait's own regions.
#include "game/dialog/read_clicks.h"

#include <string>
#include <string_view>

namespace qav {

namespace {

// The label's place on a row of the shown page, 0 where it is not.
int columnOf(const Game& g, int row, std::string_view label) {
  const console::Page& page = g.con.model().pages[static_cast<size_t>(g.con.visualPage())];
  std::string text;
  for (const console::Cell& c : page[static_cast<size_t>(row - 1)])
    text.push_back(static_cast<char>(c.ch));
  const size_t at = text.find(label);
  return at == std::string::npos ? 0 : static_cast<int>(at) + 1;
}

// A label answers with its key wherever the question put it.
void addAnswer(const Game& g, std::string_view label, char key, console::ClickMap& clicks) {
  if (g.keys.VALIDKEYS.find(key) == std::string::npos) return;
  for (int row = 1; row <= console::kRows; ++row)
    if (const int col = columnOf(g, row, label))
      clicks.push_back(
          console::lineRegion(row, col, static_cast<int>(label.size()), console::ch(key)));
}

}  // namespace

console::ClickMap readClicks(const Game& g) {
  console::ClickMap clicks;
  addAnswer(g, "Y=Yes", 'Y', clicks);
  addAnswer(g, "N=No", 'N', clicks);
  if (g.clicks.clickSource) g.clicks.clickSource(g, clicks);
  return clicks;
}

}  // namespace qav
