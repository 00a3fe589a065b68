// Job control: a program stopped from the shell gives the terminal back while
// it is stopped, and when it goes on it sets the terminal up again and draws
// every cell anew, whatever was written on the terminal meanwhile. A stop
// request while the program is leaving never touches what is being torn down.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <string>

#include "tests/e2e/console_check.h"
#include "tests/e2e/harness.h"

namespace e2e {
namespace {

using namespace std::chrono_literals;

const std::string kProgram = consoleCheck();
// Something another program might have left on the screen.
const std::string kScribble = "\x1b[2J\x1b[1;1Hscribbled over\x1b[25;40HX";

TEST(JobControl, StopRequestRedrawsEveryCellWhenTheProgramGoesOn) {
  // The harness's program is alone in its session, so the stop itself is
  // dropped by the system: what remains is leaving and coming back.
  Terminal t(kProgram);
  waitConsoleCheckReady(t);
  t.scribble(kScribble);
  t.signal(SIGTSTP);
  waitConsoleCheckReady(t);
  EXPECT_EQ(t.dump().find("scribbled"), std::string::npos) << t.dump();
  EXPECT_TRUE(t.altScreen());
  // Keys still arrive.
  t.send("a");
  EXPECT_TRUE(t.waitText(22, 1, "Key   1: chr  97")) << t.dump();
}

TEST(JobControl, StoppedAndContinuedFromOutsideRedrawsEveryCell) {
  Terminal t(kProgram);
  waitConsoleCheckReady(t);
  t.signal(SIGSTOP);
  ASSERT_TRUE(t.waitFor([&] { return processState(t.pid()) == 'T'; }, 2s));
  t.scribble(kScribble);
  t.signal(SIGCONT);
  waitConsoleCheckReady(t);
  EXPECT_EQ(t.dump().find("scribbled"), std::string::npos) << t.dump();
}

// The real thing: an interactive shell with job control runs the program as
// a job, which is stopped and brought back with fg.
TEST(JobControl, StoppedUnderAShellAndBroughtBackWithFg) {
  TerminalOptions options = TerminalOptions().withEnv("PS1", "$ ").withEnv("HISTFILE", "/dev/null");
  options.args = {"--norc", "--noprofile", "-i"};
  Terminal t("/bin/bash", options);
  ASSERT_TRUE(t.waitFor([&] { return t.text(t.cursorRow()).find("$ ") == 0; })) << t.dump();
  t.send(kProgram + "\r");
  waitConsoleCheckReady(t);
  const pid_t job = firstChild(t.pid());
  ASSERT_GT(job, 0);

  kill(job, SIGTSTP);
  ASSERT_TRUE(t.waitFor([&] { return processState(job) == 'T'; }, 2s));
  // While stopped, the shell has the terminal as it was.
  EXPECT_TRUE(t.waitFor([&] { return t.dump().find("Stopped") != std::string::npos; })) << t.dump();
  EXPECT_FALSE(t.altScreen());
  EXPECT_TRUE(t.cursorVisible());

  t.send("fg\r");
  waitConsoleCheckReady(t);
  EXPECT_TRUE(t.altScreen());
  t.send("a");
  EXPECT_TRUE(t.waitText(22, 1, "Key   1: chr  97")) << t.dump();
  t.send("\x1b");
  t.pump(80ms);
  t.send("\x1b");
  ASSERT_TRUE(t.waitFor([&] { return !t.altScreen(); })) << t.dump();
  t.send("exit\r");
  EXPECT_EQ(t.waitExit(), 0);
}

// Stop requests arriving while the program tears its screen down, just after
// it gave the terminal back: it leaves normally every time.
TEST(JobControl, StopRequestsWhileLeavingNeverCrash) {
  for (int run = 0; run < 15; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    Terminal t(kProgram);
    waitConsoleCheckReady(t);
    t.send("\x1b");
    t.pump(80ms);
    t.send("\x1b");
    for (int waited = 0; waited < 3000 && t.altScreen(); ++waited) t.pump(1ms);
    for (int sent = 0; sent < 30; ++sent) t.signal(SIGTSTP);
    ASSERT_EQ(t.waitExit(), 0) << t.dump();
    EXPECT_TRUE(t.echoOn());
  }
}

}  // namespace
}  // namespace e2e
