// Which terminals the programs take and how they draw on them: the old DEC
// types, whose descriptions carry padding, draw clean screens; a terminal
// that cannot place the cursor, an unknown type, and a standard input or
// output that is not a terminal are refused with the missing-terminal message
// before anything is drawn. Terminals of other kinds: one without an
// alternate screen is left cleared, in its own colours; on one without
// colours the cards stand out from the table; where the locale is not UTF-8
// the line-drawing set and ASCII draw the screens, and no byte above 127 is
// sent.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/console_check.h"
#include "tests/e2e/harness.h"
#include "tests/options/test_files.h"

namespace e2e {
namespace {

using namespace std::chrono_literals;

const std::string kProgram = consoleCheck();

// Every row of the check's pattern starts in column 1 and the last cell of
// the screen is written: text sent between the cells would push them aside.
TEST(TerminalTypes, PaddedDescriptionsDrawCleanScreens) {
  for (const char* term : {"vt100", "vt102", "vt220"}) {
    SCOPED_TRACE(term);
    Terminal t(kProgram, TerminalOptions().withTerm(term));
    waitConsoleCheckReady(t);
    EXPECT_EQ(t.text(1, 1, 13), "Console check");
    EXPECT_EQ(t.text(2, 1, 9), "bg0 0 1 2");
    EXPECT_EQ(t.text(10, 1, 6), "Blink:");
    EXPECT_EQ(t.text(25, 1, 8), "^E error");
    EXPECT_EQ(t.dump().find("$<"), std::string::npos) << t.dump();
  }
}

struct RefusalCase {
  const char* name;
  const char* term;
  std::function<void()> inChild;
};

TEST(TerminalTypes, NoUsableTerminalIsRefusedWithTheMissingTerminalMessage) {
  const std::string outFile = testing::TempDir() + "refusal-out-" + std::to_string(getpid());
  const std::vector<RefusalCase> cases = {
      {"no cursor addressing", "dumb", nullptr},
      {"unknown type", "no-such-terminal", nullptr},
      {"input not a terminal", "xterm-256color",
       [] {
         const int fd = open("/dev/null", O_RDONLY);
         dup2(fd, STDIN_FILENO);
       }},
      {"output not a terminal", "xterm-256color",
       [outFile] {
         const int fd = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
         dup2(fd, STDOUT_FILENO);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TerminalOptions options = TerminalOptions().withTerm(c.term);
    options.inChild = c.inChild;
    Terminal t(kProgram, options);
    EXPECT_EQ(t.waitExit(), 1) << t.dump();
    // The message goes to standard error, still the terminal here.
    EXPECT_NE(t.dump().find("This program needs a terminal"), std::string::npos) << t.dump();
    EXPECT_FALSE(t.altScreen());
    EXPECT_TRUE(t.echoOn());
    EXPECT_TRUE(t.canonicalOn());
  }
  unlink(outFile.c_str());
}

// A run folder with the delivered data files.
struct RunDir {
  qavtest::TempDir dir;
  RunDir() {
    for (const char* name : {"QAV!.OPT", "QAV!.DOC"})
      std::filesystem::copy_file(std::string(QAV_SOURCE_DIR) + "/data/" + name, dir.file(name));
  }
  // Each start finds the folder as a new player's: the game a test ended
  // before keeps its match in QAV!.SAV, which the next start would offer.
  TerminalOptions options(const char* term) const {
    std::filesystem::remove(dir.file("QAV!.SAV"));
    return TerminalOptions().withTerm(term).inDir(dir.path().string());
  }
};

bool atMainMenu(Terminal& t) {
  return t.waitText(10, 7, "1. Play QAV!") && t.waitText(18, 10, "Enter Selection No.");
}

// The game's table at the player's first wait, the arrow under the pile or
// the stock (the dialog before it refuses F1 with a beep, which shows it
// reads keys). Where the player deals and the computer takes the up-card,
// its message waits for a key first.
bool atTable(Terminal& t) {
  if (!t.waitText(1, 14, "Play Options")) return false;
  t.sendKey(console::ext(console::sc::f(1)));
  if (!t.waitFor([&] { return t.bells() == 1; })) return false;
  t.sendKey(console::ch(13));
  const auto arrow = [&] {
    return t.text(1, 17, 20) == "QAV!" && t.text(9, 1, 4) == "Play" &&
           (t.cell(11, 16).code == 24 || t.cell(11, 19).code == 24 ||
            t.cell(11, 16).glyph == U'^' || t.cell(11, 19).glyph == U'^');
  };
  const auto anyKey = [&] { return t.text(24).find("Press any key") != std::string::npos; };
  for (int keys = 0; keys < 3; ++keys) {
    if (!t.waitFor([&] { return arrow() || anyKey(); })) return false;
    if (arrow()) return true;
    t.sendKey(console::ch(' '));
    if (!t.waitFor([&] { return !anyKey(); })) return false;
  }
  return t.waitFor(arrow);
}

TEST(TerminalTypes, WithoutAnAlternateScreenTheLastPageIsClearedAtTheEnd) {
  RunDir run;
  for (const char* term : {"vt220", "linux", "vt100", "xterm-256color"}) {
    SCOPED_TRACE(term);
    const bool alternate = std::string(term) == "xterm-256color";
    Terminal t(binPath("qavmenu"), run.options(term));
    // What the shell showed before the program started.
    t.scribble("$ qavmenu\r\n");
    ASSERT_TRUE(atMainMenu(t)) << t.dump();
    t.sendText("5");
    ASSERT_EQ(t.waitExit(), 0);
    if (alternate) {
      // The shell's own screen comes back as it was.
      EXPECT_EQ(t.text(1, 1, 9), "$ qavmenu") << t.dump();
      continue;
    }
    for (int r = 1; r <= t.rows(); ++r) {
      for (int c = 1; c <= t.cols(); ++c) {
        const ScreenCell cell = t.cell(r, c);
        ASSERT_TRUE(cell.glyph == U' ' && cell.fg == 7 && cell.bg == 0)
            << "row " << r << " col " << c << " is not a blank in the terminal's colours\n"
            << t.dump();
      }
    }
    // The shell's prompt comes at the top of the cleared screen.
    EXPECT_EQ(t.cursorRow(), 1);
    EXPECT_EQ(t.cursorCol(), 1);
    EXPECT_EQ(t.notRestored(), "");
  }
}

TEST(TerminalTypes, WithoutColoursTheCardsStandOutFromTheTable) {
  RunDir run;
  for (const char* term : {"xterm-mono", "vt100"}) {
    SCOPED_TRACE(term);
    Terminal t(binPath("qav"), run.options(term));
    ASSERT_TRUE(atTable(t)) << t.dump();
    t.pump(std::chrono::milliseconds(50));
    // The table colour, and cells of the stock, a face-down card of the
    // computer and the blank middle row of the player's first card.
    const int table = t.cell(7, 19).bg;
    EXPECT_EQ(t.cell(3, 1).bg, table);
    EXPECT_EQ(t.cell(18, 4).bg, table);
    for (const auto& [row, col] :
         std::vector<std::pair<int, int>>{{8, 19}, {10, 20}, {4, 5}, {6, 6}, {18, 5}, {18, 6}})
      EXPECT_NE(t.cell(row, col).bg, table) << "row " << row << " col " << col << "\n" << t.dump();
    // The table's text stays readable: in the other tone than its ground.
    EXPECT_NE(t.cell(1, 17).fg, table);
  }
}

// The bytes 0x80 and above that a UTF-8 screen needs never reach a terminal
// that does not take UTF-8: frames come from its line-drawing set, suits are
// letters, arrows ASCII where the set has none.
TEST(TerminalTypes, WithoutUtf8TheLineDrawingSetAndAsciiDrawTheScreens) {
  RunDir run;
  for (const char* term : {"xterm", "vt220"}) {
    SCOPED_TRACE(term);
    {
      Terminal t(binPath("qavmenu"), run.options(term).withEnv("LC_ALL", "C"));
      ASSERT_TRUE(atMainMenu(t)) << t.dump();
      EXPECT_EQ(t.cell(4, 4).glyph, U'\u250c') << t.dump();
      EXPECT_EQ(t.cell(4, 5).glyph, U'\u2500');
      EXPECT_EQ(t.cell(4, 37).glyph, U'\u2510');
      EXPECT_EQ(t.cell(10, 4).glyph, U'\u2502');
      EXPECT_EQ(t.cell(16, 4).glyph, U'\u2514');
      EXPECT_EQ(t.cell(16, 37).glyph, U'\u2518');
      t.sendText("5");
      EXPECT_EQ(t.waitExit(), 0);
      EXPECT_EQ(t.highBytes(), 0);
    }
    {
      Terminal t(binPath("qav"), run.options(term).withEnv("LC_ALL", "C"));
      ASSERT_TRUE(atTable(t)) << t.dump();
      t.pump(std::chrono::milliseconds(50));
      for (int slot = 1; slot <= 10; ++slot) {
        const char32_t suit = t.cell(19, 3 * slot + 3).glyph;
        EXPECT_TRUE(suit == U'H' || suit == U'D' || suit == U'C' || suit == U'S')
            << "card " << slot << "\n"
            << t.dump();
      }
      EXPECT_TRUE(t.cell(11, 16).glyph == U'^' || t.cell(11, 19).glyph == U'^') << t.dump();
      EXPECT_EQ(t.highBytes(), 0);
    }
  }
  // A terminal without the set keeps UTF-8, which the manual asks for.
  Terminal t(binPath("qavmenu"), run.options("xterm-r5").withEnv("LC_ALL", "C"));
  ASSERT_TRUE(atMainMenu(t)) << t.dump();
  EXPECT_EQ(t.cell(4, 4).code, 201);
}

}  // namespace
}  // namespace e2e
