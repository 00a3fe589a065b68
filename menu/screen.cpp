// Positioned text and the framed box of the menu screens.
#include "menu/screen.h"

#include <string>

namespace menu {

namespace {
// Double-line frame pieces of the PC character set.
constexpr char kTopLeft = static_cast<char>(201);
constexpr char kTopRight = static_cast<char>(187);
constexpr char kBottomLeft = static_cast<char>(200);
constexpr char kBottomRight = static_cast<char>(188);
constexpr char kHorizontal = static_cast<char>(205);
constexpr char kVertical = static_cast<char>(186);
}  // namespace

void printAt(console::Console& con, int row, int col, std::string_view text) {
  con.locate(row, col);
  con.print(text);
}

void drawBox(console::Console& con, int top, int left, int width, int height) {
  const int right = left + width - 1;
  const int bottom = top + height - 1;
  con.color(kTextColour, kBackColour);
  con.cls();
  const std::string rule(static_cast<size_t>(width > 2 ? width - 2 : 0), kHorizontal);
  printAt(con, top, left, std::string(1, kTopLeft));
  printAt(con, top, right, std::string(1, kTopRight));
  printAt(con, top, left + 1, rule);
  for (int row = top + 1; row <= bottom - 1; ++row) {
    printAt(con, row, left, std::string(1, kVertical));
    printAt(con, row, right, std::string(1, kVertical));
  }
  printAt(con, bottom, left, std::string(1, kBottomLeft));
  printAt(con, bottom, right, std::string(1, kBottomRight));
  printAt(con, bottom, left + 1, rule);
}

}  // namespace menu
