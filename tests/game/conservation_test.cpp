// A long run of random keys through the whole game: after every key each card
// is in exactly one place while a hand is played.
#include <random>

#include "fixture.h"
#include "game/state/invariants.h"

namespace qav::testing {
namespace {

using console::ch;
using console::ext;
namespace sc = console::sc;

// Keys a player might press, the useful ones more often. Diagnostic card
// entry and F8 are left out: the one rewrites hands on purpose, the other ends.
const console::Key kPool[] = {
    ch('+'),        ch('+'),        ch('-'),         ch('Y'),
    ch('N'),        ch('y'),        ch('n'),         ch('\r'),
    ch('\r'),       ch(27),         ch('x'),         ch('1'),
    ch('2'),        ch('P'),        ext(sc::kUp),    ext(sc::kDown),
    ext(sc::kDown), ext(sc::kLeft), ext(sc::kRight), ext(sc::kRight),
    ext(sc::kIns),  ext(sc::kDel),  ext(sc::kDel),   ext(sc::kF10),
    ext(sc::f(1)),  ext(sc::f(3)),  ext(sc::f(4)),   ext(sc::f(5)),
    ext(sc::f(6)),  ext(sc::f(9)),  ext(sc::f(7)),   ext(sc::shiftF(3)),
    ext(sc::kPgDn),
};

TEST(Conservation, EveryCardInOnePlaceAfterEveryKey) {
  console::HeadlessConsole hc;
  auto& b = *hc.backend;
  Game g(hc.con);
  g.opt = builtInOptions();
  setUpScreen(g);
  installFunctionKeyScreens(g.fkeys);

  std::mt19937 rng(20240611);
  constexpr int kKeys = 40000;
  int pressed = 0, checked = 0, hands = 0;
  std::string fault;
  int lastDeckPtr = 0;
  b.onWait = [&](const console::ScreenModel& m) {
    if (g.cards.DECKPTR < lastDeckPtr) ++hands;
    lastDeckPtr = g.cards.DECKPTR;
    // While a hand is played on the table page; settlement works on copies.
    if (g.cards.DECKPTR >= 21 && g.sides.KNOCKER == 0 && m.visualPage == 0 && fault.empty()) {
      fault = checkCards(g);
      ++checked;
      if (!fault.empty()) fault += " after key " + std::to_string(pressed);
    }
    if (pressed++ < kKeys) b.keys.push_back(kPool[rng() % std::size(kPool)]);
    b.clock.second = static_cast<int>(rng() % 60);
  };
  Entry from = Entry::kNewGame;
  for (;;) {
    try {
      runGame(g, from);
    } catch (const console::ScriptEnded&) {
      break;
    } catch (const console::ProgramStarted& p) {
      ASSERT_EQ(p.name, "qavmenu");
      from = Entry::kNewGame;  // declined another game: start again
    }
    ASSERT_TRUE(fault.empty()) << fault;
  }
  b.onWait = nullptr;
  EXPECT_TRUE(fault.empty()) << fault;
  EXPECT_GT(checked, kKeys / 2);
  EXPECT_GT(hands, 20);
}

// A checked build checks the cards after every entry of the game loop: an
// entry that ends with a card in two places stops the program, naming it.
using LoopCardCheck = GameTest;

TEST_F(LoopCardCheck, AnEntryEndingWithACardInTwoPlacesStopsACheckedBuild) {
#ifdef NDEBUG
  GTEST_SKIP() << "a build with NDEBUG runs no card check";
#else
  stackInOrder('C');
  g.cards.HAND[g.sides.PLYR][1] = 21;  // the up-card in the player's hand as well, his king lost
  keys({ch(' ')});
  EXPECT_DEATH(run(Entry::kNoScore),
               "the card check failed after an entry of the game loop: card 1 \\(K of suit 1\\) "
               "is in no place; card 21 \\(8 of suit 1\\) is in 2 places: hand 1 slot 1, pile 1");
#endif
}

}  // namespace
}  // namespace qav::testing
