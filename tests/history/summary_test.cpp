// The summary's figures over small histories counted by hand, and the report
// that shows them with the last matches.
#include "history/summary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "history/report.h"
#include "tests/history/records.h"

namespace {

using history::MatchRecord;
using history::Side;
using historytest::matchNumber;

// Short names that keep the tables of results below readable.
constexpr Side P = Side::kPlayer;
constexpr Side C = Side::kComputer;

// Matches won by the side given, by the margins given, in that order.
std::vector<MatchRecord> matches(const std::vector<std::pair<Side, int>>& results) {
  std::vector<MatchRecord> out;
  // The current size serves as the index, so the matches end an hour apart in the order given and
  // are named m0, m1 and so on. The loser's total is 0, which makes the winner's total the margin.
  for (const auto& [winner, margin] : results)
    out.push_back(matchNumber(static_cast<int>(out.size()), winner, margin));
  return out;
}

TEST(HistorySummary, FiguresOfSmallHistories) {
  struct Case {
    const char* what;
    std::vector<std::pair<Side, int>> results;
    int won, lost;
    // An index into the history, counted from 0, so 0 is a real best win and differs from none.
    int bestWinIndex;  // -1: none
    // The average is kept as a whole number of tenths of a point, so 92.5 is 925 and a mean loss
    // of 80 is -800.
    int64_t averageTenths;
    int longestRun;
  };
  // Losses count as negative margins in the average but never as a best win. A win by nothing is
  // still a win: it gives a best win and a run of 1. Among the rounded cases, -1/3 is -3.33 tenths
  // and becomes -3, where rounding down would give -4; 2/3 is 6.67 tenths and becomes 7, where
  // cutting off would give 6.
  const Case cases[] = {
      {"none", {}, 0, 0, -1, 0, 0},
      {"one loss", {{C, 80}}, 0, 1, -1, -800, 0},
      {"one win by nothing", {{P, 0}}, 1, 0, 0, 0, 1},
      // (100 - 50 + 300 + 20) / 4 = 92.5
      {"a run broken by a loss", {{P, 100}, {C, 50}, {P, 300}, {P, 20}}, 3, 1, 2, 925, 2},
      // the earliest of two equal best wins; (10 + 10 - 1 - 1 - 1) / 5 = 3.4
      {"equal best wins", {{P, 10}, {P, 10}, {C, 1}, {C, 1}, {C, 1}}, 2, 3, 0, 34, 2},
      // -1 / 2 = -0.5: half away from zero is -0.5 exactly; -1 / 3 = -0.333 -> -0.3
      {"a small loss on average", {{P, 1}, {C, 2}}, 1, 1, 0, -5, 1},
      {"rounding a third", {{P, 1}, {C, 1}, {C, 1}}, 1, 2, 0, -3, 1},
      // 2 / 3 = 0.666 -> 0.7; the last run is the longest
      {"rounding two thirds up", {{C, 1}, {P, 1}, {P, 2}}, 2, 1, 2, 7, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const history::Summary s = history::summarize(matches(c.results));
    EXPECT_EQ(s.matches, static_cast<int>(c.results.size()));
    EXPECT_EQ(s.won, c.won);
    EXPECT_EQ(s.lost, c.lost);
    // The best win is optional and must be empty, not 0, when there is no win, because 0 would
    // name the first match.
    if (c.bestWinIndex < 0)
      EXPECT_FALSE(s.bestWin);
    else
      EXPECT_EQ(s.bestWin, static_cast<size_t>(c.bestWinIndex));
    EXPECT_EQ(s.averageMarginTenths(), c.averageTenths);
    EXPECT_EQ(s.longestWinRun, c.longestRun);
  }
}

// Here the loser has points too, so a margin taken from the winner's total alone would show as 400
// instead of 400 - 155 = 245.
TEST(HistorySummary, AHollywoodMarginIsTheDifferenceOfTheTotals) {
  MatchRecord m = matchNumber(0);
  m.hollywood = true;
  m.player.total = 400;
  m.computer.total = 155;
  const history::Summary s = history::summarize({m});
  EXPECT_EQ(m.margin(), 245);
  EXPECT_EQ(s.averageMarginTenths(), 2450);
}

TEST(HistoryReport, NoMatchesYet) {
  EXPECT_EQ(history::historyReport({}), "No matches yet.\n");
}

TEST(HistoryReport, TheSummaryAndTheLastMatches) {
  // The changes below keep every margin: match 1 becomes 70 to 120, still a loss by 50, so the
  // average stays (100 - 50 + 300 + 20) / 4 = 92.5.
  std::vector<MatchRecord> m = matches({{P, 100}, {C, 50}, {P, 300}, {P, 20}});
  m[1].hollywood = true;
  m[1].player.total = 70;
  m[1].computer.total = 120;
  m[2].oklahoma = true;
  m[2].name = "Bo";
  m[3].hollywood = m[3].oklahoma = true;
  // The time shown is local to each match. Match 3 ends at 17:03 at +02:00, which is 15:03 UTC and
  // 12:33 at -02:30. It still comes last, so the table follows the history's order and not the
  // clock times shown.
  m[3].utcOffsetMinutes = -150;
  m[3].name = "Player ";
  // The summary covers all 4 matches although only 3 are listed. The winner's column shows the
  // player's name or Computer, and the name's trailing blank does not widen its column.
  EXPECT_EQ(history::historyReport(m, 3),
            "Matches played:      4\n"
            "Won:                 3\n"
            "Lost:                1\n"
            "Best win:            300 points, 2024-05-01 16:03\n"
            "Average margin:      +92.5 points a match\n"
            "Longest run of wins: 2\n"
            "\n"
            "The last 3 matches (H Hollywood, O Oklahoma; pairs are player-computer):\n"
            "Ended             Var  Name    Winner    Totals  Hands  Gins  Knocks  Under\n"
            "2024-05-01 15:03  H    m1      Computer  70-120      9   1-0     4-2    1-0\n"
            "2024-05-01 16:03  O    Bo      Bo         300-0      9   1-0     4-2    1-0\n"
            "2024-05-01 12:33  HO   Player  Player      20-0      9   1-0     4-2    1-0\n");
  // More asked for than there are: all of them.
  EXPECT_NE(history::historyReport(m, 50).find("The last 4 matches"), std::string::npos);
  // A single match is announced without a number.
  EXPECT_NE(history::historyReport(m, 1).find("The last match ("), std::string::npos);
}

TEST(HistoryReport, NamesAreMadeSafeAndKeepTheColumnsStraight) {
  std::vector<MatchRecord> m = matches({{P, 5}, {C, 5}, {P, 5}});
  // Escaped, this name takes 4 + 8 + 4 = 16 characters, which just fills the column, so it is
  // shown whole.
  m[0].name = "\x1b]0;pwned\x07";
  // Four characters in seven bytes: padding counted in bytes would leave this row three characters
  // short.
  m[1].name = "Zo\u00eb\u2665";
  m[2].name = "A very long name indeed";
  const std::string report = history::historyReport(m);
  EXPECT_EQ(report.find('\x1b'), std::string::npos);
  EXPECT_EQ(report.find('\x07'), std::string::npos);
  EXPECT_NE(report.find("\\x1b]0;pwned\\x07"), std::string::npos) << report;
  EXPECT_NE(report.find("A very long name"), std::string::npos);
  EXPECT_EQ(report.find("indeed"), std::string::npos) << "cut to 16 characters";
  // The last column is right-aligned, so a straight table has lines of one
  // length, counted in characters.
  std::vector<size_t> lengths;
  // Walks the table from its heading to the end of the report. It relies on every line, the last
  // one too, ending in a line feed. Without a heading the loop doesn't run, and the count of lines
  // below fails.
  for (size_t at = report.find("Ended"); at < report.size();) {
    const size_t end = report.find('\n', at);
    size_t chars = 0;
    // Bytes of the form 10xxxxxx continue a UTF-8 character, so only the first byte of each is
    // counted: the heart's three bytes count as one.
    for (size_t i = at; i < end; ++i)
      if ((static_cast<unsigned char>(report[i]) & 0xC0) != 0x80) ++chars;
    lengths.push_back(chars);
    at = end + 1;
  }
  // The heading and three matches.
  ASSERT_EQ(lengths.size(), 4u) << report;
  for (const size_t n : lengths) EXPECT_EQ(n, lengths[0]) << report;
}

TEST(HistoryReport, ANameIsCutBetweenWholeEscapesAndShowsNoInvisibleControl) {
  struct Case {
    std::string name;
    std::string shown;  // the name's column, followed by a blank
  };
  const Case cases[] = {
      // An escape that would cross the 16th column is left out whole.
      {"abcdefghijklm\x01", "abcdefghijklm "},
      {"abcdefghijkl\x01", "abcdefghijkl\\x01 "},
      {"abcdefghijklmn\u202e", "abcdefghijklmn "},
      // Right-to-left override and isolates, zero-width space, word joiner.
      {"Ann\u202egnp.exe", "Ann\\u202egnp.exe "},
      {"\u2067Bo\u2069", "\\u2067Bo\\u2069 "},
      {"Z\u200bo\u2060e", "Z\\u200bo\\u2060e "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    std::vector<MatchRecord> m = matches({{P, 5}});
    m[0].name = c.name;
    const std::string report = history::historyReport(m);
    // The blank at the end of the expected text shows that the name stops there. The player wins
    // this match, so the name stands in the winner's column as well.
    EXPECT_NE(report.find(c.shown), std::string::npos) << report;
    EXPECT_EQ(report.find(c.shown.substr(0, c.shown.size() - 1) + "\\"), std::string::npos)
        << "a piece of an escape follows: " << report;
    // None of the invisible characters may appear raw in any case, whether its name was shown
    // whole or cut.
    for (const uint32_t code : {0x202Eu, 0x2067u, 0x2069u, 0x200Bu, 0x2060u}) {
      // Builds the three-byte UTF-8 form, which fits code points from U+0800 to U+FFFF: U+202E
      // gives E2 80 AE. The closing 0 makes it a C string for find.
      const char bytes[] = {static_cast<char>(0xE0 | (code >> 12)),
                            static_cast<char>(0x80 | ((code >> 6) & 0x3F)),
                            static_cast<char>(0x80 | (code & 0x3F)), 0};
      EXPECT_EQ(report.find(bytes), std::string::npos) << std::hex << code << " reached the text";
    }
  }
}

}  // namespace
