// The choice of the row the 24-row view leaves out.
#include "console/terminal/row_view.h"

namespace console::terminal {

namespace {

// Tests a row cell by cell for blankness, and uses that test together with the cursor's row to
// settle which row may be dropped.
bool isBlankCode(uint8_t code) {
  return code == 0 || code == ' ' || code == 255;
}

}  // namespace

bool rowIsBlank(const Page& page, int row) {
  if (row < 1 || row > kRows) return false;
  const auto& cells = page[static_cast<size_t>(row - 1)];
  const int bg = attrBg(cells[0].attr);
  for (const Cell& c : cells)
    if (!isBlankCode(c.ch) || attrBg(c.attr) != bg) return false;
  return true;
}

int rowToLeaveOut(const Page& page, int cursorRow, int previous) {
  const auto free = [&](int row) { return row != cursorRow && rowIsBlank(page, row); };
  // With previous 0 the range check in rowIsBlank fails, so the search below decides.
  if (free(previous)) return previous;
  for (int row = kRows; row >= 1; --row)
    if (free(row)) return row;
  return 0;
}

}  // namespace console::terminal
