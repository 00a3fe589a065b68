// When the keyboard goes away in the middle of a run, the program gives the
// terminal back and ends as a hang-up ends it, instead of reading nothing for
// ever: a hang-up whose SIGHUP the program never sees, and a standard input
// that ends while the screen stays.
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <string>

#include "tests/e2e/console_check.h"
#include "tests/e2e/harness.h"

namespace e2e {
namespace {

const std::string kProgram = consoleCheck();

// The program runs under a session leader that ignores SIGHUP, as under a
// wrapper: a hang-up signals only the session leader, so the program itself
// never gets SIGHUP and learns of the hang-up from its input alone.
TEST(InputEnd, AHangUpThatDoesNotReachTheProgramStillEndsIt) {
  TerminalOptions options;
  options.inChild = [] {
    const pid_t program = fork();
    if (program == 0) return;  // goes on to start the program
    std::signal(SIGHUP, SIG_IGN);
    int status = 0;
    while (waitpid(program, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFSIGNALED(status)) {
      std::signal(WTERMSIG(status), SIG_DFL);
      raise(WTERMSIG(status));
    }
    _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 255);
  };
  Terminal t(kProgram, options);
  waitConsoleCheckReady(t);
  t.hangUp();
  EXPECT_EQ(t.waitExit(), 128 + SIGHUP);
}

TEST(InputEnd, StandardInputEndingRestoresTheTerminalAndEndsTheProgram) {
  // The keys come from a second pseudo-terminal; the screen stays on the
  // harness's one, so what the program leaves there can be read.
  int keysMaster = -1;
  int keysSlave = -1;
  ASSERT_EQ(openpty(&keysMaster, &keysSlave, nullptr, nullptr, nullptr), 0);
  TerminalOptions options;
  options.inChild = [keysMaster, keysSlave] {
    dup2(keysSlave, STDIN_FILENO);
    close(keysSlave);
    close(keysMaster);
  };
  Terminal t(kProgram, options);
  close(keysSlave);
  waitConsoleCheckReady(t);
  close(keysMaster);
  EXPECT_EQ(t.waitExit(), 128 + SIGHUP) << t.dump();
  EXPECT_EQ(t.notRestored(), "") << t.dump();
}

}  // namespace
}  // namespace e2e
