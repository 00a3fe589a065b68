// The pile/stock arrow, the insertion arrow and the flashing card, and what
// each level change does to them.
#include "game/table/controls.h"

#include <gtest/gtest.h>

#include "tests/table/fixture.h"

namespace qav::testing {
namespace {

class ControlsTest : public TableTest {
 protected:
  void SetUp() override {
    deal('C');
    clearControls(g.turn);
    g.turn.CTLLEVEL = ControlLevel::kPileStock;
  }
  void key(uint8_t code) {
    g.keys.EXTKEY = true;
    g.keys.KEYCODE = code;
  }
  bool arrowAt(int p) const { return cell(16, 3 * p + 1).ch == 25; }
  int arrowsShown() const {
    int n = 0;
    for (int c = 1; c <= 40; ++c) n += cell(16, c).ch == 25;
    return n;
  }
  int blinkingCells() const {
    int n = 0;
    for (int r = 1; r <= 25; ++r)
      for (int c = 1; c <= 40; ++c) n += blinks(r, c);
    return n;
  }
};

TEST_F(ControlsTest, FirstTimeDownFlashesTheFifthCardAndUpPutsTheArrowBesideIt) {
  g.turn.CTLPOS = 2;
  showPileStockArrow(g);
  EXPECT_EQ(cell(11, 19).ch, 24);
  controlToLevel3(g);
  EXPECT_EQ(cell(11, 19).ch, ' ') << "the pile/stock arrow goes";
  EXPECT_EQ(g.turn.CTLLEVEL, ControlLevel::kHandCard);
  EXPECT_EQ(g.turn.CTLPOS, 5);
  EXPECT_TRUE(blinks(19, 18));  // card 5 at column 17
  EXPECT_EQ(blinkingCells(), 1);
  controlToLevel2(g);
  EXPECT_TRUE(arrowAt(6));
  EXPECT_EQ(g.turn.CTLPOS, 6);
  EXPECT_EQ(fg(16, 19), g.opt.ARROWCLR);

  // With card 8 flashing the arrow starts at its left, towards the middle.
  clearControls(g.turn);
  eraseArrow(g, 16, 19);
  g.turn.CTLPOS = 8;
  flashHandCard(g);
  controlToLevel2(g);
  EXPECT_TRUE(arrowAt(8));
  EXPECT_EQ(arrowsShown(), 1);
}

TEST_F(ControlsTest, ArrowDimsAtTheHandAndBrightensAgainAtTheSamePlace) {
  controlToLevel2(g);  // no card flashing: position 6
  key(sc::kLeft);
  moveInsertionArrow(g);
  moveInsertionArrow(g);
  EXPECT_TRUE(arrowAt(4));
  controlToLevel3(g);
  EXPECT_TRUE(arrowAt(4));
  EXPECT_EQ(fg(16, 13), g.opt.ARROWCLR - 8);
  EXPECT_FALSE(g.turn.arrowBright);
  EXPECT_TRUE(g.turn.arrowExists);
  key(sc::kRight);
  moveFlashingCard(g);
  moveFlashingCard(g);
  EXPECT_EQ(g.turn.FLASHPOS, 7);
  controlToLevel2(g);
  EXPECT_TRUE(arrowAt(4));
  EXPECT_EQ(fg(16, 13), g.opt.ARROWCLR);
  EXPECT_EQ(arrowsShown(), 1);
  EXPECT_EQ(g.turn.CTLPOS, 4);
}

TEST_F(ControlsTest, MovesWrapAroundTheHand) {
  struct Case {
    bool eleven;
    uint8_t key;
    int from, arrowTo, cardTo;
  };
  const Case cases[] = {
      {false, sc::kLeft, 1, 11, 10}, {true, sc::kLeft, 1, 12, 11},   {false, sc::kRight, 11, 1, 2},
      {true, sc::kRight, 12, 1, 1},  {false, sc::kRight, 10, 11, 1}, {true, sc::kRight, 11, 12, 1},
      {false, sc::kLeft, 6, 5, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + (c.eleven ? " of eleven" : " of ten"));
    g.turn.HAS11 = c.eleven;
    g.cards.HAND[g.sides.PLYR][11] = c.eleven ? 52 : kFiller;
    key(c.key);
    g.turn.CTLPOS = c.from;
    g.turn.arrowExists = false;
    moveInsertionArrow(g);
    EXPECT_EQ(g.turn.ARROWPOS, c.arrowTo);
    EXPECT_TRUE(arrowAt(c.arrowTo));
    eraseInsertionArrow(g);
    if (c.from <= (c.eleven ? 11 : 10)) {
      g.turn.CTLPOS = c.from;
      moveFlashingCard(g);
      EXPECT_EQ(g.turn.FLASHPOS, c.cardTo);
      EXPECT_TRUE(blinks(19, 3 * c.cardTo + 3));
      EXPECT_EQ(blinkingCells(), 1);
      stopFlashing(g);
    }
  }
}

TEST_F(ControlsTest, LevelOneDuringTheOfferAsksInsteadOfShowingTheArrow) {
  g.turn.UPOFFER = true;
  g.turn.CTLPOS = 1;
  showPileStockArrow(g);
  controlToLevel3(g);
  controlToLevel2(g);
  controlToLevel1(g);
  EXPECT_EQ(g.turn.CTLPOS, 1);
  EXPECT_EQ(cell(11, 16).ch, ' ');
  EXPECT_EQ(cell(11, 19).ch, ' ');
  EXPECT_EQ(text(23, 1, 17), "Do you want the 8");
  EXPECT_EQ(text(24, 15, 26), "Y=Yes   N=No");
  EXPECT_EQ(arrowsShown(), 0) << "the bright insertion arrow is erased";
  EXPECT_EQ(blinkingCells(), 0) << "the flashing card stops";
  EXPECT_EQ(g.turn.topAtLevel1, 21);
}

TEST_F(ControlsTest, LevelOneRemembersThePileOrStock) {
  controlToLevel1(g);
  EXPECT_EQ(g.turn.CTLPOS, 2) << "the stock the first time";
  EXPECT_EQ(cell(11, 19).ch, 24);
  togglePileStockArrow(g);
  EXPECT_EQ(cell(11, 16).ch, 24);
  EXPECT_EQ(cell(11, 19).ch, ' ');
  controlToLevel3(g);
  controlToLevel1(g);
  EXPECT_EQ(g.turn.CTLPOS, 1);
  EXPECT_EQ(cell(11, 16).ch, 24);
  EXPECT_EQ(fg(11, 16), g.opt.ARROWCLR);
}

TEST_F(ControlsTest, TakenCardBlinksWithoutBecomingTheFlashingCard) {
  g.turn.TAKENCARD = 22;
  flashTakenCard(g);
  EXPECT_EQ(text(12, 17, 18), "8 ");
  EXPECT_TRUE(blinks(14, 18));
  EXPECT_EQ(g.turn.FLASHCARD, 22);
  EXPECT_FALSE(g.turn.flashing);
  EXPECT_FALSE(g.turn.flashRemembered);
}

}  // namespace
}  // namespace qav::testing
