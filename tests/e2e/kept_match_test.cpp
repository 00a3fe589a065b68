// The match kept in QAV!.SAV on a real terminal: a match played to its middle
// survives the terminal closing, and the next start resumes it (Y) with the
// score sheets as they were and the same dealer, or starts afresh (N); the
// file stays through SIGTERM and Ctrl-C, and F8 leaves none; a second window
// on the same folder leaves the first one's match alone.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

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
using e2e::playUntilScored;
using e2e::press;
using e2e::settle;
using e2e::Wait;
using e2e::waiting;

class KeptMatchE2E : public ::testing::Test {
 protected:
  KeptMatchE2E() {
    std::filesystem::copy_file(std::string(QAV_SOURCE_DIR) + "/data/QAV!.DOC",
                               dir.file("QAV!.DOC"));
    // Hollywood to 500: one scored hand leaves the match in its middle.
    qavtest::spit(dir.file("QAV!.OPT"),
                  "1,3,3,15,15,15\r\n500,25,10,25,100,100\r\n0,-1,\"Tess\"\r\n\x1a");
  }

  e2e::Terminal start(const std::string& program = "qav") {
    e2e::TerminalOptions options;
    options.cwd = dir.path().string();
    return e2e::Terminal(e2e::binPath(program), options);
  }

  std::string save() const { return dir.file("QAV!.SAV"); }
  bool saved() const { return std::filesystem::exists(save()); }

  // The Play Options dialog taken as it is, to the first hand on the table.
  void newMatch(e2e::Terminal& t) {
    ASSERT_TRUE(t.waitText(1, 14, "Play Options")) << t.dump();
    t.sendKey(ch(13));
    ASSERT_TRUE(settle(t)) << t.dump();
  }

  // On to a wait where the function keys are served (a press-any-key wait
  // serves none).
  void toServedWait(e2e::Terminal& t) {
    for (int keys = 0; keys < 5 && waiting(t) == Wait::kAnyKey; ++keys)
      ASSERT_TRUE(press(t, ch(' '))) << t.dump();
    ASSERT_TRUE(waiting(t) == Wait::kQuestion || waiting(t) == Wait::kPileOrStock) << t.dump();
  }

  // The page a function key opens (rows 1..23), then a key back.
  std::string sheet(e2e::Terminal& t, int key, std::string_view title) {
    t.sendKey(ext(sc::f(key)));
    if (!t.waitFor([&] { return contains(t.text(1), std::string(title)); })) return t.dump();
    t.pump(30ms);
    std::string page;
    for (int r = 1; r <= 23; ++r) page += t.text(r) + '\n';
    press(t, ch(' '));
    return page;
  }

  qavtest::TempDir dir;
};

TEST_F(KeptMatchE2E, AHangUpInTheMiddleOfAMatchResumesWithEveryScoreAndTheDealer) {
  std::string scores, boxes, kept;
  char dealer = 0;
  {
    e2e::Terminal t = start();
    newMatch(t);
    playUntilScored(t);
    ASSERT_FALSE(HasFatalFailure());
    toServedWait(t);
    ASSERT_FALSE(HasFatalFailure());
    scores = sheet(t, 4, "Game Score");
    boxes = sheet(t, 3, "Box Scores");
    ASSERT_TRUE(contains(scores, "Tess")) << scores;
    kept = qavtest::slurp(save());
    ASSERT_FALSE(contains(kept, "\nhands 0\n")) << "hands were played\n" << kept;
    const size_t at = kept.find("\ndealer ");
    ASSERT_NE(at, std::string::npos) << kept;
    dealer = kept[at + 8];
    t.hangUp();
    EXPECT_GE(t.waitExit(), 0);
  }
  ASSERT_EQ(qavtest::slurp(save()), kept) << "the hang-up leaves the kept match as it was";

  e2e::Terminal t = start();
  ASSERT_TRUE(t.waitText(10, 4, "Your last match was not finished.")) << t.dump();
  EXPECT_EQ(t.text(11, 4, 35), "Would you like to go on with it?");
  EXPECT_EQ(t.text(12, 15, 26), "Y=Yes   N=No");
  EXPECT_EQ(t.cell(8, 2).code, 201);
  EXPECT_EQ(t.cell(14, 39).code, 188);
  t.sendText("y");
  ASSERT_TRUE(settle(t)) << t.dump();
  EXPECT_EQ(t.text(20, 3, 6), "Tess");
  // The same dealer: the computer offers its up-card first when it dealt.
  const std::string note = t.text(22);
  EXPECT_TRUE(note.rfind(dealer == 'C' ? "I dealt" : "You dealt", 0) == 0)
      << "dealer " << dealer << "\n"
      << t.dump();
  toServedWait(t);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(sheet(t, 4, "Game Score"), scores);
  EXPECT_EQ(sheet(t, 3, "Box Scores"), boxes);
  EXPECT_TRUE(saved());

  // F8 confirmed: the player leaves on purpose, and nothing is kept.
  t.sendKey(ext(sc::f(8)));
  ASSERT_TRUE(t.waitText(10, 1, "Are you sure you want to exit to DOS?")) << t.dump();
  t.sendText("y");
  ASSERT_TRUE(t.waitText(18, 10, "Enter Selection No.")) << t.dump();
  EXPECT_FALSE(saved());
  t.sendText("5");
  EXPECT_EQ(t.waitExit(), 0);
}

