// The function-key screens: their texts, and the table page exactly as it was
// once they close.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "game/scoring/help.h"
#include "game/table/fkeyscreens.h"
#include "game/table/viewers.h"
#include "tests/table/fixture.h"

namespace qav::testing {
namespace {

class ScreensTest : public TableTest {
 protected:
  void SetUp() override {
    deal('C');
    installFunctionKeyScreens(g);
    serveFunctionKeys(g);
  }
  // Runs a screen and returns its page as shown at its wait.
  console::Page showScreen(void (*screen)(Game&)) {
    console::Page shown{};
    int visual = -1;
    keys.onWait = [&](const console::ScreenModel& m) {
      visual = m.visualPage;
      shown = m.pages[m.visualPage];
    };
    const console::Page before = page(0);
    type(" ");
    screen(g);
    keys.onWait = nullptr;
    EXPECT_NE(visual, 0) << "the screen has a page of its own";
    EXPECT_EQ(page(0), before) << "the table is as it was";
    EXPECT_EQ(g.con.visualPage(), 0);
    EXPECT_EQ(g.con.activePage(), 0);
    EXPECT_EQ(g.PAGE, 0);
    return shown;
  }
  static std::string row(const console::Page& p, int r, int from = 1, int to = 40) {
    std::string s;
    for (int c = from; c <= to; ++c) s.push_back(static_cast<char>(p[r - 1][c - 1].ch));
    return s;
  }
  static std::string trimmed(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
  }
};

TEST_F(ScreensTest, UseOfKeys) {
  const console::Page p = showScreen(useOfKeysScreen);
  const std::map<int, std::string> rows = {
      {1, std::string(14, ' ') + "Use of Keys"},
      {3, "Keys to Play:"},
      {5, "  + Ins Take card from pile or stock."},
      {6, "  - Del Discard the flashing card."},
      {7, "  " + glyph(27) + " " + glyph(26) + "   Move arrow or flashing card."},
      {8, "  " + glyph(24) + " " + glyph(25) + "   Move control up or down from"},
      {9, "          stock/pile to hand to arrows."},
      {10, "  Enter Insert picked or flashing card"},
      {11, "          where arrow points."},
      {12, "  Esc   Return to regular play if you"},
      {13, "          Gin or Knock by mistake."},
      {16, "Function Keys:"},
      {18, "  F1 Use of Keys     F2 Help - Rules"},
      {19, "  F3 Box Scores      F4 Game Score"},
      {20, "  F5 Look at Pile    F6 Look at Stock"},
      {21, "  F7 New Hand        F8 Exit Gin"},
      {22, "  F9 View my hand   F10 Gin or Knock"},
      {24, "     Press any key to continue..."},
  };
  for (int r = 1; r <= 25; ++r) {
    auto it = rows.find(r);
    EXPECT_EQ(trimmed(row(p, r)), it == rows.end() ? "" : it->second) << "row " << r;
  }
  EXPECT_EQ(console::attrFg(p[4][2].attr), g.opt.PRINTCLR);
  EXPECT_EQ(console::attrBg(p[4][2].attr), g.opt.TABLECLR);
}

TEST_F(ScreensTest, HelpRulesFillsWholeRows) {
  const console::Page p = showScreen(helpRulesScreen);
  const std::map<int, std::string> rows = {
      {1, std::string(14, ' ') + "Help - Rules"},
      {3, "The hand ends with no score when only   "},
      {4, "2 cards are left in the stock.          "},
      {6, "Loser deals after the first hand.       "},
      {8, "Oklahoma: The knock value is set by the "},
      {9, "  first card turned over in the pile. An"},
      {10, "  ace allows only Gin.  A spade doubles "},
      {11, "  the point value of the hand.          "},
      {13, "Hollywood: Three games are played at    "},
      {14, "  the same time.                        "},
      {16, "To change play of the cards in your hand"},
      {17, "  during Gin/Knock - mark cards with:   "},
      {18, "   1,2 or 3 for playable groups         "},
      {19, "   P if playable on the other hand - but"},
      {20, "     only if the computer hand Knocked. "},
      {21, "   Leave blank if the card is unplayable"},
      {22, "   If you Gin/Knock in error, you may   "},
      {23, "   press Esc to return to regular play. "},
  };
  for (int r = 1; r <= 23; ++r) {
    auto it = rows.find(r);
    const std::string want = it == rows.end() ? "" : it->second;
    EXPECT_EQ(r == 1 ? trimmed(row(p, r)) : row(p, r),
              r == 1 ? want : (want + std::string(40 - want.size(), ' ')))
        << "row " << r;
  }
  EXPECT_EQ(row(p, 24, 5, 33), " Press any key to continue...");
}

TEST_F(ScreensTest, PileViewerListsTopCardFirstFaceUp) {
  putOnPile(g, 52);
  g.KNOCKER = g.COMP;  // a knocker's discard lies face down on the table
  putOnPile(g, 2);
  const console::Page p = showScreen(pileViewer);
  EXPECT_EQ(row(p, 1, 10, 26), "Cards in the Pile");
  EXPECT_EQ(row(p, 3, 1, 9), "K  A  8  ");
  EXPECT_EQ(p[4][1].ch, 4);
  EXPECT_EQ(console::attrBg(p[2][0].attr), g.opt.FACECLR);
  EXPECT_EQ(row(p, 8), std::string(40, ' '));
}

TEST_F(ScreensTest, PileViewerRightAfterTheDealAndWhileACardIsTaken) {
  g.TAKENCARD = g.PILE[g.PILECNT--];
  redrawPile(g);
  console::Page p = showScreen(pileViewer);
  EXPECT_EQ(row(p, 3), std::string(40, ' ')) << "the taken card is not on the pile";
  g.PILE[++g.PILECNT] = static_cast<int16_t>(g.TAKENCARD);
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
    EXPECT_EQ(p[r + 1][c].ch, g.SUITSYM[CARDSUIT[card]]) << card;
  }
  EXPECT_EQ(row(p, 13, 16, 40), std::string(25, ' '));
  EXPECT_EQ(row(p, 18), std::string(40, ' '));
}

TEST_F(ScreensTest, F9TurnsTheComputersHandOverAndBack) {
  const console::Page before = page(0);
  toggleComputerHand(g);
  EXPECT_TRUE(g.SHOWCOMP);
  for (int i = 1; i <= 10; ++i) {
    EXPECT_EQ(text(4, 3 * i + 2, 3 * i + 3), std::string(rankText(CARDRANK[2 * i])));
    EXPECT_EQ(bg(4, 3 * i + 2), g.opt.FACECLR);
  }
  g.con.color(g.opt.NOTECLR, 0);  // whatever was written last
  toggleComputerHand(g);
  EXPECT_FALSE(g.SHOWCOMP);
  EXPECT_EQ(page(0), before);

  g.KNOCKER = g.PLYR;  // settling: the key does nothing
  toggleComputerHand(g);
  EXPECT_FALSE(g.SHOWCOMP);
  EXPECT_EQ(page(0), before);
}

TEST_F(ScreensTest, EveryServedScreenReturnsToTheSameRead) {
  // F1..F6 and Shift-F3 each open a page and come back; the read then takes '+'.
  for (uint8_t code : {59, 60, 61, 62, 63, 64, 86}) {
    SCOPED_TRACE(code);
    const console::Page before = page(0);
    press(ext(code));
    type(" +");
    g.VALIDKEYS = "+";
    g.VALIDEXT.clear();
    getKey(g);
    EXPECT_EQ(g.K, "+");
    EXPECT_EQ(page(0), before);
    EXPECT_EQ(g.con.visualPage(), 0);
    EXPECT_EQ(beeps(), 0);
  }
}

}  // namespace
}  // namespace qav::testing
