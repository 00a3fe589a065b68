// The window's size as the programs take it: the system's, never LINES and
// COLUMNS from the environment; a huge window neither crashes a program nor
// makes it grow (it draws as if the window were 1,000 x 1,000); and where 24
// rows leave no row to spare, the size notice says how to leave.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <string>

#include "tests/e2e/console_check.h"
#include "tests/e2e/harness.h"

namespace e2e {
namespace {

using namespace std::chrono_literals;

// The programs' peak memory must stay below this; a sanitizer build adds its
// own shadow memory to whatever the program uses, which is then measured
// from the program's peak before the window grew.
constexpr long kPeakBoundKiB = 16 * 1024;
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

TEST(WindowSize, HugeWindowsNeitherCrashNorGrowTheProgram) {
  Terminal t(consoleCheck());
  waitConsoleCheckReady(t);
  const long before = t.peakMemoryKiB();
  const long bound = kSanitized ? before + kPeakBoundKiB : kPeakBoundKiB;
  int keys = 0;
  for (const int side : {32767, 3000, 65535}) {
    SCOPED_TRACE(std::to_string(side) + " x " + std::to_string(side));
    // The emulator stays 40 x 25; the program is told the huge size.
    t.resizeWindowOnly(side, side);
    t.pump(300ms);
    t.send("a");
    t.pump(300ms);
    ASSERT_TRUE(t.running()) << "exit status " << t.waitExit(0ms);
    t.resizeWindowOnly(25, 40);
    ++keys;
    const std::string keyLine = "Key " + std::string(keys < 10 ? "  " : " ") + std::to_string(keys);
    ASSERT_TRUE(t.waitFor([&] {
      return t.cell(25, 40).code == '!' && t.text(22, 1, 7) == keyLine;
    })) << t.dump();
    EXPECT_LT(t.peakMemoryKiB(), bound);
  }
  std::printf("peak memory after 32767, 3000 and 65535 square windows: %ld KiB\n",
              t.peakMemoryKiB());
  // Wide but short, tall but narrow.
  for (const auto& [rows, cols] : {std::pair{24, 32767}, std::pair{32767, 39}}) {
    t.resizeWindowOnly(rows, cols);
    t.pump(200ms);
    ASSERT_TRUE(t.running());
  }
  t.resizeWindowOnly(25, 40);
  ASSERT_TRUE(t.waitFor([&] { return t.cell(25, 40).code == '!'; })) << t.dump();
  EXPECT_LT(t.peakMemoryKiB(), bound);
}

TEST(WindowSize, AProgramStartedInAHugeWindowStaysSmall) {
  TerminalOptions options;
  options.windowRows = 3000;
  options.windowCols = 3000;
  Terminal t(consoleCheck(), options);
  t.pump(500ms);
  ASSERT_TRUE(t.running());
  const long peak = t.peakMemoryKiB();
  std::printf("peak memory started at 3000 x 3000: %ld KiB\n", peak);
  // Unbounded, this window would cost the program about 1 GiB.
  EXPECT_LT(peak, kSanitized ? 16 * kPeakBoundKiB : kPeakBoundKiB);
  t.resizeWindowOnly(25, 40);
  waitConsoleCheckReady(t);
}

// LINES=24 COLUMNS=80 exported in a window of 50 x 100: the window's own size
// counts, so the screen stands centred and whole.
TEST(WindowSize, LinesAndColumnsInTheEnvironmentDoNotCount) {
  Terminal t(consoleCheck(),
             TerminalOptions().withSize(50, 100).withEnv("LINES", "24").withEnv("COLUMNS", "80"));
  ASSERT_TRUE(t.waitFor([&] { return consoleCheckReadyAt(t, 12, 30); })) << t.dump();
  t.send("a");
  EXPECT_TRUE(t.waitText(12 + 22, 31, "Key   1: chr  97")) << t.dump();
}

// The console check's pattern fills every row once a key is shown: at 24
// rows the notice comes, names Ctrl-C, and Ctrl-C leaves.
TEST(WindowSize, NoticeWhereNoRowCanGoSaysCtrlCLeaves) {
  Terminal t(consoleCheck(), TerminalOptions().withSize(24, 40));
  // Row 22 (the key line) is blank before the first key: it is left out.
  ASSERT_TRUE(t.waitFor([&] { return t.text(22, 1, 10) == "Press keys"; })) << t.dump();
  EXPECT_EQ(t.text(21, 1, 8), "\xC8\xCD\xCD\xCD\xCD\xCD\xCD\xBC");
  t.send("a");
  ASSERT_TRUE(t.waitFor([&] { return t.dump().find("Ctrl-C leaves.") != std::string::npos; }))
      << t.dump();
  EXPECT_NE(t.dump().find("40 x 25 characters:"), std::string::npos) << t.dump();
  t.send("\x03");
  EXPECT_EQ(t.waitExit(), 128 + SIGINT);
  EXPECT_EQ(t.notRestored(), "");
}

}  // namespace
}  // namespace e2e
