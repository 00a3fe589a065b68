// The three programs as one package on a real terminal: the menu starts the
// options program, whose changes reach the game through QAV!.OPT; a hand is
// played until someone goes out, through settlement and the Game Score sheet;
// F8 leads back to the menu and 5 ends it. Also the error stops of a missing
// QAV!.OPT or QAV!.DOC, a terminal made smaller and larger again in the
// middle of a hand, and SIGTERM in the middle of a hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <utility>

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
using e2e::press;
using e2e::sheetNumber;
using e2e::steadyText;
using e2e::Wait;
using e2e::waiting;

class Chain : public ::testing::Test {
 protected:
  Chain() {
    for (const char* name : {"QAV!.OPT", "QAV!.DOC"})
      std::filesystem::copy_file(std::string(QAV_SOURCE_DIR) + "/data/" + name, dir.file(name));
  }

  e2e::Terminal start(const std::string& program) {
    e2e::TerminalOptions options;
    options.cwd = dir.path().string();
    return e2e::Terminal(e2e::binPath(program), options);
  }

  // A hand played until it is scored (see e2e::playUntilScored); the game 1
  // scores of its Game Score sheet, player then computer.
  std::pair<int, int> playUntilScored(e2e::Terminal& t, int gamePoints) {
    std::pair<int, int> scores{-1, -1};
    e2e::playUntilScored(t, [&] {
      scores = {sheetNumber(t, 6, 15, 4), sheetNumber(t, 7, 15, 4)};
      // Game 1 ends at the stored number of points, with its results.
      EXPECT_EQ(t.text(10, 5, 10) == "Points", std::max(scores.first, scores.second) >= gamePoints)
          << t.dump();
    });
    return scores;
  }

  // The game from its Play Options dialog to the player's first wait at the
  // pile and stock (the up-card offered, or the stock to draw from).
  void toPlayersTurn(e2e::Terminal& t) {
    ASSERT_TRUE(t.waitText(1, 14, "Play Options")) << t.dump();
    t.sendKey(ch(13));
    for (int keys = 0; keys < 10; ++keys) {
      ASSERT_TRUE(t.waitFor([&] { return waiting(t) != Wait::kNone; })) << t.dump();
      t.pump(30ms);
      if (waiting(t) == Wait::kPileOrStock || waiting(t) == Wait::kQuestion) return;
      ASSERT_TRUE(press(t, ch(' '))) << t.dump();
    }
    FAIL() << "the player's turn never came\n" << t.dump();
  }

  qavtest::TempDir dir;
};

TEST_F(Chain, MenuOptionsMenuGameMenuAndOut) {
  e2e::Terminal t = start("qavmenu");
  ASSERT_TRUE(t.waitText(18, 10, "Enter Selection No.")) << t.dump();

  // The options program: the table colour, the points of a game, Hollywood
  // and the name; Esc writes the file and starts the menu again.
  t.sendText("2");
  ASSERT_TRUE(t.waitText(1, 13, "Options Program")) << t.dump();
  t.sendText(" ");
  ASSERT_TRUE(t.waitText(1, 13, "Color Options")) << t.dump();
  // The options program takes one key at a time (keys typed ahead are
  // dropped), so each key waits for what it does.
  t.sendKey(ext(sc::kRight));
  ASSERT_TRUE(t.waitText(4, 25, "Green     ")) << t.dump();
  t.sendKey(ext(sc::kPgDn));
  ASSERT_TRUE(t.waitText(1, 10, "Print Scoring Options")) << t.dump();
  for (int points = 90; points >= 10; points -= 10) {
    t.sendKey(ext(sc::kLeft));
    ASSERT_TRUE(t.waitText(4, 34, "  " + std::to_string(points))) << t.dump();
  }
  t.sendKey(ext(sc::kPgDn));
  ASSERT_TRUE(t.waitText(1, 14, "Play Options")) << t.dump();
  t.sendKey(ext(sc::kRight));
  ASSERT_TRUE(t.waitText(3, 35, "Yes")) << t.dump();
  t.sendKey(ext(sc::kDown));
  ASSERT_TRUE(t.waitFor([&] { return t.cell(5, 39).code == 27; })) << t.dump();
  t.sendKey(ext(sc::kDown));  // on to the name, which is edited at once
  ASSERT_TRUE(t.waitFor([&] { return t.cursorVisible() && t.cursorRow() == 9; })) << t.dump();
  for (int i = 0; i < 7; ++i) t.sendKey(ext(sc::kDel));
  t.sendText("Zed");
  t.sendKey(ch(13));
  ASSERT_TRUE(t.waitFor([&] { return t.text(9, 25, 31) == "Zed    " && !t.cursorVisible(); }))
      << t.dump();
  t.sendKey(ch(27));
  ASSERT_TRUE(t.waitText(18, 10, "Enter Selection No.")) << t.dump();
  EXPECT_EQ(qavtest::slurp(dir.file("QAV!.OPT")),
            std::string("2,3,3,15,15,15\r\n10,25,10,25,100,100\r\n0,-1,\"Zed\"\r\n\x1a"));

  // The game reads them: the dialog, the table's colour, the player's name.
  t.sendText("1");
  ASSERT_TRUE(t.waitText(1, 14, "Play Options")) << t.dump();
  EXPECT_TRUE(t.waitText(3, 35, "Yes")) << "Hollywood as stored\n" << t.dump();
  EXPECT_EQ(t.text(5, 35, 37), "No ") << "Oklahoma as stored";
  EXPECT_EQ(t.text(9, 25, 27), "Zed");
  t.sendKey(ch(13));
  ASSERT_TRUE(t.waitFor([&] { return waiting(t) != Wait::kNone; })) << t.dump();
  t.pump(30ms);
  EXPECT_EQ(t.cell(2, 1).bg, 2) << "the table in the stored colour";
  EXPECT_EQ(t.text(20, 3, 5), "Zed");

  const auto [player, computer] = playUntilScored(t, 10);
  ASSERT_FALSE(HasFailure());
  EXPECT_NE(player, computer) << "one side won the hand";

  t.sendKey(ext(sc::f(8)));
  ASSERT_TRUE(t.waitText(10, 1, "Are you sure you want to exit to DOS?")) << t.dump();
  t.sendText("y");
  ASSERT_TRUE(t.waitText(18, 10, "Enter Selection No.")) << t.dump();
  t.sendText("5");
  EXPECT_EQ(t.waitExit(), 0);
  EXPECT_EQ(t.notRestored(), "") << t.dump();
}

