// Soak by the mouse: hands of the real game played by random clicks alone
// (regions of each wait's click map, legend lines, cells on nothing). Every
// click gives keys the wait takes, so no click is ever refused with a beep;
// after every key every card is in exactly one place, and hands go on to
// their ends and score sheets. QAV_SOAK_HANDS sets the hands (a tenth of
// it: default 100), QAV_SOAK_SEED the seed (default 1).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "console/headless/headless.h"
#include "game/state/invariants.h"
#include "tests/soak/mouse_player.h"
#include "tools/headless_play.h"

namespace {

long envNumber(const char* name, long fallback) {
  const char* v = std::getenv(name);
  return v != nullptr && *v != '\0' ? std::strtol(v, nullptr, 10) : fallback;
}

TEST(MouseSoak, RandomClicksGiveOnlyKeysTheWaitsTakeAndKeepTheCardsWhole) {
  // A tenth of the key soak's hands: each wait of the game costs what the
  // key soak's does, and a hand takes many more clicks than keys.
  const long hands = envNumber("QAV_SOAK_HANDS", 1000) / 10;
  const auto seed = static_cast<uint32_t>(envNumber("QAV_SOAK_SEED", 1));
  selfplay::HeadlessGame game(seed * 31337u, qav::builtInOptions());
  soak::MousePlayer player(seed, game.backend());
  long sheets = 0;
  auto check = [&](const qav::Game& g) {
    const std::string faults = qav::checkCardsInPlay(g);
    if (!faults.empty()) throw std::runtime_error(faults);
    for (const auto& s : game.backend().sounds)
      if (s == console::HeadlessBackend::Sound{800, 4})
        throw std::runtime_error("a beep: a click gave a key the wait refused");
    if (g.con.text(g.con.visualPage(), 1).find("Game Score") != std::string::npos) ++sheets;
  };
  try {
    game.play(hands, player, check, 20000);
  } catch (const std::exception& e) {
    FAIL() << "seed " << seed << ", hand " << game.tally().hands + 1 << ", after click "
           << player.clicks() << ": " << e.what() << "\n"
           << console::dumpPage(game.game().con.model(), game.game().con.visualPage());
  }
  const selfplay::Tally& t = game.tally();
  std::printf(
      "[ soak     ] mouse: %ld hands (%ld gin, %ld knock, %ld underknock, %ld no score, "
      "%ld abandoned), %ld clicks, %ld leaves\n",
      t.hands, t.gin, t.knock, t.underknock, t.noScore, t.abandoned, player.clicks(), t.leaves);
  EXPECT_GE(t.hands, hands);
  EXPECT_GT(t.gin + t.knock + t.underknock, 0) << "hands were scored";
  EXPECT_GT(sheets, 0) << "score sheets were shown";
}

}  // namespace
