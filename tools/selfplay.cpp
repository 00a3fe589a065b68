// qav-selfplay [--matches] [--hollywood] [--history DIR] N [SEED]: plays N
// hands (with --matches, N matches to their end) of the real game on the
// headless console, the player's side pressing the keys the computer's own
// analysis calls for, and prints what came of them: keys, seconds, the
// outcomes and who won them, the matches and who won them, and as its last
// line the speed in hands per second. SEED (default 0) sets the clock of the
// first deal and the player's random pick. Built-in option values, as the
// game has them before reading its file; --hollywood plays Hollywood matches.
// --history DIR: every match played to its end adds its line to DIR/QAV!.HIS,
// as the game adds it in its folder.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <string>

#include "game/flow/startup.h"
#include "history/match_record.h"
#include "tools/headless_play.h"
#include "tools/selfplay_policy.h"

namespace {

bool parseCount(const char* text, long& out) {
  char* end = nullptr;
  out = std::strtol(text, &end, 10);
  return end != text && *end == '\0' && out >= 0;
}

double percent(long part, long whole) {
  return whole > 0 ? 100.0 * static_cast<double>(part) / static_cast<double>(whole) : 0.0;
}

struct Arguments {
  long count = 0;  // hands, or matches
  long seed = 0;
  bool matches = false;
  bool hollywood = false;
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
    } else if (option == "--history" && i + 1 < argc && argv[i + 1][0] != '\0') {
      a.historyFolder = argv[++i];
    } else {
      return false;
    }
  }
  const int left = argc - i;
  return (left == 1 || left == 2) && parseCount(argv[i], a.count) &&
         (left == 1 || parseCount(argv[i + 1], a.seed));
}

}  // namespace

int main(int argc, char** argv) {
  Arguments a;
  if (!parseArguments(argc, argv, a)) {
    std::fprintf(stderr,
                 "usage: qav-selfplay [--matches] [--hollywood] [--history DIR] N [SEED]\n"
                 "  N hands (N matches with --matches), SEED a number (default 0);\n"
                 "  --history DIR adds each finished match to DIR/QAV!.HIS\n");
    return 2;
  }
  std::error_code ec;
  if (!a.historyFolder.empty() && !std::filesystem::is_directory(a.historyFolder, ec)) {
    std::fprintf(stderr, "qav-selfplay: %s is not a folder\n", a.historyFolder.c_str());
    return 2;
  }
  try {
    qav::Options options = qav::builtInOptions();
    if (a.hollywood) options.HOLLYWOOD = -1;
    selfplay::HeadlessGame game(static_cast<uint32_t>(a.seed), options);
    if (!a.historyFolder.empty())
      game.rememberMatches(
          (std::filesystem::path(a.historyFolder) / history::kHistoryFile).string());
    selfplay::AnalysisPlayer player(static_cast<uint32_t>(a.seed));
    const auto start = std::chrono::steady_clock::now();
    const selfplay::Tally& t =
        a.matches ? game.playMatches(a.count, player) : game.play(a.count, player);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const long scored = t.gin + t.knock + t.underknock;
    std::printf("hands       %ld\n", t.hands);
    std::printf("keys        %ld (%.1f a hand)\n", t.keys,
                t.hands ? static_cast<double>(t.keys) / static_cast<double>(t.hands) : 0.0);
    std::printf("seconds     %.3f\n", seconds);
    std::printf("gin         %ld (%.1f%%)\n", t.gin, percent(t.gin, t.hands));
    std::printf("knock       %ld (%.1f%%)\n", t.knock, percent(t.knock, t.hands));
    std::printf("underknock  %ld (%.1f%%)\n", t.underknock, percent(t.underknock, t.hands));
    std::printf("no score    %ld (%.1f%%)\n", t.noScore, percent(t.noScore, t.hands));
    std::printf("won         player %ld (%.1f%%, %ld points), computer %ld (%.1f%%, %ld points)\n",
                t.playerWins, percent(t.playerWins, scored), t.playerPoints, t.computerWins,
                percent(t.computerWins, scored), t.computerPoints);
    std::printf("went out    player %ld, computer %ld\n", t.playerKnocks, t.computerKnocks);
    std::printf("matches     %ld (won: player %ld, computer %ld)\n", t.matches, t.playerMatches,
                t.computerMatches);
    std::printf("%.0f hands/s\n", seconds > 0 ? static_cast<double>(t.hands) / seconds : 0.0);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "qav-selfplay: %s\n", e.what());
    return 1;
  }
  return 0;
}
