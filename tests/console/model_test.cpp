// The screen model: the print rule, line ends and scrolling, pages, colours
// and attributes, and the cursor.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/headless/headless.h"

namespace console {
namespace {

// Where a print leaves its text and the cursor.
struct PrintCase {
  const char* name;
  int row, col;          // cursor before the print
  std::string text;      // what is printed
  int textRow, textCol;  // where its first character lands
  int endRow, endCol;    // cursor afterwards
};

TEST(PrintRule, PlacesTextAndCursor) {
  const std::vector<PrintCase> cases = {
      {"fits in the row", 3, 5, "hello", 3, 5, 3, 10},
      {"fills the row exactly", 3, 36, "12345", 3, 36, 3, 41},
      {"one too many starts on the next row", 3, 37, "12345", 4, 1, 4, 6},
      {"40 characters from column 15", 22, 15, std::string(40, 'r'), 23, 1, 23, 41},
      {"40 characters from column 1 stay on the row", 7, 1, std::string(40, 'w'), 7, 1, 7, 41},
      {"longer than a row runs on from the next row", 2, 30, std::string(45, 'l'), 3, 1, 4, 6},
      {"longer than a row from column 1 runs on", 2, 1, std::string(45, 'l'), 2, 1, 3, 6},
      {"last cell of the screen", 25, 40, "z", 25, 40, 25, 41},
      {"last row filled", 25, 1, std::string(40, 'b'), 25, 1, 25, 41},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HeadlessConsole h;
    Console& con = h.con;
    con.color(14, 2);
    con.locate(c.row, c.col);
    con.print(c.text);
    EXPECT_EQ(con.cell(0, c.textRow, c.textCol).ch, static_cast<uint8_t>(c.text[0]));
    EXPECT_EQ(con.cell(0, c.textRow, c.textCol).attr, makeAttr(14, 2));
    EXPECT_EQ(con.row(), c.endRow);
    EXPECT_EQ(con.col(), c.endCol);
    // Nothing scrolled: row 1 is still blank in the colours the screen started with.
    EXPECT_EQ(con.text(0, 1), std::string(kCols, ' '));
    EXPECT_EQ(con.cell(0, 1, 1).attr, makeAttr(7, 0));
  }
}

TEST(PrintRule, ItemThatDoesNotFitLeavesTheRestOfTheRowAlone) {
  HeadlessConsole h;
  Console& con = h.con;
  con.locate(1, 15);
  con.print(std::string(40, 'x'));
  EXPECT_EQ(con.text(0, 1), std::string(kCols, ' '));
  EXPECT_EQ(con.text(0, 2), std::string(40, 'x'));
}

TEST(PrintRule, LineEndAfterAFullRowAdvancesOnce) {
  HeadlessConsole h;
  Console& con = h.con;
  con.locate(5, 1);
  con.printLine(std::string(40, 'a'));
  con.print("next");
  EXPECT_EQ(con.text(0, 6, 1, 4), "next");
  // A line end in the middle of a row goes to column 1 of the next row.
  con.locate(10, 20);
  con.printLine("mid");
  EXPECT_EQ(con.row(), 11);
  EXPECT_EQ(con.col(), 1);
}

TEST(PrintRule, LastRowScrollsOnlyWhenMoreFollows) {
  HeadlessConsole h;
  Console& con = h.con;
  con.locate(1, 1);
  con.print("top");
  con.locate(2, 1);
  con.print("second");
  con.locate(25, 1);
  con.print(std::string(40, 'b'));
  EXPECT_EQ(con.text(0, 1, 1, 3), "top");

  // The line end after the full last row scrolls the page up by one row,
  // and the new last row is blank in the current colours.
  con.color(3, 5);
  con.newline();
  EXPECT_EQ(con.text(0, 1, 1, 6), "second");
  EXPECT_EQ(con.text(0, 24), std::string(40, 'b'));
  EXPECT_EQ(con.text(0, 25), std::string(kCols, ' '));
  EXPECT_EQ(con.cell(0, 25, 1).attr, makeAttr(3, 5));
  EXPECT_EQ(con.row(), 25);
  EXPECT_EQ(con.col(), 1);

  // A text that does not fit into the rest of the last row scrolls too.
  con.locate(25, 38);
  con.print("wxyz");
  EXPECT_EQ(con.text(0, 24, 38, 40), "   ");
  EXPECT_EQ(con.text(0, 25, 1, 4), "wxyz");
}

TEST(PrintRule, ControlCodesAreCharactersNotCommands) {
  HeadlessConsole h;
  Console& con = h.con;
  con.locate(4, 1);
  const std::string codes = {'\x07', '\x0a', '\x0d', '\x1b', '\x08', '\x00', '\x7f', '\xff'};
  con.print(codes);
  EXPECT_EQ(con.text(0, 5), std::string(kCols, ' '));
  EXPECT_EQ(con.text(0, 4, 1, 8), codes);
  EXPECT_EQ(con.row(), 4);
  EXPECT_EQ(con.col(), 9);
  EXPECT_TRUE(h.backend->sounds.empty());
}

TEST(Pages, WrittenAndShownPagesAreIndependent) {
  HeadlessConsole h;
  Console& con = h.con;
  con.color(15, 1);
  con.cls();
  con.locate(9, 6);
  con.print("table");

  con.setPages(2, 2);
  con.color(15, 4);
  con.cls();
  con.locate(1, 15);
  con.print("Help");
  EXPECT_EQ(con.activePage(), 2);
  EXPECT_EQ(con.visualPage(), 2);
  EXPECT_EQ(con.cell(2, 25, 40).attr, makeAttr(15, 4));

  con.setPages(0, 0);
  EXPECT_EQ(con.text(0, 9, 6, 10), "table");
  EXPECT_EQ(con.cell(0, 1, 1).attr, makeAttr(15, 1));
  EXPECT_EQ(con.text(2, 1, 15, 18), "Help");
  EXPECT_EQ(con.text(1, 1), std::string(kCols, ' '));

  // Writing one page while another is shown.
  con.setPages(1, 0);
  con.putCell(3, 3, 'q', makeAttr(1, 2));
  EXPECT_EQ(con.cell(1, 3, 3), (Cell{'q', makeAttr(1, 2)}));
  EXPECT_EQ(con.cell(0, 3, 3), (Cell{' ', makeAttr(15, 1)}));

  // Out-of-range pages leave the selection as it was.
  con.setPages(3, -1);
  EXPECT_EQ(con.activePage(), 1);
  EXPECT_EQ(con.visualPage(), 0);
}

TEST(Colours, CurrentColoursAndAttributeBits) {
  struct Case {
    int fg, bg;
    uint8_t attr;
  };
  const std::vector<Case> cases = {
      {7, 0, 0x07},  {15, 1, 0x1f}, {0, 7, 0x70}, {20, 3, 0xb4},
      {31, 7, 0xff}, {16, 0, 0x80}, {4, 9, 0x14},  // backgrounds are 0..7
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "fg " << c.fg << " bg " << c.bg);
    EXPECT_EQ(makeAttr(c.fg, c.bg), c.attr);
    HeadlessConsole h;
    h.con.color(c.fg, c.bg);
    h.con.locate(2, 2);
    h.con.print("x");
    EXPECT_EQ(h.con.cell(0, 2, 2).attr, c.attr);
    EXPECT_EQ(attrFg(c.attr), c.fg & 15);
    EXPECT_EQ(attrBg(c.attr), c.bg & 7);
    EXPECT_EQ(attrBlink(c.attr), (c.fg & 16) != 0);
  }
}

TEST(Colours, ClsFillsThePageAndHomesTheCursor) {
  HeadlessConsole h;
  Console& con = h.con;
  con.locate(5, 5);
  con.print("old");
  con.color(11, 1);
  con.setBorder(1);
  con.cls();
  for (int r = 1; r <= kRows; ++r)
    for (int c = 1; c <= kCols; ++c) ASSERT_EQ(con.cell(0, r, c), (Cell{' ', 0x1b}));
  EXPECT_EQ(con.row(), 1);
  EXPECT_EQ(con.col(), 1);
  EXPECT_EQ(con.model().border, 1);
}

TEST(Cursor, PositionVisibilityAndShape) {
  HeadlessConsole h;
  Console& con = h.con;
  EXPECT_FALSE(con.model().cursorVisible);
  con.locate(12, 30);
  EXPECT_EQ(con.row(), 12);
  EXPECT_EQ(con.col(), 30);
  // Out-of-range coordinates leave that coordinate where it was.
  con.locate(0, 41);
  EXPECT_EQ(con.row(), 12);
  EXPECT_EQ(con.col(), 30);
  con.showCursor(true);
  con.cursorShape(con.cursorLine() - 3, con.cursorLine());
  EXPECT_TRUE(con.model().cursorVisible);
  EXPECT_EQ(con.model().cursorStart, 4);
  EXPECT_EQ(con.model().cursorEnd, 7);
  // Writing a cell directly moves neither cursor nor colours; outside the
  // screen it writes nothing.
  con.putCell(1, 1, 'k', 0x4e);
  con.putCell(26, 1, 'k', 0x4e);
  con.putCell(1, 0, 'k', 0x4e);
  EXPECT_EQ(con.cell(0, 1, 1), (Cell{'k', 0x4e}));
  EXPECT_EQ(con.row(), 12);
  EXPECT_EQ(con.model().fg, 7);
}

}  // namespace
}  // namespace console
