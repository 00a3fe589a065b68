// The side panel left of the screen: its lines (head, the newest of the body,
// foot) broken to the width, and its place in the composed frame: the left
// margin in the border colour, beside the 24-row view too, never over the
// page, and nowhere without room or when turned off.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/terminal/screen_compose.h"
#include "console/terminal/side_panel_view.h"
#include "tests/console/frame_text.h"

namespace console::terminal {
namespace {

using Lines = std::vector<std::string>;

TEST(SidePanel, LinesKeepHeadAndFootAndTheNewestOfTheBody) {
  struct Case {
    const char* what;
    SidePanel panel;
    int rows, width;
    Lines expected;
  };
  const Case cases[] = {
      {"all fit",
       {{"Deadwood 12"}, {"I deal.", "You took 7 from the pile"}, {"Game 1"}},
       9,
       12,
       {"Deadwood 12", "", "I deal.", "You took 7", "from the", "pile", "", "", "Game 1"}},
      {"the oldest go",
       {{"Deadwood 5"}, {"one", "two", "three", "four"}, {"Game 1: you 4"}},
       7,
       10,
       {"Deadwood 5", "", "three", "four", "", "Game 1:", "you 4"}},
      {"a long word is cut", {{}, {"Abcdefghijklmnop q"}, {}}, 3, 8, {"Abcdefgh", "q", ""}},
      {"the head before the foot", {{"a", "b", "c"}, {"x"}, {"f"}}, 4, 8, {"a", "b", "c", ""}},
      {"the head alone", {{"a", "b", "c"}, {}, {}}, 2, 8, {"a", "b"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(sidePanelLines(c.panel, c.rows, c.width), c.expected) << c.what;
}

const GlyphTable kGlyphs = cp437Glyphs();

ScreenModel model() {
  ScreenModel m;
  for (auto& row : m.pages[0]) row.fill(Cell{'x', makeAttr(15, 2)});
  m.pages[0][22].fill(Cell{' ', makeAttr(15, 2)});  // a blank row for the 24-row view
  m.border = 2;
  m.sidePanel = {{"Deadwood 7"}, {"I threw K\x05"}, {"Game 1: you 0, me 0, to 100"}};
  return m;
}

TEST(SidePanel, StandsInTheLeftMarginInTheBorderColour) {
  const ScreenModel m = model();
  for (int rows : {25, 24}) {
    Frame f;
    const ScreenPlace place = composeFrame(m, true, ComposeOptions{rows, 80, true, &kGlyphs}, 0, f);
    ASSERT_TRUE(place.shown);
    // Columns 1..18, a blank column each side.
    EXPECT_EQ(rowText(f, 0, 0, 19), " Deadwood 7         ") << rows;
    EXPECT_EQ(rowText(f, 2, 1, 10), "I threw K?") << rows;
    EXPECT_EQ(f.cell(2, 10).glyph, U'\u2663') << "the suit as the table shows it";
    EXPECT_EQ(f.cell(0, 1).pen, (Pen{15, 2}));
    EXPECT_EQ(rowText(f, rows - 2, 1, 18), "Game 1: you 0, me ") << rows;
    EXPECT_EQ(rowText(f, rows - 1, 1, 18), "0, to 100         ") << rows;
    EXPECT_EQ(f.cell(0, 20).glyph, U'x') << "the page untouched";
  }
}

TEST(SidePanel, NeedsAMarginOfSixteenAndCanBeTurnedOff) {
  const ScreenModel m = model();
  struct Case {
    int cols;
    bool on;
    std::string row0;  // the margin's first row
  };
  const Case cases[] = {
      {70, true, std::string(15, ' ')},  // 15 columns left of the page
      {72, true, " Deadwood 7     "},    // 16: 14 for the panel
      {80, false, std::string(20, ' ')},
  };
  for (const Case& c : cases) {
    ComposeOptions options{25, c.cols, true, &kGlyphs};
    options.sidePanel = c.on;
    Frame f;
    const ScreenPlace place = composeFrame(m, true, options, 0, f);
    EXPECT_EQ(rowText(f, 0, 0, place.left - 1), c.row0) << c.cols;
    for (int r = 0; r < 25 && !c.on; ++r)
      for (int col = 0; col < place.left; ++col)
        ASSERT_EQ(f.cell(r, col), (TermCell{U' ', Pen{0, 2}})) << c.cols;
  }
}

}  // namespace
}  // namespace console::terminal
