// The player's turn and the marking played with clicks: each click becomes
// the keys of the turn's levels towards what was clicked, so the hand, the
// pile and the taken card end as the same keys would leave them; a click on
// nothing does nothing, not even a beep.
#include <vector>

#include "fixture.h"
#include "game/scoring/marking_clicks.h"
#include "game/table/layout.h"

namespace qav::testing {
namespace {

// A left click on a screen cell.
struct At {
  int row, col;
};
constexpr At kPile{kPileRow + 1, kPileCol}, kStock{kPileRow, kStockCol + 1};
constexpr At kTaken{kTakenRow + 2, kTakenCol + 1};
constexpr At card(int slot) {
  return At{kPlayerRow + 1, cardCol(slot) + 1};
}
constexpr At kNowhere{1, 1};

bool anyKeyWaitShown(const console::ScreenModel& m) {
  std::string row;
  for (const console::Cell& c : m.pages[static_cast<size_t>(m.visualPage)][23])
    row.push_back(static_cast<char>(c.ch));
  return row.find("Press any key") != std::string::npos;
}

struct ClickCase {
  const char* name;
  bool offer;  // the computer dealt and offers the up-card
  std::vector<At> clicks;
  std::optional<Entry> result;  // nothing: still waiting for a key
  std::vector<int> hand;        // the player's slots after the clicks
  int pileTop, turnStep, taken;
};

// The deck in card order: the player holds 1 3 5 ... 19, the pile 21, the
// stock starts with 22 (as in the turn's key tests).
const std::vector<int> kDealt = {1, 3, 5, 7, 9, 11, 13, 15, 17, 19};

class MouseTurnTest : public GameTest {
 protected:
  std::optional<Entry> play(const ClickCase& c) {
    stackInOrder('C');
    g.turn.UPOFFER = c.offer;
    g.sides.CURH = g.sides.COMP;
    for (const At& a : c.clicks) console::pushClick(b, a.row, a.col);
    return run(Entry::kPlayerTurn);
  }
};

TEST_F(MouseTurnTest, ClickSequences) {
  const ClickCase cases[] = {
      {"stock taken, thrown on the pile",
       false,
       {kStock, kPile},
       Entry::kComputerTurn,
       kDealt,
       22,
       3,
       22},
      {"stock taken, the taken card clicked again",
       false,
       {kStock, kTaken},
       Entry::kComputerTurn,
       kDealt,
       22,
       3,
       22},
      {"the pile chosen and taken in one click", false, {kPile}, std::nullopt, kDealt, 0, 1, 21},
      {"the taken card put in before card 3",
       false,
       {kStock, card(3)},
       std::nullopt,
       {1, 3, 22, 5, 7, 9, 11, 13, 15, 17, 19},
       21,
       2,
       22},
      {"put in, card 7 chosen, thrown on the pile",
       false,
       {kStock, card(3), card(7), kPile},
       Entry::kComputerTurn,
       {1, 3, 22, 5, 7, 9, 13, 15, 17, 19},
       11,
       3,
       22},
      {"put in, card 9 chosen and clicked again",
       false,
       {kStock, card(1), card(9), card(9)},
       Entry::kComputerTurn,
       {22, 1, 3, 5, 7, 9, 11, 13, 17, 19},
       15,
       3,
       22},
      {"a card chosen before the draw, then the stock",
       false,
       {card(2), kStock, kPile},
       Entry::kComputerTurn,
       kDealt,
       22,
       3,
       22},
      {"the offer: the pile takes the up-card", true, {kPile}, std::nullopt, kDealt, 0, 1, 21},
      {"the offer: the stock does nothing", true, {kStock}, std::nullopt, kDealt, 21, 0, 0},
      {"the offer: N=No passes", true, {{23, 24}}, Entry::kComputerTurn, kDealt, 21, 0, 0},
      {"the offer: Y=Yes takes", true, {{23, 15}}, std::nullopt, kDealt, 0, 1, 21},
      {"nothing, the border of a card, a card's flash before the draw",
       false,
       {kNowhere, {kPileRow - 1, kPileCol}, {kPileRow, kPileCol + 2}, card(2), card(2)},
       std::nullopt,
       kDealt,
       21,
       0,
       0},
      {"the pile before anything is taken from it does not discard",
       false,
       {kStock, card(4), kStock},
       std::nullopt,
       {1, 3, 5, 22, 7, 9, 11, 13, 15, 17, 19},
       21,
       2,
       22},
  };
  for (const ClickCase& c : cases) {
    SCOPED_TRACE(c.name);
    b.sounds.clear();
    const std::optional<Entry> result = play(c);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(hand(g.sides.PLYR), c.hand);
    EXPECT_EQ(pileTop(), c.pileTop);
    EXPECT_EQ(static_cast<int>(g.turn.TURNSTEP), c.turnStep);
    EXPECT_EQ(g.turn.TAKENCARD, c.taken);
    EXPECT_EQ(beeps(), 0) << "a click gives only keys the wait takes";
  }
}

// F1 on the legend's line ("F1/2 Alt+1/2  help") opens the keys screen in the middle of a turn; a
// click anywhere on it goes back, and the turn goes on with its own clicks.
TEST_F(MouseTurnTest, LegendLinesAreButtonsAndPressAnyKeyTakesAClickAnywhere) {
  stackInOrder('C');
  g.turn.UPOFFER = false;
  g.sides.CURH = g.sides.COMP;
  int f1Line = -1;
  bool keysShown = false;
  b.onWait = [&](const console::ScreenModel& m) {
    if (m.visualPage == kTextPage &&
        hc.con.text(kTextPage, 1).find("Use of Keys") != std::string::npos)
      keysShown = true;
    if (f1Line >= 0) return;
    for (size_t i = 0; i < m.legend.size(); ++i)
      if (m.legend[i].keys.rfind("F1", 0) == 0) f1Line = static_cast<int>(i);
    ASSERT_GE(f1Line, 0);
    b.keys.clear();
    b.clicks.clear();
    console::pushLegendClick(b, f1Line);
    console::pushClick(b, 12, 20);  // the screen's "Press any key"
    console::pushClick(b, kStock.row, kStock.col);
    console::pushClick(b, kPile.row, kPile.col);
  };
  console::pushClick(b, 1, 1);
  EXPECT_EQ(run(Entry::kPlayerTurn), Entry::kComputerTurn);
  EXPECT_TRUE(keysShown);
  EXPECT_EQ(pileTop(), 22);
  EXPECT_EQ(beeps(), 0);
}

TEST(MarkingClicks, MarksGoRoundInTheirOrder) {
  struct Case {
    char mark;
    bool layoff;
    char next;
  } cases[] = {{'1', false, '2'}, {'2', false, '3'}, {'3', false, ' '}, {' ', false, '1'},
               {'3', true, 'P'},  {'P', true, ' '},  {'P', false, '1'}, {'x', true, '1'}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, c.mark) + (c.layoff ? " with lay-off" : ""));
    EXPECT_EQ(nextMark(c.mark, c.layoff), c.next);
  }
}

