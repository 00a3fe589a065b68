// qav-rummy --history through a pipe, as a script or `| less` runs it: the
// summary of a made-up history checked against a count by hand and the last
// matches as a table, plain text without a terminal; damaged lines named on
// standard error by number; no folder or no file means no matches yet and
// makes nothing; a folder others may write in, a pipe or an oversized file in
// place of the history, and a bad N end with a clear message.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "history/history_line.h"
#include "history/match_record.h"
#include "tests/common/scratch_dir.h"
#include "tests/install/run_command.h"
#include "tests/install/stage.h"

namespace {

namespace fs = std::filesystem;
using history::MatchRecord;
using history::Side;
using installtest::slurp;
using installtest::spit;

using installtest::Ran;

// Runs the build's qav-rummy with args and the home folder.
Ran runCommand(const std::vector<std::string>& args, const fs::path& home) {
  return installtest::runProgram(std::string(QAV_BUILD_DIR) + "/bin/qav-rummy", args, home);
}

// A home of the test's own and the folder qav-rummy uses in it.
struct Home {
  qavtest::ScratchDir dir{"qav-home"};
  fs::path folder() const { return dir.path() / ".local" / "share" / "qav-rummy"; }
  fs::path history() const { return folder() / "QAV!.HIS"; }
  // Makes the folder as qav-rummy does, holding the history given.
  void keep(const std::string& bytes) const {
    fs::create_directories(folder());
    fs::permissions(folder(), fs::perms::owner_all);
    spit(history(), bytes);
  }
};

// Match `day` of a June evening, 2024-06-<day>T20:30:00+02:00, by "Kim".
MatchRecord match(int day, const char* variants, int player, int computer, Side winner, int hands,
                  history::SideResult playerWins, history::SideResult computerWins) {
  MatchRecord m;
  m.endedAt = 1717266600 + int64_t{day - 1} * 86400;
  m.utcOffsetMinutes = 120;
  m.hollywood = std::string(variants).find('H') != std::string::npos;
  m.oklahoma = std::string(variants).find('O') != std::string::npos;
  m.name = "Kim    ";
  m.winner = winner;
  m.hands = hands;
  m.player = playerWins;
  m.player.total = player;
  m.computer = computerWins;
  m.computer.total = computer;
  return m;
}

// Twelve matches. Counted by hand: 9 won (all but 3, 7 and 8), 3 lost; the
// best win is match 5 by 410; the margins 150 + 80 - 200 + 30 + 410 + 5 - 60
// - 15 + 120 + 90 + 75 + 20 = 705 make 58.75 a match, shown +58.8; the
// longest run of wins is matches 9 to 12, 4 (1-2 is 2, 4-6 is 3).
std::string twelveMatches() {
  constexpr Side P = Side::kPlayer, C = Side::kComputer;
  const MatchRecord matches[] = {
      match(1, "", 150, 0, P, 8, {0, 2, 3, 0}, {0, 0, 2, 1}),
      match(2, "", 80, 0, P, 11, {0, 1, 4, 1}, {0, 0, 3, 0}),
      match(3, "", 0, 200, C, 7, {0, 0, 1, 0}, {0, 2, 3, 0}),
      match(4, "H", 300, 270, P, 25, {0, 2, 8, 1}, {0, 1, 9, 2}),
      match(5, "H", 410, 0, P, 18, {0, 4, 9, 0}, {0, 0, 3, 0}),
      match(6, "", 5, 0, P, 12, {0, 0, 5, 1}, {0, 0, 4, 1}),
      match(7, "O", 0, 60, C, 6, {0, 0, 1, 0}, {0, 1, 3, 0}),
      match(8, "HO", 100, 115, C, 22, {0, 1, 7, 2}, {0, 2, 8, 1}),
      match(9, "O", 120, 0, P, 9, {0, 2, 4, 0}, {0, 0, 2, 0}),
      match(10, "", 90, 0, P, 10, {0, 1, 5, 0}, {0, 0, 3, 1}),
      match(11, "", 75, 0, P, 9, {0, 0, 6, 0}, {0, 1, 2, 0}),
      match(12, "O", 20, 0, P, 13, {0, 1, 4, 1}, {0, 1, 4, 0}),
  };
  std::string bytes;
  for (const MatchRecord& m : matches) bytes += history::formatLine(m) + "\n";
  return bytes;
}

const std::string kSummary =
    "Matches played:      12\n"
    "Won:                 9\n"
    "Lost:                3\n"
    "Best win:            410 points, 2024-06-05 20:30\n"
    "Average margin:      +58.8 points a match\n"
    "Longest run of wins: 4\n";

TEST(HistoryCommand, ThroughAPipeTheSummaryAndTheLastMatches) {
  Home home;
  home.keep(twelveMatches());
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--history", "3"}, std::vector<std::string>{"--history=3"}}) {
    const Ran run = runCommand(args, home.dir.path());
    EXPECT_EQ(run.status, 0) << args[0];
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out,
              kSummary +
                  "\n"
                  "The last 3 matches (H Hollywood, O Oklahoma; pairs are player-computer):\n"
                  "Ended             Var  Name  Winner  Totals  Hands  Gins  Knocks  Under\n"
                  "2024-06-10 20:30  -    Kim   Kim       90-0     10   1-0     5-3    0-1\n"
                  "2024-06-11 20:30  -    Kim   Kim       75-0      9   0-1     6-2    0-0\n"
                  "2024-06-12 20:30  O    Kim   Kim       20-0     13   1-1     4-4    1-0\n");
  }
  // Without N the last ten, the oldest first.
  const Ran run = runCommand({"--history"}, home.dir.path());
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out,
            kSummary +
                "\n"
                "The last 10 matches (H Hollywood, O Oklahoma; pairs are player-computer):\n"
                "Ended             Var  Name  Winner     Totals  Hands  Gins  Knocks  Under\n"
                "2024-06-03 20:30  -    Kim   Computer    0-200      7   0-2     1-3    0-0\n"
                "2024-06-04 20:30  H    Kim   Kim       300-270     25   2-1     8-9    1-2\n"
                "2024-06-05 20:30  H    Kim   Kim         410-0     18   4-0     9-3    0-0\n"
                "2024-06-06 20:30  -    Kim   Kim           5-0     12   0-0     5-4    1-1\n"
                "2024-06-07 20:30  O    Kim   Computer     0-60      6   0-1     1-3    0-0\n"
                "2024-06-08 20:30  HO   Kim   Computer  100-115     22   1-2     7-8    2-1\n"
                "2024-06-09 20:30  O    Kim   Kim         120-0      9   2-0     4-2    0-0\n"
                "2024-06-10 20:30  -    Kim   Kim          90-0     10   1-0     5-3    0-1\n"
                "2024-06-11 20:30  -    Kim   Kim          75-0      9   0-1     6-2    0-0\n"
                "2024-06-12 20:30  O    Kim   Kim          20-0     13   1-1     4-4    1-0\n");
  // Reading wrote nothing.
  EXPECT_EQ(slurp(home.history()), twelveMatches());
}

