// Between two programs of the chain the terminal is in the shell's modes,
// where Ctrl-S stops its output. A Ctrl-S typed then must not hold up the
// next program: it turns flow control off before it writes anything, and the
// system starts the output again.
#include <errno.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "tests/e2e/console_check.h"
#include "tests/e2e/harness.h"

namespace e2e {
namespace {

TEST(FlowControl, OutputStoppedByCtrlSBeforeTheStartDoesNotHoldTheProgram) {
  TerminalOptions options;
  // The program starts only once the Ctrl-S below has stopped the output: a
  // write that cannot go out says so.
  options.inChild = [] {
    const int flags = fcntl(STDOUT_FILENO, F_GETFL);
    fcntl(STDOUT_FILENO, F_SETFL, flags | O_NONBLOCK);
    for (int tries = 0; tries < 2000; ++tries) {
      if (write(STDOUT_FILENO, "", 1) < 0 && errno == EAGAIN) break;
      usleep(1000);
    }
    fcntl(STDOUT_FILENO, F_SETFL, flags);
  };
  Terminal t(consoleCheck(), options);
  t.send("\x13");
  EXPECT_TRUE(t.waitFor([&] { return consoleCheckReady(t); })) << t.dump();
  // Ctrl-S is an ordinary key from then on.
  t.send("\x13");
  EXPECT_TRUE(t.waitText(22, 1, "Key   1: chr  19")) << t.dump();
}

}  // namespace
}  // namespace e2e
