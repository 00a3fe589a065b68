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

}  // namespace menu