TEST(HistoryCommand, ADamagedLineIsNamedAndTheOthersCount) {
  Home home;
  const std::string good = twelveMatches();
  const size_t second = good.find('\n') + 1;
  // Line 2 from a later version of the game, line 3 cut short (9 fields).
  home.keep(good.substr(0, second) + "2\tfrom a later version\n" + good.substr(second, 60) + "\n" +
            good.substr(second));
  const Ran run = runCommand({"--history", "1"}, home.dir.path());
  EXPECT_EQ(run.status, 0);
  const std::string file = home.history().string();
  EXPECT_EQ(run.err, "qav-rummy: " + file +
                         " line 2: skipped: not a line of this version of the history\n"
                         "qav-rummy: " +
                         file + " line 3: skipped: 9 fields instead of 14\n");
  EXPECT_EQ(run.out.rfind(kSummary, 0), 0u) << run.out;
}

TEST(HistoryCommand, NoFolderOrNoFileIsNoMatchesYetAndMakesNothing) {
  Home home;
  Ran run = runCommand({"--history"}, home.dir.path());
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "No matches yet.\n");
  EXPECT_EQ(run.err, "");
  EXPECT_FALSE(fs::exists(home.dir.path() / ".local")) << "the folder was made";

  fs::create_directories(home.folder());
  fs::permissions(home.folder(), fs::perms::owner_all);
  run = runCommand({"--history"}, home.dir.path());
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "No matches yet.\n");
  EXPECT_TRUE(fs::is_empty(home.folder())) << "a file was made";
}

