// The screen model: the print rule, pages and attributes.
#include <gtest/gtest.h>

#include "console/headless/headless.h"

namespace console {
namespace {

TEST(PrintRule, ItemThatDoesNotFitStartsOnNextRow) {
  HeadlessConsole h;
  Console& con = h.con;
  con.color(15, 1);
  con.locate(1, 15);
  con.print(std::string(40, 'x'));
  EXPECT_EQ(con.text(0, 1, 15, 15), " ");
  EXPECT_EQ(con.text(0, 2), std::string(40, 'x'));
  EXPECT_EQ(con.cell(0, 2, 1).attr, makeAttr(15, 1));
}

TEST(PrintRule, LastCellOfScreenDoesNotScroll) {
  HeadlessConsole h;
  Console& con = h.con;
  con.locate(1, 1);
  con.print("top");
  con.locate(25, 40);
  con.print("z");
  EXPECT_EQ(con.text(0, 1, 1, 3), "top");
  EXPECT_EQ(con.cell(0, 25, 40).ch, 'z');
}

TEST(Attributes, BlinkBitFromForegroundAbove15) {
  EXPECT_EQ(makeAttr(4 + 16, 3), 0x80 | 0x30 | 4);
  EXPECT_TRUE(attrBlink(makeAttr(20, 0)));
  EXPECT_EQ(attrFg(makeAttr(20, 0)), 4);
}

}  // namespace
}  // namespace console
