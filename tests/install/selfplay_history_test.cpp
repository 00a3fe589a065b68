// A thousand matches of self-play recorded in a user's folder, then
// summarised by qav-rummy --history: the matches played, won and lost agree
// with self-play's own count, and the lines add up to its hands and their
// outcomes, side by side.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "history/history_file.h"
#include "tests/common/scratch_dir.h"
#include "tests/install/run_command.h"

namespace {

namespace fs = std::filesystem;
using installtest::Ran;

// The line of text that starts with label and a blank ("" when none).
std::string line(const std::string& text, const std::string& label) {
  for (size_t at = 0; at < text.size();) {
    const size_t end = std::min(text.find('\n', at), text.size());
    const std::string l = text.substr(at, end - at);
    if (l.starts_with(label + " ")) return l;
    at = end + 1;
  }
  return "";
}

// The number after the label of that line; -1 when there is none.
long figure(const std::string& text, const std::string& label) {
  const std::string l = line(text, label);
  return l.empty() ? -1 : std::atol(l.c_str() + label.size());
}

// Self-play's tallies of one run, -1 where its output had none.
struct Tally {
  long matches = -1, playerMatches = -1, computerMatches = -1;
  long hands = -1, gin = -1, knock = -1, underknock = -1, noScore = -1;
  long playerHands = -1, computerHands = -1;  // hands won by each side
};

Tally tallyOf(const std::string& out) {
  Tally t;
  t.hands = figure(out, "hands");
  t.gin = figure(out, "gin");
  t.knock = figure(out, "knock");
  t.underknock = figure(out, "underknock");
  t.noScore = figure(out, "no score");
  std::sscanf(line(out, "won").c_str(), "won player %ld (%*[^)]), computer %ld", &t.playerHands,
              &t.computerHands);
  std::sscanf(line(out, "matches").c_str(), "matches %ld (won: player %ld, computer %ld)",
              &t.matches, &t.playerMatches, &t.computerMatches);
  return t;
}

constexpr long Tally::*kFigures[] = {
    &Tally::matches,     &Tally::playerMatches, &Tally::computerMatches, &Tally::hands,
    &Tally::gin,         &Tally::knock,         &Tally::underknock,      &Tally::noScore,
    &Tally::playerHands, &Tally::computerHands};

TEST(SelfPlayHistory, AThousandMatchesSummarisedAsSelfPlayCountedThem) {
  // The user's folder in memory: every match's line is synced to the disk.
  qavtest::ScratchDir home{"qav-home", true};
  const fs::path folder = home.path() / ".local" / "share" / "qav-rummy";
  fs::create_directories(folder);
  fs::permissions(folder, fs::perms::owner_all);
  const std::string selfplay = std::string(QAV_BUILD_DIR) + "/bin/qav-selfplay";

  // 600 plain matches and 400 Hollywood ones into the same history.
  Tally all;
  for (long Tally::*f : kFigures) all.*f = 0;
  for (const auto& [variant, matches] :
       {std::pair<std::string, int>{"", 600}, std::pair<std::string, int>{"--hollywood", 400}}) {
    std::vector<std::string> args = {"--matches", "--history", folder.string()};
    if (!variant.empty()) args.push_back(variant);
    args.insert(args.end(), {std::to_string(matches), "11"});
    const Ran run = installtest::runProgram(selfplay, args, home.path(), 60);
    ASSERT_EQ(run.status, 0) << run.err;
    const Tally t = tallyOf(run.out);
    ASSERT_EQ(t.matches, matches) << run.out;
    EXPECT_EQ(t.playerMatches + t.computerMatches, matches) << run.out;
    for (long Tally::*f : kFigures) {
      ASSERT_GE(t.*f, 0) << run.out;
      all.*f += t.*f;
    }
  }

  const Ran summary = installtest::runProgram(std::string(QAV_BUILD_DIR) + "/bin/qav-rummy",
                                              {"--history", "1"}, home.path());
  ASSERT_EQ(summary.status, 0) << summary.err;
  EXPECT_EQ(summary.err, "");
  EXPECT_EQ(figure(summary.out, "Matches played:"), 1000) << summary.out;
  EXPECT_EQ(figure(summary.out, "Won:"), all.playerMatches) << summary.out;
  EXPECT_EQ(figure(summary.out, "Lost:"), all.computerMatches) << summary.out;

  // The lines, side by side with self-play's hands and how they ended.
  const history::HistoryRead read = history::readHistory((folder / "QAV!.HIS").string());
  ASSERT_EQ(read.error, "");
  ASSERT_EQ(read.matches.size(), 1000u);
  std::map<std::string, long> sums;
  for (const history::MatchRecord& m : read.matches) {
    sums["hollywood"] += m.hollywood;
    sums["hands"] += m.hands;
    sums["gin"] += m.player.gins + m.computer.gins;
    sums["knock"] += m.player.knocks + m.computer.knocks;
    sums["underknock"] += m.player.underknocks + m.computer.underknocks;
    sums["player hands"] += m.player.handsWon();
    sums["computer hands"] += m.computer.handsWon();
  }
  EXPECT_EQ(sums["hollywood"], 400);
  EXPECT_EQ(sums["hands"], all.hands);
  EXPECT_EQ(sums["hands"], all.gin + all.knock + all.underknock + all.noScore);
  EXPECT_EQ(sums["gin"], all.gin);
  EXPECT_EQ(sums["knock"], all.knock);
  EXPECT_EQ(sums["underknock"], all.underknock);
  EXPECT_EQ(sums["player hands"], all.playerHands);
  EXPECT_EQ(sums["computer hands"], all.computerHands);
}

}  // namespace