// A missing file stops the program that needs it, wherever the menu leads.
TEST_F(Chain, MissingFilesStopWithAMessageAndARestoredTerminal) {
  struct Case {
    const char* file;
    char choice;
  };
  for (const Case c : {Case{"QAV!.OPT", '1'}, Case{"QAV!.OPT", '2'}, Case{"QAV!.DOC", '3'},
                       Case{"QAV!.DOC", '4'}}) {
    SCOPED_TRACE(std::string(c.file) + " missing, menu choice " + c.choice);
    const std::string path = dir.file(c.file);
    const std::string kept = qavtest::slurp(path);
    std::filesystem::remove(path);
    {
      e2e::Terminal t = start("qavmenu");
      ASSERT_TRUE(t.waitText(18, 10, "Enter Selection No.")) << t.dump();
      t.sendText(std::string(1, c.choice));
      EXPECT_EQ(t.waitExit(), 1);
      EXPECT_TRUE(contains(t.dump(), "File not found")) << t.dump();
      EXPECT_EQ(t.notRestored(), "") << t.dump();
    }
    qavtest::spit(path, kept);
  }
}

TEST_F(Chain, ATerminalMadeSmallerAndLargerAgainKeepsTheHand) {
  e2e::Terminal t = start("qav");
  toPlayersTurn(t);
  ASSERT_FALSE(HasFatalFailure());
  const Wait turn = waiting(t);
  const std::string table = steadyText(t);
  const std::string hand = t.text(17);

  t.resize(20, 30);
  ASSERT_TRUE(t.waitFor([&] { return contains(t.dump(), "This screen needs"); })) << t.dump();
  t.sendText("+");  // not taken while nobody can see the table
  t.pump(50ms);
  t.resize(25, 40);
  ASSERT_TRUE(t.waitFor([&] { return steadyText(t) == table && waiting(t) == turn; })) << t.dump();
  EXPECT_EQ(t.text(17), hand);

  // The hand goes on from where it was.
  ASSERT_TRUE(press(t, ch('+'))) << t.dump();
  EXPECT_EQ(waiting(t), Wait::kNone) << "a card taken, the control on the insertion arrows";
  EXPECT_TRUE(press(t, ext(sc::kDel))) << t.dump();
}

TEST_F(Chain, SigtermInTheMiddleOfAHandRestoresTheTerminal) {
  e2e::Terminal t = start("qav");
  toPlayersTurn(t);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(press(t, ch('+'))) << t.dump();
  t.signal(SIGTERM);
  EXPECT_EQ(t.waitExit(), 128 + SIGTERM);
  EXPECT_EQ(t.notRestored(), "") << t.dump();
  EXPECT_EQ(qavtest::slurp(dir.file("QAV!.OPT")),
            qavtest::slurp(std::string(QAV_SOURCE_DIR) + "/data/QAV!.OPT"))
      << "the options file untouched";
}

}  // namespace