TEST_F(KeptMatchE2E, NStartsAfreshWithoutTheKeptMatch) {
  {
    e2e::Terminal t = start();
    newMatch(t);
    ASSERT_TRUE(saved()) << "kept from the first hand on";
    t.hangUp();
    t.waitExit();
  }
  e2e::Terminal t = start();
  ASSERT_TRUE(t.waitText(10, 4, "Your last match was not finished.")) << t.dump();
  t.sendText("n");
  ASSERT_TRUE(t.waitText(1, 14, "Play Options")) << t.dump();
  EXPECT_FALSE(saved());
  EXPECT_EQ(t.text(9, 25, 28), "Tess");
}

TEST_F(KeptMatchE2E, SigtermAndCtrlCLeaveTheKeptMatch) {
  struct Case {
    const char* name;
    std::function<void(e2e::Terminal&)> end;
    int status;
  };
  const Case cases[] = {
      {"SIGTERM", [](e2e::Terminal& t) { t.signal(SIGTERM); }, 128 + SIGTERM},
      {"Ctrl-C", [](e2e::Terminal& t) { t.send("\x03"); }, 128 + SIGINT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(save());
    e2e::Terminal t = start();
    newMatch(t);
    ASSERT_TRUE(saved());
    const std::string kept = qavtest::slurp(save());
    c.end(t);
    EXPECT_EQ(t.waitExit(), c.status);
    EXPECT_EQ(qavtest::slurp(save()), kept);
    EXPECT_EQ(t.notRestored(), "") << t.dump();
  }
}

// Two windows on one folder: the second game neither offers the first one's
// match nor writes or removes it, and once the first window is closed its
// match is there to resume.
TEST_F(KeptMatchE2E, ASecondWindowOnTheFolderLeavesTheFirstMatchAlone) {
  e2e::Terminal first = start();
  newMatch(first);
  playUntilScored(first);
  ASSERT_FALSE(HasFatalFailure());
  const std::string kept = qavtest::slurp(save());
  ASSERT_FALSE(contains(kept, "\nhands 0\n")) << kept;
  {
    e2e::Terminal second = start();
    ASSERT_TRUE(second.waitText(10, 4, "A match is kept by another window.")) << second.dump();
    second.sendText(" ");
    newMatch(second);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(qavtest::slurp(save()), kept) << "the second game's hand kept nothing";
    // F8 leaves on purpose, which removes nothing of the first match.
    toServedWait(second);
    ASSERT_FALSE(HasFatalFailure());
    second.sendKey(ext(sc::f(8)));
    ASSERT_TRUE(second.waitText(10, 1, "Are you sure you want to exit to DOS?")) << second.dump();
    second.sendText("y");
    ASSERT_TRUE(second.waitText(18, 10, "Enter Selection No.")) << second.dump();
    EXPECT_EQ(qavtest::slurp(save()), kept);
    second.sendText("5");
    EXPECT_EQ(second.waitExit(), 0);
  }
  first.hangUp();
  EXPECT_GE(first.waitExit(), 0);
  ASSERT_EQ(qavtest::slurp(save()), kept);
  e2e::Terminal again = start();
  EXPECT_TRUE(again.waitText(10, 4, "Your last match was not finished.")) << again.dump();
}

}  // namespace
