// Soak: hands of the real game, the player pressing random keys, the computer
// playing its own game. After every key every card is in exactly one place
// and each game's points are the sum of its box rows, the table shows the
// player's cards, the pile and the taken card as they are, and nothing is thrown
// but the game's own control flow. QAV_SOAK_HANDS sets the hands of each
// setup (default 1000), QAV_SOAK_SEED the seed (default 1).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <string>

#include "console/headless/headless.h"
#include "game/flow/loop.h"
#include "game/flow/startup.h"
#include "game/scoring/scores.h"
#include "game/state/hands.h"
#include "game/state/invariants.h"
#include "game/table/draw.h"
#include "game/table/layout.h"
#include "tests/soak/random_player.h"
#include "tools/headless_play.h"

namespace {

long envNumber(const char* name, long fallback) {
  const char* v = std::getenv(name);
  return v != nullptr && *v != '\0' ? std::strtol(v, nullptr, 10) : fallback;
}

struct Violation : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The cards as they stand, by the game's own card check at any step: once a
// side has gone out it reads the work copies that settlement works on.
std::string cardFaults(const qav::Game& g) {
  return qav::checkCardsInPlay(g);
}

// Each game's points against its box rows (row 1 holds the balance of the
// rows scrolled off), and the box rows within their 17.
std::string scoreFaults(const qav::Game& g) {
  std::ostringstream err;
  for (int game = 1; game <= 3; ++game) {
    for (int k = 1; k <= 2; ++k) {
      int sum = 0;
      for (int r = 1; r <= qav::kBoxRows; ++r) sum += g.match.BOXPTS[game][k][r];
      if (static_cast<int16_t>(sum) != g.match.GAMESCORE[game][k])
        err << "game " << game << " column " << k << ": points " << g.match.GAMESCORE[game][k]
            << " but box rows sum to " << sum << "; ";
      if (g.match.BOXES[game][k] < 0 || g.match.BOXES[game][k] - g.match.BOXSCROLL > qav::kBoxRows)
        err << "game " << game << " column " << k << ": " << g.match.BOXES[game][k]
            << " boxes with " << g.match.BOXSCROLL << " rows scrolled; ";
    }
  }
  return err.str();
}

// At a key read of the player's turn the table shows his cards in hand
// order, the pile's top card and the card he has taken, as the state holds
// them.
std::string tableFaults(const qav::Game& g, const console::ScreenModel& shown) {
  const bool turnRead = g.sides.KNOCKER == 0 && g.sides.CURH == g.sides.PLYR && g.pen.PAGE == 0 &&
                        shown.visualPage == 0 && g.turn.TURNSTEP != qav::TurnStep::kDiscarded &&
                        g.keys.VALIDKEYS != "\r\x1b" && g.keys.VALIDKEYS.rfind("YNyn", 0) != 0 &&
                        !selfplay::anyKeyWait(shown);
  if (g.cards.DECKPTR == 0 || !turnRead) return "";
  std::ostringstream err;
  auto face = [&](int card, int row, int col, const char* what) {
    const auto& page = shown.pages[0];
    const std::string_view rank = qav::rankText(qav::CARDRANK[card]);
    const bool same = page[row - 1][col - 1].ch == static_cast<uint8_t>(rank[0]) &&
                      page[row - 1][col].ch == static_cast<uint8_t>(rank[1]) &&
                      page[row + 1][col].ch == qav::cardSymbol(g.cards, card);
    if (!same) err << what << " shows another card than " << card << "; ";
  };
  const int n = g.turn.HAS11 ? 11 : 10;
  for (int i = 1; i <= n; ++i)
    face(g.cards.HAND[g.sides.PLYR][i], qav::kPlayerRow, qav::cardCol(i),
         ("the player's card " + std::to_string(i)).c_str());
  if (g.cards.PILECNT > 0)
    face(g.cards.PILE[g.cards.PILECNT], qav::kPileRow, qav::kPileCol, "the pile");
  if (g.turn.TURNSTEP == qav::TurnStep::kTakenApart)
    face(g.turn.TAKENCARD, qav::kTakenRow, qav::kTakenCol, "the taken card");
  return err.str();
}

struct SoakSetup {
  const char* name;
  void (*adjust)(qav::Options&);
};

const SoakSetup kSetups[] = {
    {"built-in values (Oklahoma)", [](qav::Options&) {}},
    {"Hollywood without Oklahoma",
     [](qav::Options& o) {
       o.HOLLYWOOD = -1;
       o.OKLAHOMA = 0;
     }},
    // Long Hollywood games of small hands fill more than 17 box rows.
    {"Hollywood to 1000, Oklahoma",
     [](qav::Options& o) {
       o.HOLLYWOOD = -1;
       o.GAMEPTS = 1000;
       o.GINBONUS = 0;
       o.UNDERBONUS = 0;
     }},
};

TEST(Soak, RandomKeysKeepCardsAndScoresWhole) {
  const long hands = envNumber("QAV_SOAK_HANDS", 1000);
  const auto seed = static_cast<uint32_t>(envNumber("QAV_SOAK_SEED", 1));
  const auto start = std::chrono::steady_clock::now();
  long totalHands = 0, totalKeys = 0, mostScrolled = 0;
  for (const SoakSetup& setup : kSetups) {
    qav::Options options = qav::builtInOptions();
    setup.adjust(options);
    selfplay::HeadlessGame game(seed * 7919u, options);
    soak::RandomPlayer player(seed);
    long scrolled = 0;
    auto check = [&](const qav::Game& g) {
      const std::string faults = cardFaults(g) + scoreFaults(g) + tableFaults(g, g.con.model());
      if (!faults.empty()) throw Violation(faults);
      scrolled = std::max<long>(scrolled, g.match.BOXSCROLL);
    };
    try {
      game.play(hands, player, check, 20000);
    } catch (const std::exception& e) {
      const selfplay::Tally& t = game.tally();
      FAIL() << setup.name << ", seed " << seed << ", hand " << t.hands + 1 << ", after key "
             << t.keys << ": " << e.what() << "\n"
             << console::dumpPage(game.game().con.model(), game.game().con.visualPage());
    }
    const selfplay::Tally& t = game.tally();
    std::printf(
        "[ soak     ] %s: %ld hands (%ld gin, %ld knock, %ld underknock, %ld no score, "
        "%ld abandoned), %ld keys, %ld matches, %ld leaves, box rows scrolled %ld\n",
        setup.name, t.hands, t.gin, t.knock, t.underknock, t.noScore, t.abandoned, t.keys,
        t.matches, t.leaves, scrolled);
    EXPECT_GE(t.hands, hands);
    totalHands += t.hands;
    totalKeys += t.keys;
    mostScrolled = std::max(mostScrolled, scrolled);
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("[ soak     ] %ld hands, %ld keys, %.1f s (%.2f min), seed %u, zero violations\n",
              totalHands, totalKeys, seconds, seconds / 60.0, seed);
}

}  // namespace

// The diagnostic card entries with the other keys. An entry that names a card
// held elsewhere (the other hand, the pile, the stock, the same hand) moves the
// replaced card there, so every card stays in one place and play goes on.
TEST(Soak, CardEntriesKeepEveryCardInOnePlace) {
  const long hands = envNumber("QAV_SOAK_HANDS", 1000);
  const auto seed = static_cast<uint32_t>(envNumber("QAV_SOAK_SEED", 1));
  selfplay::HeadlessGame game(seed * 104729u, qav::builtInOptions());
  soak::RandomPlayer player(seed, true);
  auto check = [](const qav::Game& g) {
    const std::string faults = cardFaults(g) + scoreFaults(g);
    if (!faults.empty()) throw Violation(faults);
  };
  try {
    game.play(hands, player, check, 20000);
  } catch (const std::exception& e) {
    FAIL() << "seed " << seed << ", hand " << game.tally().hands + 1 << ", after key "
           << game.tally().keys << " (" << game.game().keys.K << "): " << e.what() << "\n"
           << console::dumpPage(game.game().con.model(), game.game().con.visualPage());
  }
}

// The checks themselves: a sound deal, a declared knock and the table of the
// player's first read pass; a card in two places, a card drawn wrong and a
// box row off the game's points do not.
TEST(Soak, ChecksCatchWhatTheyGuard) {
  console::HeadlessConsole hc;
  qav::Game g(hc.con);
  g.opt = qav::builtInOptions();
  qav::setUpScreen(g);
  g.match.DEALER = 'C';
  ASSERT_EQ(qav::runEntry(g, qav::Entry::kNewHand), qav::Entry::kPlayerTurn);
  EXPECT_EQ(cardFaults(g), "");
  EXPECT_EQ(scoreFaults(g), "");

  // The player took the top stock card and declared: settlement discarded
  // it from the copy of his hand, face down on the pile, and began.
  qav::Game declared = g;
  const int card = declared.cards.DECK[++declared.cards.DECKPTR];
  declared.cards.HAND[declared.sides.PLYR][11] = static_cast<int16_t>(card);
  declared.turn.HAS11 = true;
  declared.cards.HAND[qav::workCopyOf(declared.sides.PLYR)] = g.cards.HAND[g.sides.PLYR];
  declared.cards.PILE[++declared.cards.PILECNT] = static_cast<int16_t>(card);
  declared.sides.KNOCKER = declared.settlement.SETTLEH = declared.sides.PLYR;
  EXPECT_EQ(cardFaults(declared), "");

  qav::Game twice = g;
  twice.cards.PILE[1] = twice.cards.HAND[twice.sides.PLYR][1];
  EXPECT_NE(cardFaults(twice), "");

  // At the player's first key read the table matches; a card drawn wrong
  // does not.
  int reads = 0;
  hc.backend->onWait = [&](const console::ScreenModel& shown) {
    if (reads++ > 0) return;
    EXPECT_EQ(tableFaults(g, shown), "");
    console::ScreenModel wrong = shown;
    wrong.pages[0][qav::kPlayerRow - 1][qav::cardCol(3) - 1].ch ^= 1;
    EXPECT_NE(tableFaults(g, wrong), "");
  };
  EXPECT_THROW(qav::runEntry(g, qav::Entry::kPlayerTurn), console::ScriptEnded);
  EXPECT_EQ(reads, 1);

  qav::Game scores = g;
  scores.match.GAMESCORE[1][1] = 30;
  scores.match.BOXES[1][1] = 1;
  scores.match.BOXPTS[1][1][1] = 25;
  EXPECT_NE(scoreFaults(scores), "");
  scores.match.BOXPTS[1][1][1] = 30;
  EXPECT_EQ(scoreFaults(scores), "");
}
