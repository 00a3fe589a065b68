// The key reader on the table: the first key it takes stops the blinking turn
// arrow, whatever page the read runs on.
#include <gtest/gtest.h>

#include <vector>

#include "tests/table/fixture.h"

namespace qav::testing {
namespace {

using KeysTest = TableTest;

TEST_F(KeysTest, FirstAcceptedKeyStopsTheTurnArrowBlinking) {
  deal();
  drawTurnArrow(g, true);
  serveFunctionKeys(g.keys);
  g.keys.VALIDKEYS = "+";
  g.keys.VALIDEXT.clear();
  std::vector<bool> blinking;
  keys.onWait = [&](const console::ScreenModel& m) {
    blinking.push_back(console::attrBlink(m.pages[0][8][5].attr));
  };
  type("x+");
  getKey(g);
  EXPECT_EQ(blinking, (std::vector<bool>{true, true})) << "a refused key leaves it blinking";
  EXPECT_FALSE(blinks(9, 6));
  EXPECT_EQ(cell(9, 6).ch, 25);
  EXPECT_EQ(fg(9, 6), g.opt.ARROWCLR);
  EXPECT_FALSE(g.keys.turnBlink);
}

}  // namespace
}  // namespace qav::testing
