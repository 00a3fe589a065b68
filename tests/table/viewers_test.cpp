// The viewers of the table's function keys: the pile, the stock and the
// computer's hand turned over, and the table page exactly as it was once
// they close.
#include "game/table/viewers.h"

#include <gtest/gtest.h>

#include "tests/table/screens_fixture.h"

namespace qav::testing {
namespace {

using ScreensTest = ScreenFixture;

TEST_F(ScreensTest, PileViewerListsTopCardFirstFaceUp) {
  putOnPile(g, 52);
  g.sides.KNOCKER = g.sides.COMP;  // a knocker's discard lies face down on the table
  putOnPile(g, 2);
  const console::Page p = showScreen(pileViewer);
  EXPECT_EQ(row(p, 1, 10, 26), "Cards in the Pile");
  EXPECT_EQ(row(p, 3, 1, 9), "K  A  8  ");
  EXPECT_EQ(p[4][1].ch, 4);
  EXPECT_EQ(console::attrBg(p[2][0].attr), g.opt.FACECLR);
  EXPECT_EQ(row(p, 8), std::string(40, ' '));
}

TEST_F(ScreensTest, PileViewerRightAfterTheDealAndWhileACardIsTaken) {
  g.turn.TAKENCARD = g.cards.PILE[g.cards.PILECNT--];
  redrawPile(g);
  console::Page p = showScreen(pileViewer);
  EXPECT_EQ(row(p, 3), std::string(40, ' ')) << "the taken card is not on the pile";
  g.cards.PILE[++g.cards.PILECNT] = static_cast<int16_t>(g.turn.TAKENCARD);
  p = showScreen(pileViewer);
  EXPECT_EQ(row(p, 3, 1, 3), "8  ");
  EXPECT_EQ(row(p, 3, 4, 40), std::string(37, ' '));
}

TEST_F(ScreensTest, StockViewerRightAfterTheDeal) {
  const console::Page p = showScreen(stockViewer);
  EXPECT_EQ(row(p, 1, 10, 27), "Cards in the Stock");
  // DECK(22..52): 31 cards in rows of 13, 13 and 5.
  for (int k = 0; k < 31; ++k) {
    const int card = 22 + k;
    const int r = 3 + 5 * (k / 13), c = 1 + 3 * (k % 13);
    EXPECT_EQ(row(p, r, c, c + 1), std::string(rankText(CARDRANK[card]))) << card;
    EXPECT_EQ(p[r + 1][c].ch, g.cards.SUITSYM[CARDSUIT[card]]) << card;
  }
  EXPECT_EQ(row(p, 13, 16, 40), std::string(25, ' '));
  EXPECT_EQ(row(p, 18), std::string(40, ' '));
}

TEST_F(ScreensTest, F9TurnsTheComputersHandOverAndBack) {
  const console::Page before = page(0);
  toggleComputerHand(g);
  EXPECT_TRUE(g.sides.SHOWCOMP);
  for (int i = 1; i <= 10; ++i) {
    EXPECT_EQ(text(4, 3 * i + 2, 3 * i + 3), std::string(rankText(CARDRANK[2 * i])));
    EXPECT_EQ(bg(4, 3 * i + 2), g.opt.FACECLR);
  }
  g.con.color(g.opt.NOTECLR, 0);  // whatever was written last
  toggleComputerHand(g);
  EXPECT_FALSE(g.sides.SHOWCOMP);
  EXPECT_EQ(page(0), before);

  g.sides.KNOCKER = g.sides.PLYR;  // settling: the key does nothing
  toggleComputerHand(g);
  EXPECT_FALSE(g.sides.SHOWCOMP);
  EXPECT_EQ(page(0), before);
}

}  // namespace
}  // namespace qav::testing
