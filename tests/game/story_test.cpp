// The story of the hand, the hint and the arranged hand in play: the hint is
// the computer's own choice for the same cards and pile and changes nothing;
// at 40 x 25 it stands in the message area and the area comes back; the story
// tells a hand without naming the card the computer draws from the stock; S
// arranges the hand and keeps the flashing card; and the screen's pages do
// not depend on the panel.
#include <algorithm>
#include <string>
#include <vector>

#include "fixture.h"
#include "game/dialog/story_panel.h"
#include "game/strategy/advice.h"
#include "game/strategy/arrange.h"
#include "game/strategy/best_melds.h"

namespace qav::testing {
namespace {

using console::ch;
using console::ext;
namespace sc = console::sc;
const console::Key kIns = ext(sc::kIns), kDown = ext(sc::kDown), kUp = ext(sc::kUp),
                   kRight = ext(sc::kRight), kEnter = ch(13);

class StoryTest : public GameTest {
 protected:
  std::vector<std::string> told() const { return storyPanel(g).body; }
  bool tells(const std::string& text) const {
    const auto t = told();
    return std::find(t.begin(), t.end(), text) != t.end();
  }
  bool namesAnywhere(int card) const {
    for (const std::string& line : told())
      if (line.find(shortName(card)) != std::string::npos) return true;
    return false;
  }
  HandSlots handOf(int side) const { return g.cards.HAND[side]; }
};

// Random ten-card hands for the computer with a random up-card: what the hint
// advises for those cards and that pile card is what the computer does.
TEST_F(StoryTest, TheHintIsTheComputersOwnChoice) {
  Random deal(99);
  int takes = 0, stocks = 0;
  for (int round = 0; round < 300; ++round) {
    std::array<int, 53> deck{};
    for (int i = 1; i <= kCards; ++i) deck[i] = i;
    for (int i = kCards; i > 1; --i) std::swap(deck[i], deck[deal.upTo(i)]);
    const std::vector<int> computer(deck.begin() + 1, deck.begin() + 11);
    const int up = deck[11];
    stack('P', computer, up);
    // Half the rounds the up-card is an ordinary discard: the stock is drawn
    // where it is not taken, and the discard is then advised on eleven cards.
    const bool offer = round % 2 == 0;
    g.turn.UPOFFER = offer;
    const Advice draw = adviseDraw(handOf(g.sides.COMP), SeenCards{}, up, g.cards.KNOCKMAX, g.rng);
    const int stockCard = g.cards.DECK[g.cards.DECKPTR + 1];
    HandSlots eleven = handOf(g.sides.COMP);
    eleven[11] = static_cast<int16_t>(stockCard);
    SeenCards seen;
    seen.buried[up] = true;
    const Advice discard = adviseDiscard(eleven, seen, g.cards.KNOCKMAX, g.rng);
    keys({ch(' '), ch(' ')});
    g.sides.CURH = g.sides.PLYR;
    const std::optional<Entry> next = run(Entry::kComputerTurn);
    ASSERT_TRUE(next.has_value()) << round;
    const std::vector<int> held = hand(g.sides.COMP);
    const bool took = std::count(held.begin(), held.end(), up) == 1;
    ASSERT_EQ(took, draw.takePile) << "round " << round;
    if (offer && !took) continue;  // passed on: nothing more to compare
    const Advice& expected = took ? draw : discard;
    (took ? takes : stocks)++;
    ASSERT_EQ(pileTop(), expected.discard) << "round " << round;
    ASSERT_EQ(*next == Entry::kGinOrKnock, expected.knock) << "round " << round;
  }
  EXPECT_GT(takes, 10);
  EXPECT_GT(stocks, 50);
}

// At 40 x 25 the hint stands in the message area until the next key, and
// the area is then as it was (here the up-card question, back after the pile
// viewer that the next key opened); nothing of the game, the computer's
// tables and the random source included, has changed.
TEST_F(StoryTest, TheHintChangesNothingAndGivesTheMessageAreaBack) {
  stackInOrder('C');  // the player is offered the up-card
  struct Seen {
    std::string area;  // rows 22..24
    Analysis a;
    decltype(g.cards.HAND) hands;
    decltype(g.cards.PILE) pile;
    int deckptr;
    double random;
  };
  std::vector<Seen> waits;
  b.onWait = [&](const console::ScreenModel&) {
    waits.push_back({row(22) + "|" + row(23) + "|" + row(24), g.A, g.cards.HAND, g.cards.PILE,
                     g.cards.DECKPTR, Random(g.rng).next()});
  };
  keys({ch('?'), ch('?'), ext(sc::f(5)), ch(' '), ch('N')});
  EXPECT_EQ(run(Entry::kPlayerTurn), Entry::kComputerTurn);
  ASSERT_EQ(waits.size(), 5u);
  EXPECT_NE(waits[0].area.find("do you want"), std::string::npos) << waits[0].area;
  EXPECT_EQ(waits[1].area.rfind("Hint: ", 0), 0u) << waits[1].area;
  EXPECT_EQ(waits[2].area, waits[1].area) << "a second ? shows the hint again";
  EXPECT_EQ(waits[4].area, waits[0].area) << "the question back after the viewer";
  for (size_t i = 1; i < waits.size(); ++i) {
    EXPECT_EQ(waits[i].a, waits[0].a) << i;
    EXPECT_EQ(waits[i].hands, waits[0].hands) << i;
    EXPECT_EQ(waits[i].pile, waits[0].pile) << i;
    EXPECT_EQ(waits[i].deckptr, waits[0].deckptr) << i;
    EXPECT_EQ(waits[i].random, waits[0].random) << i;
  }
  EXPECT_EQ(beeps(), 0);
}

// With the panel shown, the hint goes there and the message area stays.
TEST_F(StoryTest, TheHintGoesToThePanelWhereItIsShown) {
  b.sidePanel = true;
  stackInOrder('C');
  std::vector<std::vector<std::string>> panels;
  std::vector<std::string> rows22;
  b.onWait = [&](const console::ScreenModel& m) {
    panels.push_back(m.sidePanel.body);
    rows22.push_back(row(22));
  };
  keys({ch('?'), ch('N')});
  run(Entry::kPlayerTurn);
  ASSERT_GE(panels.size(), 2u);
  EXPECT_EQ(rows22[1], rows22[0]);
  const auto hint = std::find_if(panels[1].begin(), panels[1].end(),
                                 [](const std::string& l) { return l.rfind("Hint: ", 0) == 0; });
  ASSERT_NE(hint, panels[1].end());
  EXPECT_EQ(std::vector<std::string>(panels[1].begin(), hint), panels[0]);
  EXPECT_LE(panels[1].end() - hint, 2);
  // The next key took the hint away.
  EXPECT_EQ(told(),
            (std::vector<std::string>{"I deal.", "You pass on " + shortName(cd("8S")) + "."}));
}

// A hand told: the player draws from the stock and discards, the computer
// draws from the stock and discards; the computer's stock card is never named.
TEST_F(StoryTest, TheStoryTellsTheTurnsButNeverTheComputersStockCard) {
  stackInOrder('C');
  g.turn.UPOFFER = false;
  const int playerDraw = g.cards.DECK[22], computerDraw = g.cards.DECK[23];
  // Take from the stock, put it in, throw it.
  keys({ch('+'), kEnter, ch('-')});
  EXPECT_EQ(run(Entry::kPlayerTurn), Entry::kComputerTurn);
  keys({ch(' ')});
  const std::optional<Entry> next = run(Entry::kComputerTurn);
  ASSERT_TRUE(next.has_value());
  EXPECT_TRUE(tells("I deal."));
  EXPECT_TRUE(tells("You drew " + shortName(playerDraw) + " from the stock."));
  EXPECT_TRUE(tells("You threw " + shortName(playerDraw) + "."));
  const auto h = hand(g.sides.COMP);
  const bool drewStock = std::find(h.begin(), h.end(), playerDraw) == h.end();
  EXPECT_EQ(tells("I took your " + shortName(playerDraw) + "."), !drewStock);
  if (drewStock) {
    EXPECT_TRUE(tells("I drew from the stock."));
    if (*next == Entry::kPlayerTurn) {
      EXPECT_TRUE(tells("I threw " + shortName(pileTop()) + "."));
      if (pileTop() != computerDraw) {
        EXPECT_FALSE(namesAnywhere(computerDraw));
      }
    }
  }
  // The deadwood on top is the smallest for the player's ten cards.
  EXPECT_EQ(storyPanel(g).head.at(0),
            "Deadwood " + std::to_string(smallestDeadwood(g.cards.HAND[g.sides.PLYR], 10)));
  // A new hand, a new story.
  stackInOrder('P');
  EXPECT_EQ(told(), std::vector<std::string>{"You deal."});
}

// S arranges the hand (melds first), a second S by suit; the flashing card is
// the same card after each, and a card taken apart stays apart.
TEST_F(StoryTest, SArrangesAndKeepsTheFlashingCard) {
  const auto player = cards({"2H", "KS", "7D", "QS", "9C", "JS", "7C", "5H", "7H", "3D"});
  stack('C', cards({"KH", "QD", "JC", "9H", "8D", "6C", "6H", "5D", "4C", "2C"}), cd("AS"), player);
  g.turn.UPOFFER = false;
  struct Seen {
    HandSlots hand;
    int flashed;
    TurnStep step;
    int taken;
  };
  std::vector<Seen> waits;
  b.onWait = [&](const console::ScreenModel&) {
    const HandSlots& h = g.cards.HAND[g.sides.PLYR];
    waits.push_back(
        {h, g.turn.flashRemembered ? h[g.turn.FLASHPOS] : 0, g.turn.TURNSTEP, g.turn.TAKENCARD});
  };
  keys({kDown, kRight, ch('S'), ch('S'), kUp, kUp, ch('+'), ch('s')});
  EXPECT_EQ(run(Entry::kPlayerTurn), std::nullopt);
  ASSERT_EQ(waits.size(), 9u);
  const HandSlots dealt = waits[0].hand;
  const HandSlots melds = arrangedHand(dealt, 10, Arrangement::kMelds);
  EXPECT_EQ(std::vector<int>(melds.begin() + 1, melds.begin() + 7),
            cards({"KS", "QS", "JS", "7H", "7D", "7C"}));
  EXPECT_EQ(waits[3].hand, melds);
  EXPECT_EQ(waits[3].flashed, waits[2].flashed);
  EXPECT_EQ(waits[4].hand, arrangedHand(dealt, 10, Arrangement::kSuits));
  EXPECT_EQ(waits[4].flashed, waits[2].flashed);
  // Taken from the stock and apart: S arranges the ten, the card stays apart.
  EXPECT_EQ(waits[7].step, TurnStep::kTakenApart);
  EXPECT_EQ(waits[8].step, TurnStep::kTakenApart);
  EXPECT_EQ(waits[8].taken, waits[7].taken);
  EXPECT_EQ(waits[8].hand, melds) << "after other keys, S starts with the melds again";
  EXPECT_EQ(beeps(), 0);
}

// The keys where they do not act: S at the pile and the stock beeps.
TEST_F(StoryTest, SBeepsWhereTheArrowsMoveNoCards) {
  stackInOrder('C');
  g.turn.UPOFFER = false;
  const HandSlots dealt = g.cards.HAND[g.sides.PLYR];
  keys({ch('S')});
  EXPECT_EQ(run(Entry::kPlayerTurn), std::nullopt);
  EXPECT_EQ(beeps(), 1);
  EXPECT_EQ(g.cards.HAND[g.sides.PLYR], dealt);
}

// A game of its own, for a test that plays two.
struct FreshGame : GameTest {
  void TestBody() override {}
  using GameTest::b;
  using GameTest::g;
  using GameTest::stackInOrder;
};

// With no new key the pages are the same whether the panel is shown or not:
// a whole hand played to the computer's knock, page by page.
TEST_F(StoryTest, PagesDoNotDependOnThePanel) {
  std::vector<console::Page> pages[2];
  for (int shown = 0; shown < 2; ++shown) {
    FreshGame other;
    other.b.sidePanel = shown == 1;
    other.b.onWait = [&](const console::ScreenModel& m) { pages[shown].push_back(m.pages[0]); };
    other.stackInOrder('C');
    for (int turn = 0; turn < 8; ++turn)
      for (auto k : {ch('N'), ch('+'), ch('-'), ch(' '), ch(' ')}) other.b.keys.push_back(k);
    try {
      runGame(other.g, Entry::kPlayerTurn);
    } catch (const console::ScriptEnded&) {
    }
  }
  ASSERT_GT(pages[0].size(), 20u);
  EXPECT_EQ(pages[0], pages[1]);
}

}  // namespace
}  // namespace qav::testing
