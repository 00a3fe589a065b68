// The kept match's text: every state in which a hand of a played match
// starts reads back whole; a text that is damaged, cut short, foreign, of
// another version or holding what the rules could not have made is refused
// whole, with its reason.
#include "game/scoring/match_save.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "game/scoring/scores.h"
#include "tests/common/printers.h"

namespace qav {
namespace {

Options rulesOf(int gamePoints, bool hollywood, bool oklahoma, std::string name) {
  Options o;
  o.GAMEPTS = static_cast<int16_t>(gamePoints);
  o.GINBONUS = 25;
  o.UNDERBONUS = 15;
  o.HOLLYWOOD = hollywood ? -1 : 0;
  o.OKLAHOMA = oklahoma ? -1 : 0;
  o.PLAYERNAME = std::move(name);
  return o;
}

// A match played hand by hand with the score arithmetic as the game plays
// it (each won hand entered and counted, the sheet's results recorded, hands
// with no score counted), with a look at every state in which a hand starts.
// Returns the state it ended in: over, or after 400 hands.
Match playMatch(const Options& o, unsigned seed, const std::function<void(const Match&)>& look) {
  std::mt19937 rng(seed);
  const int biggest = std::max(o.GINBONUS, o.UNDERBONUS) + 200;
  const int scores[] = {0, 5, 12, 25, 40};
  Match m;
  resetScores(m);
  for (int hand = 0; hand < 400 && !matchOver(m, o); ++hand) {
    look(m);
    if (rng() % 6 == 0) {
      countHandWithoutScore(m);
      continue;
    }
    const int w = 1 + static_cast<int>(rng() % 2);
    // Now and then the biggest hand the options allow.
    enterHand(m, o, w, rng() % 12 == 0 ? biggest : scores[rng() % 5]);
    countWonHand(m, w, static_cast<HandWin>(rng() % 3));
  }
  return m;
}

// The options the reading gives back: the base's colours, the match's rules.
Options readBack(const Options& base, const Options& rules) {
  Options o = base;
  takeMatchRules(o, rules);
  return o;
}

TEST(MatchSave, EveryHandStartOfPlayedMatchesReadsBackWhole) {
  Options base;
  base.TABLECLR = 2;
  base.NOTECLR = 14;
  const Options variants[] = {
      rulesOf(100, false, true, "Player"),
      // Many small hands: box rows scroll in every game.
      rulesOf(1000, true, false, "Zed"),
      // A name with every kind of byte the form escapes.
      rulesOf(300, true, true, std::string("A\"\\\x01\xb0 z")),
  };
  for (const Options& o : variants) {
    // Hand starts seen over the matches of this variant, with the rows
    // scrolled, and with game 1 finished.
    int starts = 0, scrolled = 0, afterGame1 = 0;
    for (unsigned seed = 1; seed <= 8; ++seed) {
      const Match over = playMatch(o, seed, [&](const Match& m) {
        ++starts;
        scrolled += m.BOXSCROLL > 0;
        afterGame1 += gameFinished(m, o, 1);
        ASSERT_EQ(matchSaveProblem(o, m), "") << o.PLAYERNAME << " seed " << seed;
        const MatchSaveRead read = parseMatchSave(formatMatchSave(o, m), base);
        ASSERT_TRUE(read.kept) << read.problem << "\n" << formatMatchSave(o, m);
        EXPECT_EQ(read.kept->match, m);
        EXPECT_EQ(read.kept->rules, readBack(base, o));
      });
      ASSERT_TRUE(matchOver(over, o));
      EXPECT_EQ(parseMatchSave(formatMatchSave(o, over), base).problem, "The match in it is over.");
    }
    EXPECT_GT(starts, 40) << o.PLAYERNAME;
    if (o.GAMEPTS == 1000) {
      EXPECT_GT(scrolled, 0) << "the box rows scrolled";
    }
    if (o.HOLLYWOOD) {
      EXPECT_GT(afterGame1, 0) << "a hand started with game 1 over";
    }
  }
}

TEST(MatchSave, TheNameIsKeptAsTheScreensShowIt) {
  const Options o = rulesOf(100, false, false, "Longer than seven");
  Match m;
  resetScores(m);
  const MatchSaveRead read = parseMatchSave(formatMatchSave(o, m), Options{});
  ASSERT_TRUE(read.kept) << read.problem;
  EXPECT_EQ(read.kept->rules.PLAYERNAME, "Longer ");
}

// A match in its middle: Hollywood, game 1 finished, the rows scrolled.
struct Middle {
  Options rules = rulesOf(150, true, false, "Ann");
  Match m;
  Middle() {
    resetScores(m);
    for (int i = 0; i < 30; ++i) {
      const int w = i % 4 == 0 ? kComputerColumn : kPlayerColumn;
      enterHand(m, rules, w, i % 4 == 0 ? 3 : 7);
      countWonHand(m, w, HandWin::kKnock);
    }
    m.handsPlayed += 3;  // and three hands with no score
  }
};

// The text with one line replaced (matched by its start), and signed anew
// unless told otherwise.
std::string edited(const std::string& text, const std::string& lineStart,
                   const std::string& replacement, bool sign = true) {
  std::string out;
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t end = text.find('\n', pos);
    std::string line = text.substr(pos, end - pos);
    pos = end + 1;
    if (line.rfind("check ", 0) == 0 && sign) break;
    if (line.rfind(lineStart, 0) == 0) {
      if (replacement.empty()) continue;  // the line left out
      line = replacement;
    }
    out += line + "\n";
  }
  return sign ? out + matchSaveCheckLine(out) : out;
}

std::string signedText(const std::string& body) {
  return body + matchSaveCheckLine(body);
}

TEST(MatchSave, RefusedTextsSayWhy) {
  const Middle mid;
  ASSERT_TRUE(gameFinished(mid.m, mid.rules, 1));
  ASSERT_GT(mid.m.BOXSCROLL, 0);
  const std::string good = formatMatchSave(mid.rules, mid.m);
  ASSERT_TRUE(parseMatchSave(good, Options{}).kept);
  std::string flipped = good;
  flipped[good.find("rows ") + 5] ^= 1;  // one bit of a box row, the check left as it was
  const std::string bodyOnly = good.substr(0, good.rfind("check "));

  struct Case {
    const char* name;
    std::string text;
    std::string why;
  };
  const Case cases[] = {
      {"empty", "", "It is no kept match."},
      {"the options file", formatOptions(Options{}), "It is no kept match."},
      {"another version", edited(good, "QAV!.SAV ", "QAV!.SAV 2"), "It is from another version."},
      {"a version that is no number", edited(good, "QAV!.SAV ", "QAV!.SAV 1a"), "It is damaged."},
      {"line ends of another system", edited(good, "QAV!.SAV ", "QAV!.SAV 1\r"), "It is damaged."},
      {"cut in the middle", good.substr(0, good.size() / 2), "It is cut short."},
      {"the check line missing", bodyOnly, "It is cut short."},
      {"the last line end missing", good.substr(0, good.size() - 1), "It is cut short."},
      {"one bit changed", flipped, "It is damaged."},
      {"too large", good + std::string(kMaxMatchSaveBytes, '#'), "The file is too large."},
      {"a line left out", edited(good, "box-scroll", ""), "Line 14 is damaged."},
      {"a line added", signedText(bodyOnly + "more 1\n"), "Line 27 is damaged."},
      {"two blanks", edited(good, "box-scroll", "box-scroll  1"), "Line 14 is damaged."},
      {"a leading zero", edited(good, "box-scroll", "box-scroll 01"), "Line 14 is damaged."},
      {"a plus sign", edited(good, "box-scroll", "box-scroll +1"), "Line 14 is damaged."},
      {"beyond 16 bits", edited(good, "game-points", "game-points 99999"),
       "Line 5: a number out of range."},
      {"a negative count", edited(good, "hands", "hands -1"), "Line 24: a number out of range."},
      {"a flag that is neither", edited(good, "oklahoma", "oklahoma maybe"), "Line 12 is damaged."},
      {"a dealer that is neither", edited(good, "dealer", "dealer X"),
       "Its dealer is neither C nor P."},
      {"a name too long", edited(good, "name", "name \"Eight ch\""),
       "Its name is over 7 characters."},
      {"a name unquoted", edited(good, "name", "name Ann"), "Line 13 is damaged."},
      {"a name with a raw control byte", edited(good, "name", "name \"A\x01\""),
       "Line 13 is damaged."},
      {"a name escaping a plain letter", edited(good, "name", "name \"\\x41\""),
       "Line 13 is damaged."},
      {"points beyond the options' range", edited(good, "game-points", "game-points 1010"),
       "Its GAMEPTS is out of range."},
      {"a negative bonus", edited(good, "gin-bonus", "gin-bonus -5"),
       "Its GINBONUS is out of range."},
      {"the scroll", edited(good, "box-scroll", "box-scroll 0"), "Its box scroll does not fit."},
      {"the current game", edited(good, "current-game", "current-game 1"),
       "Its current game is wrong."},
      {"a game's result", edited(good, "result 1", "result 1 computer 10"),
       "Its game results are wrong."},
      {"an open game's result", edited(good, "result 3", "result 3 player 5"),
       "Its game results are wrong."},
      {"the wins", edited(good, "won player", "won player gins 1 knocks 24 underknocks 0"),
       "Its wins do not fit its boxes."},
      {"the hands", edited(good, "hands", "hands 29"), "It counts fewer hands than wins."},
  };
  for (const Case& c : cases) {
    const MatchSaveRead read = parseMatchSave(c.text, Options{});
    EXPECT_FALSE(read.kept) << c.name;
    EXPECT_EQ(read.problem, c.why) << c.name;
    EXPECT_LE(read.problem.size(), kMaxReasonLength) << c.name;
  }
}

// What the rules could not have made, one value of a good match changed.
TEST(MatchSave, MatchesTheRulesCouldNotMakeAreRefused) {
  const Middle mid;
  ASSERT_EQ(matchSaveProblem(mid.rules, mid.m), "");
  struct Case {
    const char* name;
    std::function<void(Options&, Match&)> change;
    std::string why;
  };
  const Case cases[] = {
      {"a box row off its sum", [](Options&, Match& m) { ++m.BOXPTS[2][1][3]; },
       "Its box rows do not add up."},
      {"a row and the points raised together",
       [](Options&, Match& m) {
         m.BOXPTS[3][2][1] += 5;
         m.GAMESCORE[3][2] += 5;
       },
       "Its games' points do not agree."},
      {"a row after the last box", [](Options&, Match& m) { m.BOXPTS[1][2][17] = 4; },
       "Its box rows do not fit its boxes."},
      {"a box worth more than a hand",
       [](Options& o, Match& m) {
         const int more = std::max(o.GINBONUS, o.UNDERBONUS) + 201;
         m.BOXPTS[2][1][2] = static_cast<int16_t>(m.BOXPTS[2][1][2] + more);
         m.GAMESCORE[2][1] = static_cast<int16_t>(m.GAMESCORE[2][1] + more);
       },
       "A box holds more than a hand can."},
      {"a negative row",
       [](Options&, Match& m) {
         m.BOXPTS[2][1][2] = -1;
         m.GAMESCORE[2][1] = static_cast<int16_t>(m.GAMESCORE[2][1] - 8);
       },
       "It holds a negative score."},
      {"a box too many in the next game", [](Options&, Match& m) { ++m.BOXES[3][1]; },
       "Its games' boxes do not agree."},
      {"both columns of a finished game past the points",
       [](Options& o, Match& m) {
         m.BOXPTS[1][2][1] = static_cast<int16_t>(m.BOXPTS[1][2][1] + o.GAMEPTS);
         m.GAMESCORE[1][2] = static_cast<int16_t>(m.GAMESCORE[1][2] + o.GAMEPTS);
       },
       "A finished game's score is wrong."},
      {"a dealer that is neither", [](Options&, Match& m) { m.DEALER = 'X'; },
       "Its dealer is neither C nor P."},
      {"negative counts", [](Options&, Match& m) { m.knocks[2] = -1; },
       "Its hand counts are out of range."},
      {"points of a game out of range", [](Options& o, Match&) { o.GAMEPTS = 1001; },
       "Its GAMEPTS is out of range."},
      {"a box bonus out of range", [](Options& o, Match&) { o.BOXBONUS = 101; },
       "Its BOXBONUS is out of range."},
  };
  for (const Case& c : cases) {
    Options o = mid.rules;
    Match m = mid.m;
    c.change(o, m);
    EXPECT_EQ(matchSaveProblem(o, m), c.why) << c.name;
    // The reading refuses it just the same.
    EXPECT_FALSE(parseMatchSave(formatMatchSave(o, m), Options{}).kept) << c.name;
  }
}

// No part of a good text and no text with one byte changed gives a match.
TEST(MatchSave, EveryCutAndEveryChangedByteIsRefused) {
  const Middle mid;
  const std::string good = formatMatchSave(mid.rules, mid.m);
  for (size_t n = 0; n < good.size(); ++n)
    ASSERT_FALSE(parseMatchSave(good.substr(0, n), Options{}).kept) << "cut at " << n;
  for (size_t i = 0; i < good.size(); ++i) {
    for (const int delta : {1, 0x20, 0x80}) {
      std::string bad = good;
      bad[i] = static_cast<char>(bad[i] ^ delta);
      ASSERT_FALSE(parseMatchSave(bad, Options{}).kept) << "byte " << i << " ^ " << delta;
    }
  }
}

}  // namespace
}  // namespace qav
