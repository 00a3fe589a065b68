// qav-selfplay [--matches] [--hollywood] [--history DIR] [--clock-deals]
// [--jobs N] COUNT [SEED]: plays COUNT hands (with --matches, COUNT matches to
// their end) of the real game on the headless console, the player's side
// pressing the keys the computer's own analysis calls for, and prints what
// came of them: where the deals came from, keys, seconds, the outcomes and
// who won them, each rate with its 95% confidence interval, the matches and
// who won them, and as its last line the speed in hands per second.
//
// Deals: by default a study's, a 64-bit seed per deal drawn from SEED
// (default 0), so a study of any length sees new deals. --clock-deals deals
// as the game does, reseeding each deal from the clock's minute and second
// (3,600 deals at most), the clock at SEED seconds for the first deal and one
// second on a deal. SEED also seeds the player's random pick.
// --jobs N: N processes each play a share (job 0 with SEED itself, the
// others with seeds mixed from it, or with clock deals their clocks started
// further on), and their counts are added up.
// Built-in option values, as the game has them before reading its file;
// --hollywood plays Hollywood matches. --history DIR: every match played to
// its end adds its line to DIR/QAV!.HIS, as the game adds it in its folder.
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <string>

#include "game/flow/startup.h"
#include "history/match_record.h"
#include "tools/headless_play.h"
#include "tools/selfplay_jobs.h"
#include "tools/selfplay_policy.h"
#include "tools/selfplay_report.h"

namespace {

constexpr long kMaxJobs = 256;

bool parseCount(const char* text, long& out) {
  char* end = nullptr;
  out = std::strtol(text, &end, 10);
  return end != text && *end == '\0' && out >= 0;
}

bool parseSeed(const char* text, uint64_t& out) {
  if (text[0] < '0' || text[0] > '9') return false;
  char* end = nullptr;
  errno = 0;
  out = std::strtoull(text, &end, 10);
  return *end == '\0' && errno == 0;
}

struct Arguments {
  long count = 0;  // hands, or matches
  uint64_t seed = 0;
  bool matches = false;
  bool hollywood = false;
  bool clockDeals = false;
  long jobs = 1;
  std::string historyFolder;  // empty: no history
};

bool parseArguments(int argc, char** argv, Arguments& a) {
  int i = 1;
  for (; i < argc && std::strncmp(argv[i], "--", 2) == 0; ++i) {
    const std::string option = argv[i];
    if (option == "--matches") {
      a.matches = true;
    } else if (option == "--hollywood") {
      a.hollywood = true;
    } else if (option == "--clock-deals") {
      a.clockDeals = true;
    } else if (option == "--jobs" && i + 1 < argc && parseCount(argv[i + 1], a.jobs) &&
               a.jobs >= 1 && a.jobs <= kMaxJobs) {
      ++i;
    } else if (option == "--history" && i + 1 < argc && argv[i + 1][0] != '\0') {
      a.historyFolder = argv[++i];
    } else {
      return false;
    }
  }
  const int left = argc - i;
  return (left == 1 || left == 2) && parseCount(argv[i], a.count) &&
         (left == 1 || parseSeed(argv[i + 1], a.seed));
}

// What job `job` plays: its share of the hands or matches, its deals.
selfplay::Tally playShare(const Arguments& a, int job) {
  const int jobs = static_cast<int>(a.jobs);
  const long share = selfplay::shareOf(a.count, job, jobs);
  qav::Options options = qav::builtInOptions();
  if (a.hollywood) options.HOLLYWOOD = -1;
  // With clock deals a job's clock starts where the jobs before it would
  // have taken it, a deal a second.
  const uint64_t seed = a.clockDeals ? a.seed : selfplay::jobSeed(a.seed, job);
  const long clockStart =
      a.clockDeals ? static_cast<long>(a.seed) + (a.count / jobs) * job : static_cast<long>(seed);
  selfplay::HeadlessGame game(static_cast<uint32_t>(clockStart), options);
  if (!a.clockDeals) game.dealFromStudy(seed);
  if (!a.historyFolder.empty())
    game.rememberMatches((std::filesystem::path(a.historyFolder) / history::kHistoryFile).string());
  selfplay::AnalysisPlayer player(static_cast<uint32_t>(a.clockDeals ? clockStart : seed));
  return a.matches ? game.playMatches(share, player) : game.play(share, player);
}

std::string dealsLine(const Arguments& a) {
  const std::string jobs = a.jobs == 1 ? "" : ", " + std::to_string(a.jobs) + " jobs";
  if (a.clockDeals)
    return "clock from " + std::to_string(a.seed) + " s (the game's rule, 3600 deals at most)" +
           jobs;
  return "study seed " + std::to_string(a.seed) + " (a 64-bit seed a deal)" + jobs;
}

}  // namespace

int main(int argc, char** argv) {
  Arguments a;
  if (!parseArguments(argc, argv, a)) {
    std::fprintf(stderr,
                 "usage: qav-selfplay [--matches] [--hollywood] [--history DIR] [--clock-deals]\n"
                 "                    [--jobs N] COUNT [SEED]\n"
                 "  COUNT hands (matches with --matches), SEED a number (default 0);\n"
                 "  --clock-deals deals from the clock as the game does (3600 deals at most);\n"
                 "  --jobs N plays in N processes (1 to %ld) and adds up their counts;\n"
                 "  --history DIR adds each finished match to DIR/QAV!.HIS\n",
                 kMaxJobs);
    return 2;
  }
  std::error_code ec;
  if (!a.historyFolder.empty() && !std::filesystem::is_directory(a.historyFolder, ec)) {
    std::fprintf(stderr, "qav-selfplay: %s is not a folder\n", a.historyFolder.c_str());
    return 2;
  }
  try {
    const auto start = std::chrono::steady_clock::now();
    const selfplay::Tally t =
        selfplay::runJobs(static_cast<int>(a.jobs), [&a](int job) { return playShare(a, job); });
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    selfplay::printReport(t, seconds, dealsLine(a));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "qav-selfplay: %s\n", e.what());
    return 1;
  }
  return 0;
}
