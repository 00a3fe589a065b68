// The 24-row view's choice of the row to leave out: only a row that shows
// nothing, never the cursor's, the same one while it stays blank, else the
// lowest blank one.
#include "console/terminal/row_view.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace console::terminal {
namespace {

// A page in white on blue with text on some rows; cells given as (row, col,
// code, attribute) change single cells after that.
struct CellSet {
  int row, col;
  uint8_t code, attr;
};

Page makePage(const std::vector<std::pair<int, std::string>>& texts,
              const std::vector<CellSet>& cells = {}) {
  Page page;
  for (auto& row : page) row.fill(Cell{' ', makeAttr(15, 1)});
  for (const auto& [row, text] : texts)
    for (size_t c = 0; c < text.size(); ++c)
      page[static_cast<size_t>(row - 1)][c].ch = static_cast<uint8_t>(text[c]);
  for (const CellSet& s : cells)
    page[static_cast<size_t>(s.row - 1)][static_cast<size_t>(s.col - 1)] = Cell{s.code, s.attr};
  return page;
}

TEST(RowView, RowToLeaveOut) {
  const uint8_t kOther = makeAttr(15, 4);
  struct Case {
    const char* name;
    Page page;
    int cursorRow;
    int previous;
    int expected;
  };
  std::vector<std::pair<int, std::string>> everyRow;
  for (int r = 1; r <= 25; ++r) everyRow.emplace_back(r, "x");
  const Case cases[] = {
      {"an empty page: the last row", makePage({}), 0, 0, 25},
      {"text on the last row: the one above", makePage({{25, " Available Keys"}}), 0, 0, 24},
      {"text on the two last rows", makePage({{24, "Press"}, {25, "Notes"}}), 0, 0, 23},
      {"the row left out so far stays while blank", makePage({}), 0, 12, 12},
      {"... and goes when it shows text", makePage({{12, "QAV!"}}), 0, 12, 25},
      {"a second background is not blank", makePage({}, {{25, 40, ' ', kOther}}), 0, 0, 24},
      {"a second foreground on blanks is", makePage({}, {{25, 3, ' ', makeAttr(4, 1)}}), 0, 0, 25},
      {"a blinking blank is blank", makePage({}, {{25, 3, ' ', makeAttr(20, 1)}}), 0, 0, 25},
      {"codes 0 and 255 are blanks",
       makePage({}, {{25, 1, 0, makeAttr(15, 1)}, {25, 2, 255, makeAttr(15, 1)}}), 0, 0, 25},
      {"a row in one other colour is blank",
       makePage({},
                [&] {
                  std::vector<CellSet> row;
                  for (int c = 1; c <= 40; ++c) row.push_back({25, c, ' ', kOther});
                  return row;
                }()),
       0, 0, 25},
      {"a card face's blank row is not", makePage({}, {{25, 5, ' ', makeAttr(0, 3)}}), 0, 0, 24},
      {"the cursor's row never goes", makePage({}), 25, 0, 24},
      {"not even the row left out so far", makePage({}), 12, 12, 25},
      {"no blank row at all", makePage(everyRow), 0, 0, 0},
      {"no blank row but the cursor's", makePage([&] {
         auto rows = everyRow;
         rows.erase(rows.begin() + 9);  // row 10 stays blank
         return rows;
       }()),
       10, 0, 0},
      {"a line-drawing character is text", makePage({}, {{25, 20, 0xC4, makeAttr(15, 1)}}), 0, 0,
       24},
  };
  for (const Case& c : cases)
    EXPECT_EQ(rowToLeaveOut(c.page, c.cursorRow, c.previous), c.expected) << c.name;
}

}  // namespace
}  // namespace console::terminal
