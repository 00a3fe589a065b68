// Counts and scores at the ends of their ranges: a count at its top stays
// there and a 16-bit table value stays at the end of its range (nothing
// wraps), and whatever the game writes (the kept match, the history line, the
// options file) its own reader takes back as written, or the writer refuses
// it and says so: the reader never meets a file of the game's that it refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>

#include "game/flow/match_history.h"
#include "game/flow/startup.h"
#include "game/scoring/match_save.h"
#include "game/scoring/scores.h"
#include "history/history_line.h"
#include "history/match_record.h"
#include "shared/options.h"

namespace qav::testing {
namespace {

constexpr int kTop = 999999999;

// A match whose game 1 is open, in which the player's column won `boxes`
// hands of no points (gins against a hand of melds with the gin bonus 0), as
// the Hollywood chain and the box-row scroll leave them.
Match zeroPointBoxes(int boxes) {
  Match m;
  for (int g = 1; g <= kGames; ++g)
    m.BOXES[g][kPlayerColumn] = static_cast<int16_t>(std::max(0, boxes - (g - 1)));
  m.BOXSCROLL = std::max(0, boxes - kBoxRows);
  m.gins[kPlayerColumn] = boxes;
  m.handsPlayed = boxes;
  return m;
}

// A won hand as the game counts it.
void win(Match& m, const Options& o, int column, int score, HandWin how) {
  enterHand(m, o, column, score);
  countWonHand(m, column, how);
  recordTotals(m, o);
}

// The kept match's writer and reader agree: what the writer takes it writes
// and the reader takes back as it was; what the writer refuses the reader
// would refuse too.
void expectKeptMatchAgrees(const Options& o, const Match& m) {
  const std::string refused = matchSaveProblem(o, m);
  const MatchSaveRead back = parseMatchSave(formatMatchSave(o, m), o);
  if (refused.empty()) {
    ASSERT_TRUE(back.kept) << "written, but read back refused: " << back.problem;
    EXPECT_EQ(back.kept->match, m);
  } else {
    EXPECT_FALSE(back.kept) << "the writer refused it (" << refused << "), the reader took it";
  }
}

// The history line of the match, where it is over, likewise.
void expectHistoryAgrees(const Options& o, const Match& m) {
  if (!matchOver(m, o)) return;
  history::MatchRecord r = matchRecord(m, o);
  history::setEndTime(r, 1717266600);
  if (!history::recordProblem(r).empty()) return;  // not added; the game says so
  const history::ParsedLine back = history::parseLine(history::formatLine(r));
  ASSERT_TRUE(back.record) << back.problem;
  EXPECT_EQ(*back.record, r);
}

TEST(CountBounds, CountsAndScoresStayAtTheirTopAndWhatIsWrittenReadsBack) {
  Options zeroBonus = builtInOptions();
  zeroBonus.GINBONUS = 0;
  Options hugeBonuses = builtInOptions();
  hugeBonuses.GAMEPTS = 10;
  hugeBonuses.BOXBONUS = hugeBonuses.GAMEBONUS = hugeBonuses.BLITZBONUS = INT16_MAX;
  Options hugeGame = builtInOptions();
  hugeGame.GAMEPTS = INT16_MAX;

  const auto atTop = [](Match m) {
    m.handsPlayed = kTop;
    return m;
  };
  Match ginsAtTop;
  ginsAtTop.gins[kComputerColumn] = kTop;
  ginsAtTop.handsPlayed = kTop;

  struct Case {
    const char* name;
    Options rules;
    Match before;
    std::function<void(Match&, const Options&)> step;
    std::function<void(const Match&)> check;
  };
  const Case cases[] = {
      {"hands at the top, a hand without a score", zeroBonus, atTop(zeroPointBoxes(3)),
       [](Match& m, const Options&) { countHandWithoutScore(m); },
       [](const Match& m) { EXPECT_EQ(m.handsPlayed, kTop); }},
      {"hands at the top, a won hand", zeroBonus, atTop(zeroPointBoxes(3)),
       [](Match& m, const Options& o) { win(m, o, kPlayerColumn, 0, HandWin::kGin); },
       [](const Match& m) {
         EXPECT_EQ(m.handsPlayed, kTop);
         EXPECT_EQ(m.gins[kPlayerColumn], 4);
         EXPECT_EQ(m.BOXES[1][kPlayerColumn], 4);
       }},
      {"gins at the top", zeroBonus, ginsAtTop,
       [](Match& m, const Options&) { countWonHand(m, kComputerColumn, HandWin::kGin); },
       [](const Match& m) { EXPECT_EQ(m.gins[kComputerColumn], kTop); }},
      {"32767 boxes and a won hand", zeroBonus, zeroPointBoxes(INT16_MAX),
       [](Match& m, const Options& o) { win(m, o, kPlayerColumn, 0, HandWin::kGin); },
       [](const Match& m) {
         EXPECT_EQ(m.BOXES[1][kPlayerColumn], INT16_MAX);
         for (int g = 1; g <= kGames; ++g) EXPECT_GE(m.BOXES[g][kPlayerColumn], 0) << g;
       }},
      {"a game's value past 16 bits", hugeBonuses, Match{},
       [](Match& m, const Options& o) { win(m, o, kPlayerColumn, 20, HandWin::kKnock); },
       [](const Match& m) {
         EXPECT_EQ(m.GAMEWIN[1], kPlayerColumn);
         EXPECT_EQ(m.GAMENET[1], INT16_MAX);
       }},
      {"a hand's points past 16 bits", hugeGame, Match{},
       [](Match& m, const Options& o) { win(m, o, kPlayerColumn, 40000, HandWin::kGin); },
       [](const Match& m) {
         EXPECT_EQ(m.GAMESCORE[1][kPlayerColumn], INT16_MAX);
         EXPECT_EQ(m.BOXPTS[1][kPlayerColumn][1], INT16_MAX);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Match m = c.before;
    expectKeptMatchAgrees(c.rules, m);
    c.step(m, c.rules);
    c.check(m);
    expectKeptMatchAgrees(c.rules, m);
    expectHistoryAgrees(c.rules, m);
  }
}

TEST(CountBounds, TheHistoryHoldsEveryCountTheGameKeeps) {
  EXPECT_EQ(999999999, history::kMaxCount);
  for (const int count : {kTop, kTop + 1}) {
    SCOPED_TRACE(count);
    history::MatchRecord r;
    history::setEndTime(r, 1717266600);
    r.hands = count;
    r.player.knocks = count;
    r.player.total = count;
    const bool stored = history::recordProblem(r).empty();
    EXPECT_EQ(stored, count == kTop);
    const history::ParsedLine back = history::parseLine(history::formatLine(r));
    EXPECT_EQ(back.record.has_value(), stored) << back.problem;
  }
}

TEST(CountBounds, EveryOptionAtEitherEndOfItsRangeReadsBackAsWritten) {
  int16_t Options::*const fields[] = {
      &Options::TABLECLR,   &Options::DECKCLR,   &Options::FACECLR,   &Options::PRINTCLR,
      &Options::ARROWCLR,   &Options::NOTECLR,   &Options::GAMEPTS,   &Options::GINBONUS,
      &Options::UNDERBONUS, &Options::BOXBONUS,  &Options::GAMEBONUS, &Options::BLITZBONUS,
      &Options::OKLAHOMA,   &Options::HOLLYWOOD,
  };
  for (const int16_t value : {int16_t{INT16_MIN}, int16_t{INT16_MAX}}) {
    Options o = builtInOptions();
    for (auto field : fields) o.*field = value;
    Options back;
    parseOptions(formatOptions(o), back);
    EXPECT_EQ(back, o) << value;
  }
}

}  // namespace
}  // namespace qav::testing
