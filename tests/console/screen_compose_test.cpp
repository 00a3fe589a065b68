// The terminal's frame composed from the screen model: the page centred in the
// border colour, the legend in the right margin where it has room and never
// over the page, the 24-row view, the size notice, and a huge window kept to
// the cells around the page.
#include "console/terminal/screen_compose.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/console/frame_text.h"

namespace console::terminal {
namespace {

const GlyphTable kGlyphs = cp437Glyphs();

ScreenModel model() {
  ScreenModel m;
  for (auto& row : m.pages[0]) row.fill(Cell{' ', makeAttr(15, 1)});
  const std::string title = "QAV!";
  for (size_t c = 0; c < title.size(); ++c) m.pages[0][0][16 + c].ch = title[c];
  for (int r = 1; r < 24; ++r) m.pages[0][static_cast<size_t>(r)][0].ch = 'A' + r % 26;
  m.border = 1;
  m.legend = {{"+ Ins", "take"}, {"F10 Alt+0", "go out"}, {"\x1b \x1a", "move"}};
  return m;
}

ComposeOptions at(int rows, int cols, bool legend = true) {
  return ComposeOptions{rows, cols, legend, &kGlyphs};
}

// The page's cells as the frame shows them from (top, left), one row left out.
void expectPageAt(const Frame& f, const ScreenModel& m, int top, int left, int leftOut = 0) {
  int r = top;
  for (int pr = 1; pr <= kRows; ++pr) {
    if (pr == leftOut) continue;
    for (int c = 0; c < kCols; ++c) {
      const Cell cell = m.pages[0][static_cast<size_t>(pr - 1)][static_cast<size_t>(c)];
      const TermCell want{kGlyphs[cell.ch], Pen{attrFg(cell.attr), attrBg(cell.attr)}};
      ASSERT_EQ(f.cell(r, left + c), want) << "page row " << pr << " column " << c + 1;
    }
    ++r;
  }
}

TEST(Compose, LegendInTheRightMarginOnly) {
  const ScreenModel m = model();
  Frame with, without;
  const ScreenPlace place = composeFrame(m, true, at(25, 80), 0, with);
  composeFrame(m, true, at(25, 80, false), 0, without);
  ASSERT_TRUE(place.shown);
  EXPECT_EQ(place.left, 20);
  expectPageAt(with, m, 0, 20);
  expectPageAt(without, m, 0, 20);
  // One blank column after the page, then the lines in the border colour.
  EXPECT_EQ(rowText(with, 0, 60, 79), " + Ins  take        ");
  EXPECT_EQ(rowText(with, 1, 60, 79), " F10 Alt+0  go out  ");
  EXPECT_EQ(with.cell(2, 61).glyph, U'\u2190') << "arrows drawn as glyphs";
  EXPECT_EQ(with.cell(0, 61).pen, (Pen{15, 1}));
  EXPECT_EQ(rowText(with, 3, 60, 79), std::string(20, ' '));
  for (int r = 0; r < 25; ++r)
    for (int c = 0; c < 20; ++c) ASSERT_EQ(with.cell(r, c), (TermCell{U' ', Pen{0, 1}}));
  // Without the legend the margin is border colour only.
  for (int r = 0; r < 25; ++r)
    for (int c = 60; c < 80; ++c) ASSERT_EQ(without.cell(r, c), (TermCell{U' ', Pen{0, 1}}));
}

TEST(Compose, LegendNeedsAMarginOfSixteenAndIsCutToFit) {
  const ScreenModel m = model();
  struct Case {
    int cols;
    std::string line2;  // the second legend line from the column after the gap
  };
  const Case cases[] = {
      {40, ""},  // no margin
      {70, ""},  // 15 columns right of the page
      {71, "F10 Alt+0  go"},
      {72, "F10 Alt+0  go "},
      {200, "F10 Alt+0  go out"},
  };
  for (const Case& c : cases) {
    Frame f;
    const ScreenPlace place = composeFrame(m, true, at(25, c.cols), 0, f);
    const int from = place.left + kCols + 1;
    const std::string shown =
        from < c.cols ? rowText(f, 1, from, std::min(c.cols - 1, from + 16)) : "";
    const std::string want = c.line2.empty() ? std::string(shown.size(), ' ') : c.line2;
    EXPECT_EQ(shown.substr(0, want.size()), want) << c.cols << " columns";
    if (!c.line2.empty()) {
      EXPECT_EQ(f.cell(1, c.cols - 1).glyph, U' ') << "a blank column at the edge, " << c.cols;
    }
    expectPageAt(f, m, 0, place.left);
  }
}

TEST(Compose, LegendLinesBeyondTheScreenAreLeftOut) {
  ScreenModel m = model();
  m.legend.assign(30, LegendEntry{"k", "a"});
  Frame f;
  composeFrame(m, true, at(40, 80), 0, f);
  // The screen stands in rows 7..31; so does the legend.
  EXPECT_EQ(rowText(f, 7, 61, 64), "k  a");
  EXPECT_EQ(rowText(f, 31, 61, 64), "k  a");
  EXPECT_EQ(rowText(f, 32, 61, 64), "    ");
  EXPECT_EQ(rowText(f, 6, 61, 64), "    ");
}

TEST(Compose, TwentyFourRowsLeaveOutABlankRowAndMoveTheCursor) {
  ScreenModel m = model();
  // Rows 24 and 25 hold text, so row 23 (blank) goes.
  m.pages[0][22][0].ch = ' ';
  m.pages[0][24][1].ch = 'Z';
  m.cursorVisible = true;
  m.row = 24;
  m.col = 5;
  Frame f;
  const ScreenPlace place = composeFrame(m, true, at(24, 80), 0, f);
  ASSERT_TRUE(place.shown);
  EXPECT_EQ(place.leftOut, 23);
  expectPageAt(f, m, 0, 20, 23);
  EXPECT_EQ(f.cell(23, 21).glyph, U'Z');
  EXPECT_TRUE(f.cursorVisible);
  EXPECT_EQ(f.cursorRow, 22);
  EXPECT_EQ(f.cursorCol, 24);
  // The choice stays while the row stays blank, though a lower one is blank now.
  m.pages[0][24][1].ch = ' ';
  m.cursorVisible = false;
  EXPECT_EQ(composeFrame(m, true, at(24, 80), place.leftOut, f).leftOut, 23);
  // The legend beside the 24 rows.
  EXPECT_EQ(rowText(f, 0, 61, 64), "+ In");
}

TEST(Compose, SizeNoticeWhereNoRowCanGo) {
  ScreenModel full = model();
  for (auto& row : full.pages[0]) row[39].ch = '|';
  struct Case {
    const char* name;
    const ScreenModel& m;
    int rows, cols;
  };
  const ScreenModel blank = model();
  const Case cases[] = {
      {"24 rows, no blank row", full, 24, 80},
      {"23 rows", blank, 23, 80},
      {"39 columns", blank, 25, 39},
      {"a tiny window", blank, 6, 20},
  };
  for (const Case& c : cases) {
    Frame f;
    EXPECT_FALSE(composeFrame(c.m, true, at(c.rows, c.cols), 0, f).shown) << c.name;
    std::string all;
    for (int r = 0; r < f.rows; ++r) all += rowText(f, r, 0, f.cols - 1) + "\n";
    if (c.rows >= 5 && c.cols >= 19) {
      EXPECT_NE(all.find("Ctrl-C leaves."), std::string::npos) << c.name << "\n" << all;
      EXPECT_NE(all.find("40 x 25 characters:"), std::string::npos) << c.name << "\n" << all;
    }
  }
}

TEST(Compose, AHugeWindowKeepsOnlyTheCellsAroundThePage) {
  const ScreenModel m = model();
  Frame f;
  const ScreenPlace place = composeFrame(m, true, at(1000, 1000), 0, f);
  EXPECT_EQ(place.top, 487);
  EXPECT_EQ(place.left, 480);
  EXPECT_LE(f.cells.size(), 25u * (40u + 1u + kLegendMaxWidth));
  expectPageAt(f, m, 487, 480);
  EXPECT_EQ(f.cell(999, 999), (TermCell{U' ', Pen{0, 1}}));
  EXPECT_EQ(rowText(f, 488, 521, 537), "F10 Alt+0  go out");
}

TEST(Compose, BlinkingCellsShowOnlyTheirBackgroundInTheDarkPhase) {
  ScreenModel m = model();
  m.pages[0][18][5] = Cell{3, makeAttr(4 + 16, 3)};
  Frame on, off;
  composeFrame(m, true, at(25, 40), 0, on);
  composeFrame(m, false, at(25, 40), 0, off);
  EXPECT_EQ(on.cell(18, 5), (TermCell{U'\u2665', Pen{4, 3}}));
  EXPECT_EQ(off.cell(18, 5), (TermCell{U' ', Pen{4, 3}}));
}

}  // namespace
}  // namespace console::terminal
