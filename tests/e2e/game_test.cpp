// qav on a real terminal, as a new user meets it: the Play Options dialog, a
// few turns against the computer, the help screen, the pile and stock
// viewers, the computer's hand turned up, a new hand, and F8 back to the menu.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "console/types.h"
#include "tests/e2e/harness.h"
#include "tests/options/test_files.h"

namespace {

using console::ch;
using console::ext;
using namespace std::chrono_literals;
namespace sc = console::sc;
using e2e::contains;

// Table colour 1, card backs and faces 3.
constexpr int kTable = 1, kFace = 3;

// The game's own waits that a scripted player answers.
enum class Wait { kNone, kPileOrStock, kAnyKey };

Wait waiting(const e2e::Terminal& t) {
  if (contains(t.text(24), "Press any key")) return Wait::kAnyKey;
  if (t.text(1, 17, 20) == "QAV!" && (t.cell(11, 16).code == 24 || t.cell(11, 19).code == 24))
    return Wait::kPileOrStock;
  return Wait::kNone;
}

bool tableShown(const e2e::Terminal& t) {
  return t.text(1, 17, 20) == "QAV!" && t.text(9, 1, 4) == "Play";
}

// Waits for a state of the screen, then for the rest of the same update.
bool settle(e2e::Terminal& t, const std::function<bool()>& shown,
            std::chrono::milliseconds timeout = 5s) {
  if (!t.waitFor(shown, timeout)) return false;
  t.pump(30ms);
  return shown();
}

class QavE2E : public ::testing::Test {
 protected:
  QavE2E() {
    for (const char* name : {"QAV!.OPT", "QAV!.DOC"})
      std::filesystem::copy_file(std::string(QAV_SOURCE_DIR) + "/data/" + name, dir.file(name));
  }

  e2e::Terminal start() {
    e2e::TerminalOptions options;
    options.cwd = dir.path().string();
    return e2e::Terminal(e2e::binPath("qav"), options);
  }

  // Plays turns with a simple policy: decline the up-card, otherwise draw
  // from the stock and throw that card away. A hand the computer ends is
  // abandoned with F7.
  void playTurns(e2e::Terminal& t, int turns) {
    for (int played = 0; played < turns;) {
      if (!settle(
              t, [&] { return waiting(t) != Wait::kNone; }, 2s)) {
        newHand(t);
        continue;
      }
      if (waiting(t) == Wait::kAnyKey) {
        t.sendText(" ");
        ASSERT_TRUE(t.waitFor([&] { return !contains(t.text(24), "Press any key"); })) << t.dump();
        continue;
      }
      if (contains(t.text(23) + t.text(24), "Y=Yes   N=No")) {
        t.sendText("N");
        ASSERT_TRUE(t.waitFor([&] { return !contains(t.text(23) + t.text(24), "Y=Yes"); }))
            << t.dump();
        continue;
      }
      t.sendText("+");
      ASSERT_TRUE(settle(t, [&] { return t.cell(12, 17).bg == kFace; })) << t.dump();
      EXPECT_NE(t.text(12, 17, 18), "  ") << "the taken card shows apart";
      t.sendKey(ext(sc::kDel));
      ASSERT_TRUE(t.waitFor([&] { return t.cell(12, 17).bg == kTable; })) << t.dump();
      ++played;
    }
  }

  void newHand(e2e::Terminal& t) {
    t.sendKey(ext(sc::f(7)));
    ASSERT_TRUE(t.waitText(1, 14, "New Hand")) << t.dump();
    EXPECT_TRUE(t.waitText(10, 2, "Are you sure you want a new deal?")) << t.dump();
    t.sendText("y");
    ASSERT_TRUE(settle(t, [&] { return tableShown(t); })) << t.dump();
  }

  // Back at a wait of the table where the function keys are served; a hand
  // the computer has ended is abandoned with F7.
  void toPlayersWait(e2e::Terminal& t) {
    for (int i = 0; i < 10; ++i) {
      if (!settle(
              t, [&] { return waiting(t) != Wait::kNone; }, 1s)) {
        newHand(t);
      } else if (waiting(t) == Wait::kAnyKey) {
        t.sendText(" ");
        t.waitFor([&] { return !contains(t.text(24), "Press any key"); });
      } else {
        return;
      }
    }
    FAIL() << "no wait of the player's turn\n" << t.dump();
  }

  // A function-key screen shown, then any key back to the same table.
  void functionScreen(e2e::Terminal& t, int key, int row, int col, std::string_view title) {
    t.pump(30ms);
    const std::string hand = t.text(17);
    t.sendKey(ext(sc::f(key)));
    ASSERT_TRUE(t.waitText(row, col, title)) << t.dump();
    t.sendText("x");
    EXPECT_TRUE(t.waitFor([&] { return tableShown(t) && t.text(17) == hand; }))
        << "the same table comes back\n"
        << t.dump();
  }

  qavtest::TempDir dir;
};

TEST_F(QavE2E, AMatchFromTheOptionsDialogBackToTheMenu) {
  e2e::Terminal t = start();
  ASSERT_TRUE(t.waitText(1, 14, "Play Options")) << t.dump();
  EXPECT_TRUE(t.waitText(3, 4, "Do you want to play Hollywood?"));
  t.sendKey(ext(sc::f(1)));  // refused in the dialog
  ASSERT_TRUE(t.waitFor([&] { return t.bells() == 1; })) << "F1 beeps in the dialog";
  t.sendKey(ch(13));
  ASSERT_TRUE(settle(t, [&] { return waiting(t) != Wait::kNone; })) << t.dump();
  EXPECT_EQ(t.text(3, 3, 10), "Computer");
  EXPECT_EQ(t.text(20, 3, 8), "Player");
  EXPECT_EQ(t.cell(8, 19).bg, kFace) << "the stock shows a back";

  playTurns(t, 4);
  toPlayersWait(t);

  functionScreen(t, 1, 1, 15, "Use of Keys");
  functionScreen(t, 5, 1, 10, "Cards in the Pile");
  functionScreen(t, 6, 1, 10, "Cards in the Stock");

  // F9 turns the computer's cards up and down again, on the table itself.
  ASSERT_EQ(t.text(4, 5, 6), "  ");
  t.sendKey(ext(sc::f(9)));
  ASSERT_TRUE(t.waitFor([&] { return t.text(4, 5, 6) != "  "; })) << t.dump();
  t.sendKey(ext(sc::f(9)));
  ASSERT_TRUE(t.waitFor([&] { return t.text(4, 5, 6) == "  "; })) << t.dump();

  newHand(t);
  toPlayersWait(t);

  t.sendKey(ext(sc::f(8)));
  ASSERT_TRUE(t.waitText(1, 15, "Exit to DOS")) << t.dump();
  EXPECT_TRUE(t.waitText(10, 1, "Are you sure you want to exit to DOS?")) << t.dump();
  t.sendText("y");
  ASSERT_TRUE(t.waitText(8, 10, "Menu")) << t.dump();
  EXPECT_TRUE(t.waitText(10, 7, "1. Play QAV!")) << t.dump();
}

}  // namespace
