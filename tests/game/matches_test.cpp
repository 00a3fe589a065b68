// Whole matches through the real game loop in every variant. The player
// mostly plays sensibly (puts the taken card in, discards what leaves the
// least deadwood, goes out when he may or waits for gin) and otherwise presses random keys
// among those the game accepts, so knocks are also refused and withdrawn and
// markings fail their check. Every match must reach the another-game
// question with sound cards and scores that add up, and the settlements seen
// must include gins, knocks and underknocks by both sides.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <utility>

#include "console/headless/headless.h"
#include "game/app/fkeyscreens.h"
#include "game/flow/loop.h"
#include "game/flow/startup.h"
#include "game/scoring/scores.h"
#include "game/state/invariants.h"
#include "game/strategy/analysis.h"

namespace qav {
namespace {

namespace sc = console::sc;
using console::ch;
using console::ext;
using console::Key;

// The slot of the player's eleven cards whose discard leaves the least
// deadwood, and that deadwood.
std::pair<int, int> bestDiscard(const GameState& g) {
  std::pair<int, int> best{1, 999};
  for (int out = 1; out <= 11; ++out) {
    HandSlots rest{};
    for (int i = 1, n = 1; i <= 11; ++i)
      if (i != out) rest[n++] = g.cards.HAND[g.sides.PLYR][i];
    std::sort(rest.begin() + 1, rest.begin() + 11);
    Analysis a;
    analyseDealtHand(a, rest, g.cards.KNOCKMAX);
    if (a.DEADWOOD < best.second) best = {out, a.DEADWOOD};
  }
  return best;
}

bool contains(const std::string& s, uint8_t c) {
  return s.find(static_cast<char>(c)) != std::string::npos;
}

class MatchPlayer {
 public:
  MatchPlayer(bool hollywood, bool oklahoma, int matches, unsigned seed)
      : b_(*hc_.backend), rng_(seed), matches_(matches) {
    g_.opt = builtInOptions();
    g_.opt.HOLLYWOOD = hollywood ? -1 : 0;
    g_.opt.OKLAHOMA = oklahoma ? -1 : 0;
    setUpScreen(g_);
    installFunctionKeyScreens(g_.fkeys);
    b_.onWait = [this](const console::ScreenModel& m) { b_.keys.push_back(atWait(m)); };
  }

  // Plays until the last match's another-game question is answered N.
  void play() {
    try {
      runGame(g_);
      ADD_FAILURE() << "the game loop returned";
    } catch (const console::ProgramStarted& p) {
      EXPECT_EQ(p.name, "qavmenu");
    } catch (const console::ScriptEnded&) {
      ADD_FAILURE() << "no end after " << b_.waits << " key waits";
    }
    EXPECT_EQ(matchesOver_, matches_);
  }

  std::map<std::string, int> settled;  // "player gin", "computer underknock", ...

 private:
  Key atWait(const console::ScreenModel& m) {
    if (b_.waits > kMaxWaits) throw console::ScriptEnded{};
    checkCardsOnce();
    if (m.visualPage == 2 && lastPage_ != 2 && hc_.con.text(2, 1, 15, 24) == "Game Score")
      handSettled();
    lastPage_ = m.visualPage;
    if (hc_.con.text(m.visualPage, 10, 1, 36) == "Would you like to play another game?") {
      EXPECT_TRUE(matchOver(g_.match, g_.opt));
      return ch(++matchesOver_ < matches_ ? 'Y' : 'N');
    }
    // The clock moves on, so each deal is shuffled from another seed.
    b_.clock.minute = static_cast<int>(rng_() % 60);
    b_.clock.second = static_cast<int>(rng_() % 60);
    const int roll = static_cast<int>(rng_() % 10);
    const bool sensible = roll < 8;
    if (g_.sides.CURH == g_.sides.PLYR && g_.turn.TURNSTEP == TurnStep::kTakenApart &&
        g_.turn.CTLLEVEL == ControlLevel::kArrows && sensible)
      return ch('\r');
    if (g_.sides.CURH == g_.sides.PLYR && g_.turn.TURNSTEP == TurnStep::kInHand &&
        g_.turn.CTLLEVEL == ControlLevel::kHandCard && g_.turn.flashing && sensible) {
      const auto [slot, deadwood] = bestDiscard(g_);
      if (g_.turn.CTLPOS != slot) return ext(sc::kRight);
      // Half the time a knock waits for gin.
      const bool goOut = deadwood == 0 || (deadwood <= g_.cards.KNOCKMAX && roll % 2 == 0);
      return ext(goOut ? sc::kF10 : sc::kDel);
    }
    if (hc_.con.text(0, 22) == "Is your hand played the way you want it?" && roll < 7)
      return ch('Y');
    if (g_.keys.VALIDKEYS.rfind("123 ", 0) == 0 && roll < 7) {
      // Blank marks always pass the check, so a marking comes to an end.
      return roll < 5 ? ch(' ') : ext(sc::kF10);
    }
    return randomAcceptedKey(roll);
  }