// The computer knocked: the player answers N to mark by hand, then a click on
// card 4 brings the flash there and marks it, a second click the next mark.
TEST_F(GameTest, MarkingByClicksStepsThroughTheMarksOfTheCardClicked) {
  dealComputerKnocked();
  // N=No to "Is your hand played the way you want it?" after the computer's
  // hand has been shown.
  b.onWait = [&](const console::ScreenModel& m) {
    if (!b.keys.empty()) return;
    const std::string row23 = hc.con.text(m.visualPage, 23);
    if (row23.find("N=No") != std::string::npos && g.turn.CTLLEVEL != ControlLevel::kHandCard) {
      console::pushClick(b, 23, static_cast<int>(row23.find("N=No")) + 1);
    } else if (anyKeyWaitShown(m)) {
      console::pushClick(b, 5, 5);
    }
  };
  std::array<char, 10> before{};
  b.onWait = [&, first = b.onWait](const console::ScreenModel& m) {
    first(m);
    if (b.keys.empty() && g.turn.CTLLEVEL == ControlLevel::kHandCard && g.turn.CTLPOS == 1 &&
        before[0] == 0) {
      for (int i = 0; i < 10; ++i)
        before[static_cast<size_t>(i)] = g.A.TAGP[static_cast<size_t>(i)];
      console::pushClick(b, kPlayerRow, cardCol(4));
      console::pushClick(b, 16, cardCol(4) + 1);
    }
  };
  run(Entry::kGinOrKnock);
  ASSERT_NE(before[0], 0) << "the marking was reached";
  EXPECT_EQ(g.A.TAGP[3], nextMark(nextMark(before[3], true), true));
  for (int i = 0; i < 10; ++i) {
    if (i == 3) continue;
    EXPECT_EQ(g.A.TAGP[static_cast<size_t>(i)], before[static_cast<size_t>(i)]);
  }
  EXPECT_EQ(beeps(), 0);
}

}  // namespace
}  // namespace qav::testing
