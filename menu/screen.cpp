// Positioned text and the framed box of the menu screens.
#include "menu/screen.h"

#include "shared/frame.h"

namespace menu {

void printAt(console::Console& con, int row, int col, std::string_view text) {
  con.locate(row, col);
  con.print(text);
}

void drawBox(console::Console& con, int top, int left, int width, int height) {
  con.color(kTextColour, kBackColour);
  con.cls();
  qav::drawDoubleFrame(con, top, left, width, height);
}

console::ClickMap menuLineClicks(int firstRow, int col, std::span<const std::string_view> lines,
                                 std::span<const qav::LabelledKey> keys) {
  console::ClickMap clicks;
  for (size_t i = 0; i < lines.size() && i < keys.size(); ++i)
    clicks.push_back(console::lineRegion(firstRow + static_cast<int>(i), col,
                                         static_cast<int>(lines[i].size()), keys[i].key));
  return clicks;
}

}  // namespace menu
