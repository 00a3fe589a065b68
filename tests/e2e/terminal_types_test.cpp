// Which terminals the programs take and how they draw on them: the old DEC
// types, whose descriptions carry padding, draw clean screens; a terminal
// that cannot place the cursor, an unknown type, and a standard input or
// output that is not a terminal are refused with the missing-terminal message
// before anything is drawn.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/e2e/console_check.h"
#include "tests/e2e/harness.h"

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

}  // namespace
}  // namespace e2e
