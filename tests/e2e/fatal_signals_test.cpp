// Signals that end a program give the terminal back first, whichever they
// are; the program still ends by the signal, as it would have without a
// terminal to restore. SIGXFSZ is ignored, so a save over the file-size limit
// is an ordinary write error: the error stop says "File too large", the old
// options file stays and no temporary file is left.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>

#include "tests/e2e/console_check.h"
#include "tests/e2e/harness.h"
#include "tests/options/test_files.h"

namespace e2e {
namespace {

using namespace std::chrono_literals;

const std::string kProgram = consoleCheck();

void noCoreFiles() {
  const rlimit none{0, 0};
  setrlimit(RLIMIT_CORE, &none);
}

TEST(FatalSignals, EveryOneRestoresTheTerminalAndEndsTheProgramBySignal) {
  for (int sig : {SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM,   SIGVTALRM, SIGPROF,      SIGXCPU,
                  SIGABRT, SIGSEGV, SIGBUS,  SIGFPE,    SIGILL,    SIGPIPE,      SIGIO,
                  SIGPWR,  SIGSYS,  SIGTRAP, SIGSTKFLT, SIGRTMIN,  SIGRTMIN + 7, SIGRTMAX}) {
    SCOPED_TRACE(strsignal(sig));
    TerminalOptions options;
    options.inChild = noCoreFiles;
    Terminal t(kProgram, options);
    waitConsoleCheckReady(t);
    ASSERT_TRUE(t.altScreen());
    t.signal(sig);
    EXPECT_EQ(t.waitExit(), 128 + sig) << t.dump();
    EXPECT_EQ(t.notRestored(), "") << t.dump();
    EXPECT_EQ(t.cell(t.cursorRow(), t.cursorCol()).bg, 0);
  }
}

TEST(FatalSignals, FileSizeSignalIsIgnored) {
  Terminal t(kProgram);
  waitConsoleCheckReady(t);
  t.signal(SIGXFSZ);
  t.send("a");
  EXPECT_TRUE(t.waitText(22, 1, "Key   1: chr  97")) << t.dump();
  EXPECT_TRUE(t.running());
}

TEST(FatalSignals, SaveOverTheFileSizeLimitIsAWriteError) {
  const std::string kOld = "1,3,3,15,15,15\r\n100,25,10,25,100,100\r\n0,0,\"Player \"\r\n\x1a";
  qavtest::TempDir dir;
  qavtest::spit(dir.optionsFile(), kOld);
  TerminalOptions options;
  options.cwd = dir.path().string();
  // Smaller than any options file.
  options.inChild = [] {
    const rlimit small{16, 16};
    setrlimit(RLIMIT_FSIZE, &small);
  };
  Terminal t(binPath("qavopt"), options);
  ASSERT_TRUE(t.waitText(1, 13, "Options Program")) << t.dump();
  t.send("x");
  ASSERT_TRUE(t.waitText(1, 13, "Color Options")) << t.dump();
  t.sendKey(console::ext(console::sc::kRight));  // a change to save
  ASSERT_TRUE(t.waitText(4, 25, "Green     ")) << t.dump();
  t.send("\x1b");
  EXPECT_EQ(t.waitExit(), 1) << t.dump();
  EXPECT_NE(t.dump().find("File too large"), std::string::npos) << t.dump();
  EXPECT_FALSE(t.altScreen());
  EXPECT_TRUE(t.echoOn());
  EXPECT_EQ(qavtest::slurp(dir.optionsFile()), kOld);
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    ++files;
    EXPECT_EQ(entry.path().filename(), "QAV!.OPT");
  }
  EXPECT_EQ(files, 1);
}

}  // namespace
}  // namespace e2e