TEST(HistoryCommand, WhatItMustNotReadEndsWithAMessage) {
  struct Case {
    const char* what;
    std::function<void(const Home&)> make;
    std::string message;  // a part of standard error
  };
  const Case cases[] = {
      {"a folder others may write in",
       [](const Home& h) {
         h.keep(twelveMatches());
         fs::permissions(h.folder(), fs::perms::all);
       },
       "can be written by every user"},
      {"a pipe in place of the history",
       [](const Home& h) {
         h.keep("");
         fs::remove(h.history());
         ::mkfifo(h.history().c_str(), 0600);
       },
       "QAV!.HIS: it is not a regular file"},
      {"a history larger than any the game writes",
       [](const Home& h) { h.keep(std::string(history::kMaxLineBytes * 20000, '\n')); },
       "QAV!.HIS: it is larger than 8 MiB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Home home;
    c.make(home);
    const Ran run = runCommand({"--history"}, home.dir.path());
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.rfind("qav-rummy: ", 0), 0u) << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
}

// What follows the reason of a usage error on its one line.
const std::string kUsageHint = " (qav-rummy --help shows the usage)\n";

TEST(HistoryCommand, ABadNumberIsAUsageError) {
  Home home;
  home.keep(twelveMatches());
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const std::string range = "--history takes a number of matches from 1 to 10000, not ";
  const Case cases[] = {
      {{"--history", "0"}, range + "'0'"},
      {{"--history", "10001"}, range + "'10001'"},
      {{"--history", "-3"}, range + "'-3'"},
      {{"--history", "ten"}, range + "'ten'"},
      {{"--history="}, range + "''"},
      {{"--history", "5", "6"}, "unexpected argument '6'"},
      {{"--history", "\x1b[2J"}, range + "'\\x1b[2J'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.back());
    const Ran run = runCommand(c.args, home.dir.path());
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "qav-rummy: " + c.message + kUsageHint);
  }
}

TEST(HistoryCommand, EveryOptionRefusesAnExtraArgumentAlike) {
  Home home;
  home.keep(twelveMatches());
  const std::vector<std::vector<std::string>> cases = {
      {"--version", "extra"},   {"--help", "extra"},
      {"-h", "extra"},          {"--history", "5", "extra"},
      {"--history=5", "extra"}, {"--history", "extra"},
      {"--version", "--help"},  {"extra"},
  };
  for (const auto& args : cases) {
    SCOPED_TRACE(args.front() + " ... " + args.back());
    const Ran run = runCommand(args, home.dir.path());
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    // One line naming the first argument too many.
    const std::string extra = args.size() == 1 ? args[0] : args.back();
    if (args.front() == "--history" && args.size() == 2)
      EXPECT_EQ(run.err.find("qav-rummy: --history takes a number"), 0u) << run.err;
    else
      EXPECT_EQ(run.err, "qav-rummy: unexpected argument '" + extra + "'" + kUsageHint);
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  }
}

}  // namespace
