// The screen writer sends only what changed: nothing for an unchanged frame,
// a move and a glyph for one cell, no colour change a blank cannot show.
#include <gtest/gtest.h>

#include <string>

#include "console/terminal/screen_writer.h"
#include "console/terminal/wide_curses.h"

namespace console::terminal {
namespace {

class Writer : public testing::Test {
 protected:
  void SetUp() override {
    int err = 0;
    ASSERT_EQ(setupterm(const_cast<char*>("xterm-256color"), -1, &err), OK);
    palette.init();
    writer.init(palette);
    frame.reset(25, 40, TermCell{U' ', Pen{15, 1}});
  }
  void TearDown() override { del_curterm(cur_term); }
  Palette palette;
  ScreenWriter writer;
  Frame frame;
};

TEST_F(Writer, SendsOnlyWhatChanged) {
  const std::string first = writer.update(frame);
  EXPECT_NE(first.find("\x1b[97m\x1b[44m"), std::string::npos);
  EXPECT_GE(first.size(), 1000u);
  EXPECT_EQ(writer.update(frame), "");

  frame.at(8, 5).glyph = U'\u2193';
  EXPECT_EQ(writer.update(frame), "\x1b[9;6H\xe2\x86\x93");

  // A blank's foreground cannot be seen; its background can.
  frame.at(8, 5) = TermCell{U' ', Pen{4, 1}};
  frame.at(8, 6) = TermCell{U' ', Pen{0, 1}};
  EXPECT_EQ(writer.update(frame), "\x1b[9;6H ");
  frame.at(2, 0).pen = Pen{15, 7};
  EXPECT_EQ(writer.update(frame), "\x1b[3;1H\x1b[47m ");

  // Two changes close together on a row: the gap is rewritten, not skipped.
  frame.at(2, 0).pen = Pen{15, 1};
  frame.at(2, 2).glyph = U'x';
  EXPECT_EQ(writer.update(frame), "\x1b[3;1H\x1b[44m  x");
}

TEST_F(Writer, CursorIsPlacedLastAndShownOnce) {
  writer.update(frame);
  frame.cursorVisible = true;
  frame.cursorRow = 22;
  frame.cursorCol = 36;
  EXPECT_EQ(writer.update(frame), "\x1b[23;37H\x1b[?12l\x1b[?25h");
  EXPECT_EQ(writer.update(frame), "");
  frame.cursorVisible = false;
  EXPECT_EQ(writer.update(frame), "\x1b[?25l");
  // After invalidate() everything is sent again.
  writer.invalidate();
  EXPECT_GE(writer.update(frame).size(), 1000u);
}

// Outside its rectangle a frame is one fill: sent whole once, again only when
// the fill changes, and never cell by cell inside the rectangle.
TEST_F(Writer, OutsideTheRectangleTheFillIsSentOnlyWhenItChanges) {
  Frame big;
  big.reset(300, 200, TermCell{U' ', Pen{0, 1}}, 100, 80, 25, 40);
  for (int c = 0; c < 40; ++c) big.at(100, 80 + c) = TermCell{U'x', Pen{15, 1}};
  const std::string first = writer.update(big);
  EXPECT_GE(first.size(), 300u * 200u - 25u * 40u);
  EXPECT_EQ(writer.update(big), "");
  big.at(110, 90).glyph = U'y';
  const std::string one = writer.update(big);
  EXPECT_EQ(one.rfind("\x1b[111;91H", 0), 0u) << one;
  EXPECT_LE(one.size(), 20u) << one;
  // A new border colour: every outside cell again, none of the rectangle's.
  big.fill = TermCell{U' ', Pen{0, 2}};
  const std::string border = writer.update(big);
  EXPECT_GE(border.size(), 300u * 200u - 25u * 40u);
  EXPECT_EQ(border.find('x'), std::string::npos);
  EXPECT_EQ(writer.update(big), "");
}

}  // namespace
}  // namespace console::terminal
