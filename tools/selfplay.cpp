// qav-selfplay N [SEED]: plays N hands of the real game on the headless
// console, the player's side pressing the keys the computer's own analysis
// calls for, and prints what came of them: keys, seconds, the outcomes and
// who won them, and as its last line the speed in hands per second. SEED
// (default 0) sets the clock of the first deal and the player's random pick.
// Built-in option values, as the game has them before reading its file.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "game/flow/startup.h"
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

}  // namespace

int main(int argc, char** argv) {
  long hands = 0, seed = 0;
  if (argc < 2 || argc > 3 || !parseCount(argv[1], hands) ||
      (argc == 3 && !parseCount(argv[2], seed))) {
    std::fprintf(stderr, "usage: qav-selfplay N [SEED]  (N hands, SEED a number, default 0)\n");
    return 2;
  }
  try {
    selfplay::HeadlessGame game(static_cast<uint32_t>(seed), qav::builtInOptions());
    selfplay::AnalysisPlayer player(static_cast<uint32_t>(seed));
    const auto start = std::chrono::steady_clock::now();
    const selfplay::Tally& t = game.play(hands, player);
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
    std::printf("matches     %ld\n", t.matches);
    std::printf("%.0f hands/s\n", seconds > 0 ? static_cast<double>(t.hands) / seconds : 0.0);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "qav-selfplay: %s\n", e.what());
    return 1;
  }
  return 0;
}