  Key randomAcceptedKey(int roll) {
    // The diagnostic card entries bypass the rules of play: never pressed here.
    std::string extKeys = g_.keys.VALIDEXT;
    std::erase_if(extKeys,
                  [](char c) { return c == char(sc::kCtrlF9) || c == char(sc::kCtrlF10); });
    if (roll == 0 && contains(extKeys, sc::kF10)) return ext(sc::kF10);
    if (roll == 1 && contains(g_.keys.VALIDKEYS, console::kEsc)) return ch('\x1b');
    const size_t n = g_.keys.VALIDKEYS.size() + extKeys.size();
    if (n == 0) return ch('\r');
    const size_t i = rng_() % n;
    if (i < g_.keys.VALIDKEYS.size()) return ch(g_.keys.VALIDKEYS[i]);
    return ext(static_cast<uint8_t>(extKeys[i - g_.keys.VALIDKEYS.size()]));
  }

  // Each card in exactly one place whenever a hand is dealt and not being settled.
  void checkCardsOnce() {
    if (cardFault_ || g_.sides.KNOCKER != 0 || g_.cards.DECKPTR < 21) return;
    const std::string fault = checkCards(g_);
    cardFault_ = !fault.empty();
    EXPECT_EQ(fault, "") << "after " << b_.waits << " key waits";
  }

  // The Game Score sheet after a settled hand: the kind of settlement, and the
  // box rows that must add up to the game scores.
  void handSettled() {
    const char* kind = g_.settlement.KNOCKCOUNT == 0              ? "gin"
                       : g_.settlement.WINNER == g_.sides.KNOCKER ? "knock"
                                                                  : "underknock";
    ++settled[std::string(g_.sides.KNOCKER == g_.sides.PLYR ? "player " : "computer ") + kind];
    int rows = 0, scores = 0;
    for (int gm = 1; gm <= 3; ++gm) {
      scores += g_.match.GAMESCORE[gm][1] + g_.match.GAMESCORE[gm][2];
      for (int k = 1; k <= 2; ++k)
        for (int r = 1; r <= kBoxRows; ++r) rows += g_.match.BOXPTS[gm][k][r];
    }
    EXPECT_EQ(rows, scores) << "box rows and game scores disagree";
  }

  static constexpr int kMaxWaits = 400000;
  console::HeadlessConsole hc_;
  console::HeadlessBackend& b_;
  Game g_{hc_.con};
  std::mt19937 rng_;
  int matches_;
  int matchesOver_ = 0;
  int lastPage_ = 0;
  bool cardFault_ = false;
};

TEST(Matches, EveryVariantPlaysToTheAnotherGameQuestion) {
  struct Case {
    bool hollywood, oklahoma;
  };
  std::map<std::string, int> settled;
  unsigned seed = 1;
  for (const Case c :
       {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
    SCOPED_TRACE(std::string(c.hollywood ? "Hollywood " : "") + (c.oklahoma ? "Oklahoma" : ""));
    MatchPlayer p(c.hollywood, c.oklahoma, 5, seed++);
    p.play();
    for (const auto& [kind, n] : p.settled) settled[kind] += n;
  }
  for (const char* kind : {"player gin", "player knock", "player underknock", "computer gin",
                           "computer knock", "computer underknock"}) {
    EXPECT_GT(settled[kind], 0) << kind;
  }
}

}  // namespace
}  // namespace qav
