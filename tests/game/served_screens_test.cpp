// The screens the function keys open, as the game wires them: each served
// key opens its screen and the read it interrupted goes on, the table page
// as it was; the diagnostic keys enter a hand.
#include <gtest/gtest.h>

#include <vector>

#include "game/app/fkeyscreens.h"
#include "game/strategy/analysis.h"
#include "tests/table/screens_fixture.h"

namespace qav::testing {
namespace {

using KeysTest = TableTest;

class ScreensTest : public ScreenFixture {
 protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    installFunctionKeyScreens(g.fkeys);
  }
};

class DiagnosticsTest : public TableTest {
 protected:
  void SetUp() override {
    deal('C');
    installFunctionKeyScreens(g.fkeys);
    serveFunctionKeys(g.keys);
  }
  std::array<int16_t, 12> hand(int h) const { return g.cards.HAND[h]; }
};

TEST_F(KeysTest, FunctionKeyScreenThenTheSameReadGoesOn) {
  deal();
  installFunctionKeyScreens(g.fkeys);
  serveFunctionKeys(g.keys);
  beginMessage(g);
  g.con.print("A note");
  const console::Page before = page(0);
  std::vector<int> shown;
  keys.onWait = [&](const console::ScreenModel& m) { shown.push_back(m.visualPage); };
  press(ext(59));  // F1
  press(ch(' '));  // the screen's any key
  press(ext(63));  // F5
  press(ext(68));  // the screen's any key, even F10
  type("+");
  g.keys.VALIDKEYS = "+";
  g.keys.VALIDEXT.clear();
  getKey(g);
  EXPECT_EQ(g.keys.K, "+");
  EXPECT_EQ(shown, (std::vector<int>{0, 2, 0, 1, 0}));
  EXPECT_EQ(g.pen.PAGE, 0);
  EXPECT_EQ(g.con.activePage(), 0);
  EXPECT_EQ(text(22, 1, 6), "      ") << "the note goes with the key returned";
  EXPECT_FALSE(g.pen.MSGSHOWN);
  console::Page after = page(0);
  for (int r = 22; r <= 24; ++r) after[r - 1] = before[r - 1];
  EXPECT_EQ(after, before) << "the table is as it was apart from the note";
}

TEST_F(ScreensTest, EveryServedScreenReturnsToTheSameRead) {
  // F1..F6 and Shift-F3 each open a page and come back; the read then takes '+'.
  for (uint8_t code : {59, 60, 61, 62, 63, 64, 86}) {
    SCOPED_TRACE(code);
    const console::Page before = page(0);
    press(ext(code));
    type(" +");
    g.keys.VALIDKEYS = "+";
    g.keys.VALIDEXT.clear();
    getKey(g);
    EXPECT_EQ(g.keys.K, "+");
    EXPECT_EQ(page(0), before);
    EXPECT_EQ(g.con.visualPage(), 0);
    EXPECT_EQ(beeps(), 0);
  }
}

TEST_F(DiagnosticsTest, ShiftF2EntersTheComputersHandFaceDown) {
  g.sides.CURH = g.sides.COMP;
  press(ext(85));
  type("AS+++++++++");
  g.keys.VALIDKEYS = "+";
  type("+");
  getKey(g);
  EXPECT_EQ(g.cards.HAND[g.sides.COMP][10], 49);
  EXPECT_EQ(bg(4, 32), g.opt.DECKCLR) << "a back while the computer's cards are hidden";
  EXPECT_EQ(text(4, 32, 33), "  ");
}

TEST_F(DiagnosticsTest, ShiftF1RebuildsTheOtherHandsAnalysis) {
  analyseDealtHand(g.A, g.cards.HAND[g.sides.COMP], g.cards.KNOCKMAX);
  g.A.CDA[4][8] = -2;  // a card the computer passed over
  g.A.CDGONE[8] = 1;
  const auto player = hand(g.sides.PLYR);
  g.sides.CURH = g.sides.PLYR;
  press(ext(84));
  type("++++++7D+++");  // slot 7 becomes the 7 of suit 3 (card 27)
  g.keys.VALIDKEYS = "+";
  type("+");
  getKey(g);
  EXPECT_EQ(g.sides.CURH, g.sides.PLYR);
  EXPECT_EQ(hand(g.sides.PLYR), player);
  EXPECT_EQ(g.cards.HAND[g.sides.COMP][10], 27) << "sorted into place";
  EXPECT_EQ(g.A.CDA[4][8], 0) << "marks outside the hand are dropped";
  EXPECT_EQ(g.A.CDGONE[8], 1);
  EXPECT_EQ(g.A.CDB[3][7], 10);
  EXPECT_EQ(g.A.CDB[2][4], 0) << "card 14 left the hand";
  EXPECT_EQ(g.A.CDCT[7], 1);
  EXPECT_GT(g.A.CDA[3][7], 0);
}

}  // namespace
}  // namespace qav::testing
