// The programs in a window of 80 x 24, as most terminal emulators open: they
// ask for 25 rows once; where the terminal does not grant it, the page shows in
// 24 rows with one blank row left out, readable and playable; where it does,
// they play at 25 rows and the window gets its 24 rows back at the end.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "console/types.h"
#include "tests/e2e/harness.h"
#include "tests/options/test_files.h"

namespace {

using console::ch;
using console::ext;
using e2e::contains;
using e2e::Terminal;
using e2e::TerminalOptions;
using namespace std::chrono_literals;
namespace sc = console::sc;
using Request = Terminal::SizeRequest;

// The page stands 20 columns in on a terminal 80 wide.
constexpr int kLeft = 20;

// A page row's text (columns from..to of the page) on terminal row `row`.
std::string pageText(const Terminal& t, int row, int from = 1, int to = 40) {
  return t.text(row, kLeft + from, kLeft + to);
}

bool waitPageText(Terminal& t, int row, int col, std::string_view text,
                  std::chrono::milliseconds timeout = 5s) {
  return t.waitText(row, kLeft + col, text, timeout);
}

bool noticeShown(const Terminal& t) {
  return contains(t.dump(), "Ctrl-C leaves");
}

class SmallWindow : public testing::Test {
 protected:
  SmallWindow() {
    for (const char* name : {"QAV!.OPT", "QAV!.DOC"})
      std::filesystem::copy_file(std::string(QAV_SOURCE_DIR) + "/data/" + name, dir.file(name));
  }
  TerminalOptions options() const {
    return TerminalOptions().withSize(24, 80).inDir(dir.path().string());
  }
  qavtest::TempDir dir;
};

TEST_F(SmallWindow, TheMenuAndTheViewerIn24Rows) {
  Terminal t(e2e::binPath("qavmenu"), options());
  // The menu's last row is blank: rows 1 to 24 stand where they belong.
  ASSERT_TRUE(waitPageText(t, 10, 7, "1. Play QAV!")) << t.dump();
  EXPECT_TRUE(waitPageText(t, 18, 10, "Enter Selection No.")) << t.dump();
  EXPECT_EQ(t.sizeRequests(), (std::vector<Request>{{25, 80}}));
  EXPECT_FALSE(noticeShown(t));

  t.sendText("4");
  ASSERT_TRUE(waitPageText(t, 6, 13, "View Documentation")) << t.dump();
  t.sendText("B");
  // A page of text: its key bar on row 25 moves up into the blank row 24.
  ASSERT_TRUE(waitPageText(t, 24, 2, " Available Keys:   PgUp   PgDn   ESC ")) << t.dump();
  const std::string first = pageText(t, 1);
  t.sendKey(ext(sc::kPgDn));
  ASSERT_TRUE(t.waitFor([&] { return pageText(t, 1) != first; })) << t.dump();
  EXPECT_EQ(pageText(t, 24, 2, 17), " Available Keys:");
  t.sendKey(ch(27));
  ASSERT_TRUE(waitPageText(t, 6, 13, "View Documentation")) << t.dump();
  t.sendText("J");
  ASSERT_TRUE(waitPageText(t, 10, 7, "1. Play QAV!")) << t.dump();
  t.sendText("5");
  EXPECT_EQ(t.waitExit(), 0);
  EXPECT_EQ(t.notRestored(), "");
  // Not granted: nothing to give back.
  EXPECT_EQ(t.sizeRequests(), (std::vector<Request>{{25, 80}}));
}

TEST_F(SmallWindow, TheOptionsProgramIn24Rows) {
  const std::string start = "1,3,3,15,15,15\r\n100,25,10,25,100,100\r\n0,0,\"Player \"\r\n\x1a";
  qavtest::spit(dir.optionsFile(), start);
  Terminal t(e2e::binPath("qavopt"), options());
  // The notes' last row holds text: the blank row 24 goes instead.
  ASSERT_TRUE(waitPageText(t, 1, 13, "Options Program")) << t.dump();
  EXPECT_TRUE(waitPageText(t, 24, 5, "Press any key to continue...")) << t.dump();
  t.sendText("x");
  ASSERT_TRUE(waitPageText(t, 1, 13, "Color Options")) << t.dump();
  EXPECT_TRUE(waitPageText(t, 24, 4, "Press F1 to review the help notes")) << t.dump();
  t.sendKey(ext(sc::kRight));
  ASSERT_TRUE(waitPageText(t, 4, 25, "Green     ")) << t.dump();
  t.sendKey(ext(sc::kPgDn));
  ASSERT_TRUE(waitPageText(t, 1, 10, "Print Scoring Options")) << t.dump();
  t.sendKey(ext(sc::kLeft));
  ASSERT_TRUE(waitPageText(t, 4, 34, "  90")) << t.dump();
  t.sendKey(ext(sc::kPgDn));
  ASSERT_TRUE(waitPageText(t, 1, 14, "Play Options")) << t.dump();
  // Each key waits for what the one before it did: keys typed ahead are dropped.
  t.sendKey(ext(sc::kDown));
  ASSERT_TRUE(t.waitFor([&] { return t.cell(5, kLeft + 39).code == 27; })) << t.dump();
  t.sendKey(ext(sc::kDown));
  // The line editor's cursor where the name stands.
  ASSERT_TRUE(t.waitFor([&] {
    return t.cursorVisible() && t.cursorRow() == 9 && t.cursorCol() == kLeft + 25;
  })) << t.dump();
  t.sendText("Ann");
  ASSERT_TRUE(waitPageText(t, 9, 25, "Annyer ")) << t.dump();
  t.sendKey(ch(13));
  EXPECT_FALSE(noticeShown(t));
  t.sendKey(ch(27));
  const std::string expected = "2,3,3,15,15,15\r\n90,25,10,25,100,100\r\n0,0,\"Annyer \"\r\n\x1a";
  EXPECT_TRUE(t.waitFor([&] { return qavtest::slurp(dir.optionsFile()) == expected; }))
      << qavtest::slurp(dir.optionsFile());
  // On to the menu, which does not ask again.
  ASSERT_TRUE(waitPageText(t, 10, 7, "1. Play QAV!")) << t.dump();
  EXPECT_EQ(t.sizeRequests(), (std::vector<Request>{{25, 80}}));
}

// The game's waits a scripted player answers.
enum class Wait { kNone, kAnyKey, kYesNo, kPileOrStock, kAnotherGame };

Wait waiting(const Terminal& t) {
  if (contains(pageText(t, 24), "Press any key")) return Wait::kAnyKey;
  if (contains(pageText(t, 10), "another game")) return Wait::kAnotherGame;
  if (contains(pageText(t, 23) + pageText(t, 24), "Y=Yes   N=No")) return Wait::kYesNo;
  if (pageText(t, 1, 17, 20) == "QAV!" &&
      (t.cell(11, kLeft + 16).code == 24 || t.cell(11, kLeft + 19).code == 24))
    return Wait::kPileOrStock;
  return Wait::kNone;
}

// A whole hand: the player declines the up-card, then draws from the stock
// and throws that card away, until the computer goes out or the stock runs
// down; the settlement, the score sheet and the next deal follow.
TEST_F(SmallWindow, AWholeHandOfTheGameIn24Rows) {
  Terminal t(e2e::binPath("qav"), options());
  ASSERT_TRUE(waitPageText(t, 1, 14, "Play Options")) << t.dump();
  t.sendKey(ch(13));
  bool handOver = false;
  bool flashChecked = false;
  const auto deadline = std::chrono::steady_clock::now() + 90s;
  for (;;) {
    ASSERT_LT(std::chrono::steady_clock::now(), deadline) << t.dump();
    ASSERT_TRUE(t.waitFor([&] { return waiting(t) != Wait::kNone; }, 10s)) << t.dump();
    t.pump(30ms);
    ASSERT_FALSE(noticeShown(t)) << t.dump();
    const std::string screen = t.dump();
    if (contains(screen, "Game Score") || contains(screen, "no score") ||
        contains(screen, "KNOCK for") || contains(screen, "GIN !!!"))
      handOver = true;
    const Wait w = waiting(t);
    if (w == Wait::kAnotherGame || (handOver && w == Wait::kPileOrStock)) break;
    if (w == Wait::kAnyKey) {
      t.sendText(" ");
      ASSERT_TRUE(t.waitFor([&] { return waiting(t) != Wait::kAnyKey || t.dump() != screen; }))
          << t.dump();
    } else if (w == Wait::kYesNo) {
      // Yes to the marking the game proposes; no to every card offered.
      t.sendText(contains(screen, "played the way") ? "Y" : "N");
      ASSERT_TRUE(t.waitFor([&] { return t.dump() != screen; })) << t.dump();
    } else {
      t.sendText("+");
      ASSERT_TRUE(t.waitFor([&] { return t.cell(12, kLeft + 17).bg == 3; })) << t.dump();
      if (!flashChecked) {
        // The taken card's suit blinks as at 25 rows.
        EXPECT_TRUE(t.flashes(14, kLeft + 18)) << t.dump();
        flashChecked = true;
      }
      t.sendKey(ext(sc::kDel));
      ASSERT_TRUE(t.waitFor([&] { return t.cell(12, kLeft + 17).bg == 1; })) << t.dump();
    }
  }
  EXPECT_TRUE(handOver);
  EXPECT_TRUE(flashChecked);
}

// A terminal that grants the request: the programs play at 25 rows, hand the
// larger window on to each other without asking again, and give the 24 rows
// back when the last one ends.
TEST_F(SmallWindow, AGrantedRequestPlaysAt25RowsAndGivesTheSizeBack) {
  Terminal t(e2e::binPath("qavmenu"), options().grantingSizeRequests());
  ASSERT_TRUE(t.waitFor([&] { return t.rows() == 25; })) << t.dump();
  // Centred in 25 rows: the last page row on the last terminal row.
  ASSERT_TRUE(waitPageText(t, 18, 10, "Enter Selection No.")) << t.dump();
  t.sendText("2");
  ASSERT_TRUE(waitPageText(t, 25, 5, "Press any key to continue...")) << t.dump();
  t.sendText("x");
  ASSERT_TRUE(waitPageText(t, 1, 13, "Color Options")) << t.dump();
  t.sendKey(ch(27));
  ASSERT_TRUE(waitPageText(t, 10, 7, "1. Play QAV!")) << t.dump();
  EXPECT_EQ(t.sizeRequests(), (std::vector<Request>{{25, 80}}));
  t.sendText("5");
  EXPECT_EQ(t.waitExit(), 0);
  EXPECT_EQ(t.sizeRequests(), (std::vector<Request>{{25, 80}, {24, 80}}));
  EXPECT_EQ(t.rows(), 24);
  EXPECT_EQ(t.notRestored(), "");
}

// A signal that ends the program gives the window its size back too.
TEST_F(SmallWindow, AFatalSignalGivesTheSizeBack) {
  Terminal t(e2e::binPath("qavmenu"), options().grantingSizeRequests());
  ASSERT_TRUE(t.waitFor([&] { return t.rows() == 25; })) << t.dump();
  ASSERT_TRUE(waitPageText(t, 10, 7, "1. Play QAV!")) << t.dump();
  t.signal(SIGTERM);
  EXPECT_EQ(t.waitExit(), 128 + SIGTERM);
  EXPECT_EQ(t.sizeRequests(), (std::vector<Request>{{25, 80}, {24, 80}}));
  EXPECT_EQ(t.notRestored(), "");
}

// A size in the environment that no program of this chain recorded (set by
// hand, or left by another window's chain) is neither given back nor stops
// the request for 25 rows.
TEST_F(SmallWindow, AnOldSizeFromOutsideTheChainIsIgnored) {
  for (const char* value : {"1x1", "20x30", "24x80:1.1", "24x80"}) {
    SCOPED_TRACE(value);
    Terminal t(e2e::binPath("qavmenu"),
               options().grantingSizeRequests().withEnv("QAV_OLD_WINDOW", value));
    ASSERT_TRUE(t.waitFor([&] { return t.rows() == 25; })) << t.dump();
    ASSERT_TRUE(waitPageText(t, 10, 7, "1. Play QAV!")) << t.dump();
    t.sendText("5");
    EXPECT_EQ(t.waitExit(), 0);
    EXPECT_EQ(t.sizeRequests(), (std::vector<Request>{{25, 80}, {24, 80}}));
    EXPECT_EQ(t.rows(), 24);
  }
}

// Enough room already: no request; and a window the user made larger since
// is left as it is.
TEST_F(SmallWindow, NoRequestWithRoomAndNoGiveBackOfAWindowResizedSince) {
  {
    Terminal t(e2e::binPath("qavmenu"), options().withSize(25, 80).grantingSizeRequests());
    ASSERT_TRUE(waitPageText(t, 10, 7, "1. Play QAV!")) << t.dump();
    t.sendText("5");
    EXPECT_EQ(t.waitExit(), 0);
    EXPECT_TRUE(t.sizeRequests().empty());
  }
  Terminal t(e2e::binPath("qavmenu"), options().grantingSizeRequests());
  ASSERT_TRUE(t.waitFor([&] { return t.rows() == 25; })) << t.dump();
  ASSERT_TRUE(waitPageText(t, 10, 7, "1. Play QAV!")) << t.dump();
  t.resize(30, 80);
  ASSERT_TRUE(t.waitText(12, kLeft + 7, "1. Play QAV!")) << t.dump();
  t.sendText("5");
  EXPECT_EQ(t.waitExit(), 0);
  EXPECT_EQ(t.sizeRequests(), (std::vector<Request>{{25, 80}}));
}

}  // namespace
