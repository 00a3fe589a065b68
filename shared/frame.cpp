// The double-line frame (see frame.h).
#include "shared/frame.h"

#include <string>

namespace qav {

namespace {
// The codes lie above 127, so the cast spells out the conversion to char, which may be signed.
constexpr char kTopLeft = static_cast<char>(201);
constexpr char kTopRight = static_cast<char>(187);
constexpr char kBottomLeft = static_cast<char>(200);
constexpr char kBottomRight = static_cast<char>(188);
constexpr char kHorizontal = static_cast<char>(205);
constexpr char kVertical = static_cast<char>(186);

void printAt(console::Console& con, int row, int col, const std::string& text) {
  con.locate(row, col);
  con.print(text);
}
}  // namespace

void drawDoubleFrame(console::Console& con, int top, int left, int width, int height) {
  // Both far edges are inclusive: left 5 and width 10 put the right side in column 14.
  const int right = left + width - 1;
  const int bottom = top + height - 1;
  // A width of 10 gives 8 cells between the corners. Without the test, a width below 2 would turn
  // a negative count into a huge size_t.
  const std::string rule(static_cast<size_t>(width > 2 ? width - 2 : 0), kHorizontal);
  printAt(con, top, left, std::string(1, kTopLeft));
  printAt(con, top, right, std::string(1, kTopRight));
  printAt(con, top, left + 1, rule);
  // The corner rows are left out, so a height of 2 draws no sides.
  for (int row = top + 1; row <= bottom - 1; ++row) {
    printAt(con, row, left, std::string(1, kVertical));
    printAt(con, row, right, std::string(1, kVertical));
  }
  printAt(con, bottom, left, std::string(1, kBottomLeft));
  printAt(con, bottom, right, std::string(1, kBottomRight));
  printAt(con, bottom, left + 1, rule);
}

}  // namespace qav
