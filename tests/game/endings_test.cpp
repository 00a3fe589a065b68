// How a hand ends without settlement: the two-cards-left rule, F7 New Hand,
// F8 Exit, and the question after a match.
#include "game/flow/endings.h"

#include "fixture.h"
#include "game/state/invariants.h"
#include "game/table/draw.h"

namespace qav::testing {
namespace {

using console::ch;
using console::ext;
namespace sc = console::sc;

class EndingsTest : public GameTest {
 protected:
  // Plays the stock down to its last 2 cards, each onto the pile.
  void drainStock() {
    g.turn.UPOFFER = false;
    while (g.cards.DECKPTR < 50) g.cards.PILE[++g.cards.PILECNT] = g.cards.DECK[++g.cards.DECKPTR];
    redrawPile(g);
  }
};

TEST_F(EndingsTest, PlayerAtTwoCardsLeft) {
  struct Case {
    const char* name;
    std::vector<console::Key> keys;
    std::optional<Entry> after;  // what the player's turn leads to
    int beeps;
  };
  const Case cases[] = {
      {"N ends the hand", {ch('N')}, Entry::kComputerTurn, 0},
      {"the stock is refused", {ext(sc::kRight), ext(sc::kLeft)}, std::nullopt, 2},
      {"pile card taken and another discarded",
       {ch('Y'), ch('\r'), ext(sc::kRight), ext(sc::kDel)},
       Entry::kComputerTurn,
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    b.sounds.clear();
    stackInOrder('C');
    drainStock();
    const int top = pileTop();
    g.sides.CURH = g.sides.COMP;
    for (auto k : c.keys) b.keys.push_back(k);
    const auto result = run(Entry::kPlayerTurn);
    EXPECT_EQ(result, c.after);
    EXPECT_TRUE(g.turn.STOCK2);
    EXPECT_EQ(beeps(), c.beeps);
    if (!result) {
      EXPECT_EQ(row(22), "Only 2 cards are left in the stock.");
      EXPECT_EQ(row(23), "Can you go out with the " + shortName(top) + "?");
      EXPECT_EQ(hc.con.text(0, 24, 15, 26), "Y=Yes   N=No");
      continue;
    }
    // The computer gets no turn: the hand ends with no score.
    EXPECT_EQ(run(*result), Entry::kNoScore);
    EXPECT_EQ(g.cards.DECKPTR, 50);
    EXPECT_EQ(checkCards(g), "");
  }
}

TEST_F(EndingsTest, ComputerAtTwoCardsLeft) {
  // The pile top is the third eight for the computer's free pair, or a card
  // it has no use for.
  const auto pair = cards({"KH", "QC", "JH", "10C", "8H", "8D", "6C", "5S", "4H", "2C"});
  for (bool wanted : {true, false}) {
    SCOPED_TRACE(wanted);
    stack('C', pair, cd("KD"), {}, wanted ? cards({}) : cards({"8S"}));
    // The stock ends with the 8S when it is not wanted on top of the pile.
    drainStock();
    if (wanted) {
      // Put the 8S on top of the pile in place of the last card drained.
      for (int i = 1; i <= g.cards.PILECNT; ++i)
        if (g.cards.PILE[i] == cd("8S")) std::swap(g.cards.PILE[i], g.cards.PILE[g.cards.PILECNT]);
    } else {
      std::swap(g.cards.PILE[g.cards.PILECNT], g.cards.PILE[1]);  // the K of diamonds on top
    }
    keys({ch(' ')});
    g.sides.CURH = g.sides.PLYR;
    const auto result = run(Entry::kComputerTurn);
    EXPECT_TRUE(g.turn.STOCK2);
    if (wanted) {
      EXPECT_EQ(result, Entry::kPlayerTurn);
      EXPECT_EQ(run(Entry::kPlayerTurn), Entry::kNoScore);  // its last chance is over
    } else {
      EXPECT_EQ(result, Entry::kNoScore);
    }
    EXPECT_EQ(g.cards.DECKPTR, 50);
    EXPECT_EQ(checkCards(g), "");
  }
}

TEST_F(EndingsTest, NoScoreMessageThenTheSameDealerDealsAgain) {
  for (char dealer : {'C', 'P'}) {
    stackInOrder(dealer);
    std::vector<std::string> shown;
    b.onWait = [&](const console::ScreenModel&) {
      shown = {row(22), row(23), hc.con.text(0, 24, 5, 33)};
    };
    keys({ch('x')});
    EXPECT_EQ(run(Entry::kNoScore), Entry::kNewHand);
    EXPECT_EQ(shown, (std::vector<std::string>{"Because the stock has only 2 cards left,",
                                               "this hand ends with no score.",
                                               " Press any key to continue..."}));
    EXPECT_EQ(row(22), "");
    b.onWait = nullptr;
    EXPECT_EQ(run(Entry::kNewHand), dealer == 'C' ? Entry::kPlayerTurn : Entry::kComputerTurn);
    EXPECT_EQ(g.match.DEALER, dealer);
  }
  b.onWait = nullptr;
  // Each is a hand played, won by nobody.
  Match twoPlayed;
  twoPlayed.DEALER = 'P';
  twoPlayed.handsPlayed = 2;
  EXPECT_EQ(g.match, twoPlayed);
}

TEST_F(EndingsTest, NewHandAndExitFromATurn) {
  stackInOrder('P');
  g.turn.UPOFFER = false;
  g.sides.CURH = g.sides.COMP;
  // F7 answered N: the same wait goes on; then Y: a new hand, same dealer.
  keys({ch('+'), ext(sc::f(7)), ch('n'), ext(sc::kDel)});
  EXPECT_EQ(run(Entry::kPlayerTurn), Entry::kComputerTurn);
  EXPECT_EQ(checkCards(g), "");
  g.sides.CURH = g.sides.COMP;
  keys({ch('+'), ext(sc::f(7)), ch('y')});
  const Match before = g.match;
  EXPECT_EQ(run(Entry::kPlayerTurn), Entry::kNewHand);
  EXPECT_EQ(g.match, before) << "a hand dealt again is no hand played";
  EXPECT_EQ(g.match.DEALER, 'P');
  EXPECT_EQ(g.pen.PAGE, 0);
  keys({});
  EXPECT_EQ(run(Entry::kNewHand), Entry::kComputerTurn);
  EXPECT_EQ(g.turn.TURNSTEP, TurnStep::kNothingTaken);
  EXPECT_EQ(checkCards(g), "");
  // F8 answered Y starts the menu program.
  g.sides.CURH = g.sides.COMP;
  g.turn.UPOFFER = false;
  keys({ext(sc::f(8)), ch('Y')});
  try {
    run(Entry::kPlayerTurn);
    ADD_FAILURE() << "F8 did not leave";
  } catch (const console::ProgramStarted& p) {
    EXPECT_EQ(p.name, "qavmenu");
  }
}

TEST_F(EndingsTest, AnotherGameQuestion) {
  for (char answer : {'y', 'N'}) {
    std::vector<std::string> page1;
    b.onWait = [&](const console::ScreenModel& m) {
      if (m.visualPage == 1) page1 = {row(10, 1), hc.con.text(1, 11, 15, 26)};
    };
    keys({ext(sc::f(1)), ch(answer)});  // function keys are refused here
    b.sounds.clear();
    EXPECT_EQ(run(Entry::kAnotherGame), answer == 'y' ? Entry::kNewGame : Entry::kLeave);
    EXPECT_EQ(page1,
              (std::vector<std::string>{"Would you like to play another game?", "Y=Yes   N=No"}));
    EXPECT_EQ(beeps(), 1);
    EXPECT_EQ(hc.con.visualPage(), 0);
  }
  b.onWait = nullptr;
  try {
    run(Entry::kLeave);
    ADD_FAILURE() << "leaving did not start the menu";
  } catch (const console::ProgramStarted& p) {
    EXPECT_EQ(p.name, "qavmenu");
  }
}

}  // namespace
}  // namespace qav::testing
