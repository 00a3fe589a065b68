// Alt+1 ... Alt+0 (Esc and a digit arriving together) act as F1 ... F10 in
// all three programs, for terminals that keep the function keys for
// themselves: where F10 goes out in the game Alt+0 does, where F10 is refused
// Alt+0 is too (never an Esc and a digit); Alt+1 opens the keys help. An Esc
// typed on its own still acts at once.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "console/types.h"
#include "tests/e2e/harness.h"
#include "tests/e2e/table_waits.h"
#include "tests/options/test_files.h"

namespace {

using console::ch;
using console::ext;
using namespace std::chrono_literals;
namespace sc = console::sc;
using e2e::contains;

// Alt with a digit as the terminal sends it.
std::string alt(char digit) {
  return std::string("\x1b") + digit;
}

// An Esc alone is taken once the escape delay (25 ms) has passed; curses'
// own default delay would hold it a whole second.
constexpr auto kAtOnce = 700ms;

class AltKeys : public testing::Test {
 protected:
  AltKeys() {
    for (const char* name : {"QAV!.OPT", "QAV!.DOC"})
      std::filesystem::copy_file(std::string(QAV_SOURCE_DIR) + "/data/" + name, dir.file(name));
  }
  e2e::Terminal start(const char* program) {
    return e2e::Terminal(e2e::binPath(program), e2e::TerminalOptions().inDir(dir.path().string()));
  }
  qavtest::TempDir dir;
};

TEST_F(AltKeys, GameTakesAltDigitWhereItTakesTheFunctionKey) {
  e2e::Terminal t = start("qav");
  ASSERT_TRUE(t.waitText(1, 14, "Play Options")) << t.dump();
  // The dialog refuses F1, and so Alt+1: a beep, and the dialog reads on.
  t.send(alt('1'));
  ASSERT_TRUE(t.waitFor([&] { return t.bells() == 1; })) << t.dump();
  t.sendKey(ch(13));
  // The first wait of the player's turn: the arrow under the pile or stock.
  const auto atPileOrStock = [&] {
    return t.text(1, 17, 20) == "QAV!" && (t.cell(11, 16).code == 24 || t.cell(11, 19).code == 24);
  };
  // Where the player deals, the computer's choice of the up-card (or a hand
  // it ends at once, with its sheets) waits for a key first.
  const auto anyKey = [&] { return contains(t.text(24), "Press any key"); };
  for (int keys = 0; keys < 20; ++keys) {
    ASSERT_TRUE(t.waitFor([&] { return atPileOrStock() || anyKey(); }, 5s)) << t.dump();
    if (atPileOrStock()) break;
    ASSERT_TRUE(e2e::press(t, ch(' '))) << t.dump();
  }
  ASSERT_TRUE(t.waitFor(atPileOrStock)) << t.dump();
  const std::string hand = t.text(17);

  t.send(alt('1'));
  ASSERT_TRUE(t.waitText(1, 15, "Use of Keys")) << t.dump();
  t.sendText("x");
  ASSERT_TRUE(t.waitFor([&] { return atPileOrStock() && t.text(17) == hand; })) << t.dump();

  // Before a card is taken F10 is refused: so is Alt+0, and nothing else
  // happens (no Esc, no digit).
  t.send(alt('0'));
  ASSERT_TRUE(t.waitFor([&] { return t.bells() == 2; })) << t.dump();
  t.pump(50ms);
  EXPECT_TRUE(atPileOrStock()) << t.dump();
  EXPECT_EQ(t.text(17), hand);

  t.sendText("+");
  ASSERT_TRUE(t.waitFor([&] { return t.text(17) != hand || t.text(12, 17, 18) != "  "; }))
      << t.dump();
  t.pump(50ms);
  t.send(alt('0'));
  EXPECT_TRUE(t.waitFor([&] {
    return contains(t.text(22) + t.text(23) + t.text(24),
                    "Is your hand played the way you want it?");
  })) << "Alt+0 goes out as F10 does\n"
      << t.dump();
}

TEST_F(AltKeys, MenuRefusesAltDigitAsItRefusesTheFunctionKeysAndEscGoesBackAtOnce) {
  e2e::Terminal t = start("qavmenu");
  ASSERT_TRUE(t.waitText(10, 7, "1. Play QAV!")) << t.dump();
  // Not an Esc and a "1" that would start the game: a refused F1.
  t.send(alt('1'));
  ASSERT_TRUE(t.waitFor([&] { return t.bells() == 1; })) << t.dump();
  t.pump(50ms);
  EXPECT_TRUE(t.waitText(10, 7, "1. Play QAV!")) << t.dump();

  t.sendText("4");
  ASSERT_TRUE(t.waitText(6, 13, "View Documentation")) << t.dump();
  t.sendText("c");
  ASSERT_TRUE(t.waitText(1, 1, "RULES OF THE GAME")) << t.dump();
  // In the pager Esc goes back; Alt+1 is no Esc but a refused F1.
  t.send(alt('1'));
  ASSERT_TRUE(t.waitFor([&] { return t.bells() == 2; })) << t.dump();
  t.pump(50ms);
  EXPECT_TRUE(t.waitText(1, 1, "RULES OF THE GAME")) << t.dump();
  t.sendKey(ch(console::kEsc));
  EXPECT_TRUE(t.waitText(6, 13, "View Documentation", kAtOnce)) << t.dump();
}

TEST_F(AltKeys, OptionsProgramShowsItsNotesOnAlt1AndLeavesOnEscAtOnce) {
  e2e::Terminal t = start("qavopt");
  ASSERT_TRUE(t.waitText(1, 13, "Options Program")) << t.dump();
  t.sendText("x");
  ASSERT_TRUE(t.waitText(1, 13, "Color Options")) << t.dump();
  t.send(alt('1'));
  ASSERT_TRUE(t.waitText(1, 13, "Options Program")) << "Alt+1 shows the notes as F1 does\n"
                                                    << t.dump();
  t.sendText("x");
  ASSERT_TRUE(t.waitText(1, 13, "Color Options")) << t.dump();
  t.sendKey(ext(sc::kRight));  // a change for the file to take
  ASSERT_TRUE(t.waitText(4, 25, "Green     ")) << t.dump();

  // In the name's line editor F1 is refused: Alt+1 neither ends the editing
  // (as an Esc would) nor types a 1.
  // Each key waits for what the one before it did: keys typed ahead are dropped.
  t.sendKey(ext(sc::kPgDn));
  ASSERT_TRUE(t.waitText(1, 10, "Print Scoring Options")) << t.dump();
  t.sendKey(ext(sc::kPgDn));
  ASSERT_TRUE(t.waitText(1, 14, "Play Options")) << t.dump();
  t.sendKey(ext(sc::kDown));
  ASSERT_TRUE(t.waitFor([&] { return t.cell(5, 39).code == 27; })) << t.dump();
  t.sendKey(ext(sc::kDown));
  ASSERT_TRUE(t.waitFor([&] { return t.cursorVisible() && t.cursorRow() == 9; })) << t.dump();
  const std::string name = t.text(9, 25, 31);
  const int bells = t.bells();
  t.send(alt('1'));
  ASSERT_TRUE(t.waitFor([&] { return t.bells() == bells + 1; })) << t.dump();
  t.pump(50ms);
  EXPECT_EQ(t.text(9, 25, 31), name);
  EXPECT_TRUE(t.cursorVisible()) << "still editing";
  t.sendKey(ch(13));
  ASSERT_TRUE(t.waitFor([&] { return !t.cursorVisible(); })) << t.dump();

  const std::string before = qavtest::slurp(dir.optionsFile());
  t.sendKey(ch(console::kEsc));
  EXPECT_TRUE(t.waitFor([&] { return qavtest::slurp(dir.optionsFile()) != before; }, kAtOnce))
      << "Esc alone leaves and writes the options at once";
}

}  // namespace
