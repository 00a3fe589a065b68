// The diagnostics: the dump of the analysis tables, card entry into a hand,
// and the computer's hand shown grouped as its analysis arranged it.
#include "game/table/diagnostics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "game/state/invariants.h"
#include "game/strategy/analysis.h"
#include "game/table/controls.h"
#include "game/table/layout.h"
#include "tests/table/fixture.h"

namespace qav::testing {
namespace {

class DiagnosticsTest : public TableTest {
 protected:
  void SetUp() override {
    deal('C');
    serveFunctionKeys(g.keys);
  }
  std::array<int16_t, 12> hand(int h) const { return g.cards.HAND[h]; }
};

TEST_F(DiagnosticsTest, DumpShowsEveryTableWithDotsForZeros) {
  Analysis& a = g.A;
  a.CDA[1][1] = 2;
  a.CDA[1][2] = 2;
  a.CDA[4][13] = -1;
  a.CDB[2][5] = 10;
  a.CDCT[1] = 2;
  a.CDP[1] = 2;
  a.CDR[7] = 3;
  a.HVAL[1] = 9;
  a.HVAL[10] = 4;
  a.CDPOS[3] = 11;
  a.TAGP = "11 2P     ";
  a.TAGQ = "1122P     ";
  console::Page p{};
  keys.onWait = [&](const console::ScreenModel& m) { p = m.pages[2]; };
  type(" ");
  const console::Page before = page(0);
  dumpScreen(g);
  EXPECT_EQ(page(0), before);
  auto row = [&](int r) {
    std::string s;
    for (int c = 1; c <= 40; ++c) s.push_back(static_cast<char>(p[r - 1][c - 1].ch));
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
  };
  const std::string dots(26, '.');
  auto values = [](std::initializer_list<int> v) {
    std::string s;
    for (int x : v) s += x == 0 ? " ." : (x > 0 && x < 10 ? " " : "") + std::to_string(x);
    return s;
  };
  EXPECT_EQ(row(1), "       K Q J 0 9 8 7 6 5 4 3 2 A");
  EXPECT_EQ(row(2), "CDA  " + glyph(3) + values({2, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(row(3), "     " + glyph(4) + values({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(row(5), "     " + glyph(6) + values({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1}));
  EXPECT_EQ(row(6), "");
  EXPECT_EQ(row(7), "CDB  " + glyph(3) + values({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(row(8), "     " + glyph(4) + values({0, 0, 0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(row(12), "CDCT  " + values({2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(row(13), "CDP   " + values({2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(row(14), "CDR   " + values({0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(row(16), "HVAL  " + values({9, 0, 0, 0, 0, 0, 0, 0, 0, 4}));
  EXPECT_EQ(row(17), "CDPOS " + values({0, 0, 11, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(row(19), "TAGP$ 11 2P       TAGQ$ 1122P");
  EXPECT_EQ(console::attrFg(p[1][5].attr), 4) << "hearts red";
  EXPECT_EQ(console::attrFg(p[4][5].attr), 0) << "spades black";
  for (int i = 1; i <= 10; ++i) {
    const int col = 3 * i + 2;
    EXPECT_EQ(p[20][col - 1].ch, rankText(CARDRANK[2 * i])[0]) << "computer's card " << i;
    EXPECT_EQ(console::attrBg(p[20][col - 1].attr), g.opt.FACECLR);
  }
  EXPECT_EQ(row(24).substr(4), " Press any key to continue...");
}

TEST_F(DiagnosticsTest, CardEntryKeys) {
  struct Case {
    const char* name;
    const char* keys;
    std::array<int16_t, 11> expected;  // slots 1..10 after the sort (index 0 unused)
  };
  const Case cases[] = {
      {"ten + keep the hand", "++++++++++", {0, 1, 3, 5, 7, 9, 11, 13, 15, 17, 19}},
      {"- at position 1 stays there", "-+-++++++++++", {0, 1, 3, 5, 7, 9, 11, 13, 15, 17, 19}},
      {"Q then H at position 3", "++QH+++++++", {0, 1, 3, 6, 7, 9, 11, 13, 15, 17, 19}},
      {"back one and replace", "+++-AC+++++++", {0, 1, 3, 7, 9, 11, 13, 15, 17, 19, 52}},
      {"refused keys beep", "+qx2S++++++++", {0, 1, 5, 7, 9, 11, 13, 15, 17, 19, 45}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    deal('C');
    type(c.keys);
    cardEntry(g, g.sides.PLYR);
    for (int i = 1; i <= 10; ++i) {
      EXPECT_EQ(g.cards.HAND[g.sides.PLYR][i], c.expected[i]) << "slot " << i;
      EXPECT_EQ(text(17, 3 * i + 2, 3 * i + 3), std::string(rankText(CARDRANK[c.expected[i]])));
    }
    EXPECT_EQ(g.cards.HAND[g.sides.PLYR][11], kFiller);
    EXPECT_EQ(text(22), std::string(40, ' ')) << "the prompt is gone";
  }
}

// A card named at the entry comes from wherever it lay, and the card it
// replaces goes there, so every card is still in exactly one place.
TEST_F(DiagnosticsTest, CardEntryTakesTheCardFromWhereItLay) {
  struct Case {
    const char* name;
    const char* keys;  // replaces the player's card 1 (the king of suit 1)
    int entered;
    std::function<int16_t(const Game&)> oldCardThere;
  };
  const Case cases[] = {
      {"from the computer's hand", "KH+++++++++", 2,
       [](const Game& g) { return g.cards.HAND[g.sides.COMP][1]; }},
      {"from the pile's top", "8S+++++++++", 21, [](const Game& g) { return g.cards.PILE[1]; }},
      {"from the stock", "AC+++++++++", 52, [](const Game& g) { return g.cards.DECK[52]; }},
      {"from the same hand", "QS+++++++++", 5,
       [](const Game& g) { return g.cards.HAND[g.sides.PLYR][1]; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    deal('C');
    type(c.keys);
    cardEntry(g, g.sides.PLYR);
    EXPECT_EQ(checkCards(g), "");
    EXPECT_EQ(c.oldCardThere(g), 1) << "the replaced king took the entered card's place";
    EXPECT_NE(std::find(g.cards.HAND[g.sides.PLYR].begin() + 1,
                        g.cards.HAND[g.sides.PLYR].begin() + 11, c.entered),
              g.cards.HAND[g.sides.PLYR].begin() + 11);
  }
  // The pile's top changed on the table too.
  deal('C');
  type("8S+++++++++");
  cardEntry(g, g.sides.PLYR);
  EXPECT_EQ(text(8, 16, 17), "K ");
}

TEST_F(DiagnosticsTest, FlashingCardFlashesAgainAfterTheEntry) {
  g.turn.CTLPOS = 5;
  flashHandCard(g);
  g.turn.CTLPOS = 7;  // the insertion arrow's position stays as it was
  type("++++++++++");
  cardEntry(g, g.sides.PLYR);
  EXPECT_TRUE(g.turn.flashing);
  EXPECT_TRUE(blinks(19, CTLCOL[3][5] + 1));
  EXPECT_EQ(g.turn.CTLPOS, 7);
}

TEST_F(DiagnosticsTest, PromptNamesThePosition) {
  std::vector<std::string> prompts;
  keys.onWait = [&](const console::ScreenModel&) { prompts.push_back(text(22, 1, 17)); };
  type("+++++++++-+");
  EXPECT_THROW(cardEntry(g, g.sides.PLYR), console::ScriptEnded);
  ASSERT_EQ(prompts.size(), 12u);
  EXPECT_EQ(prompts[0], "ENTER CARD NO.  1");
  EXPECT_EQ(prompts[9], "ENTER CARD NO. 10");
  EXPECT_EQ(prompts[10], "ENTER CARD NO.  9");
  EXPECT_EQ(fg(22, 1), g.opt.NOTECLR);
}

TEST_F(DiagnosticsTest, OtherHandDuringSettlementIsRefused) {
  g.sides.CURH = 3;  // a work copy
  const auto h1 = hand(1), h2 = hand(2);
  cardEntryOther(g);
  EXPECT_EQ(beeps(), 1);
  EXPECT_EQ(hand(1), h1);
  EXPECT_EQ(hand(2), h2);
}

TEST_F(DiagnosticsTest, AnalysisViewShowsRunsThenGroupsThenDeadwood) {
  // Hand order: K club, Q diamond, Q club, Q spade, 9 8 7 of hearts, 5 club, 2 diamond, A spade.
  g.cards.HAND[g.sides.COMP] = {0, 3, 6, 7, 8, 17, 21, 25, 39, 46, 52, kFiller};
  Analysis& a = g.A;
  a = Analysis{};
  for (int r : {5, 6, 7}) a.CDA[1][r] = 3;
  for (int s : {2, 3, 4}) a.CDA[s][2] = 1;
  a.CDA[3][1] = a.CDA[2][12] = a.CDA[4][13] = a.CDA[3][10] = 1;
  a.CDA[1][8] = 3;  // not in the hand: never shown, whatever its value
  a.CDA[1][9] = -1;
  a.HVAL = {0, 2, 8, 8, 8, 9, 9, 9, 1, 3, 0, 0};
  g.sides.SHOWCOMP = true;
  for (int c = 1; c <= 40; ++c) g.con.putCell(7, c, 'x', 0x17);
  analysisView(g);
  const int order[] = {17, 21, 25, 6, 7, 8, 3, 39, 46, 52};
  for (int k = 1; k <= 10; ++k) {
    const int card = order[k - 1];
    EXPECT_EQ(text(4, 3 * k + 2, 3 * k + 3), std::string(rankText(CARDRANK[card]))) << k;
    EXPECT_EQ(cell(6, 3 * k + 3).ch, g.cards.SUITSYM[CARDSUIT[card]]) << k;
  }
  EXPECT_EQ(text(7), std::string(40, ' '));
  EXPECT_EQ(bg(4, 35), g.opt.TABLECLR);
}

}  // namespace
}  // namespace qav::testing
