// A game on a headless console with a fixed, known deal drawn on the table,
// and the small readers the table tests look at the screen with.
#pragma once

#include "game/table/draw.h"
#include "tests/dialog/fixture.h"

namespace qav::testing {

class TableTest : public ConsoleGameTest {
 protected:
  // The deal of ConsoleGameTest::dealCards drawn: the frame, the deal, the
  // variant block.
  void deal(char dealer = 'C') override {
    dealCards(dealer);
    drawTableFrame(g);
    showDeal(g);
    drawVariantBlock(g);
  }
};

}  // namespace qav::testing
