// Ctrl-Z suspends a program as in every terminal program: typed at any wait
// it stops the program, the shell gets the terminal back as it was, and fg
// brings the program back with every cell drawn anew, the 24-row view and the
// key legend included. Ctrl-S and Ctrl-Q stay keys (no flow control).
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "tests/e2e/harness.h"
#include "tests/options/test_files.h"

namespace e2e {
namespace {

using namespace std::chrono_literals;

bool menuShown(const Terminal& t) {
  // The menu in 24 rows of 80 columns: 20 columns in, row 25 left out.
  return t.text(10, 27, 38) == "1. Play QAV!" && t.text(18, 30, 48) == "Enter Selection No.";
}

TEST(Suspend, CtrlZStopsTheProgramAndFgBringsItBackRedrawn) {
  qavtest::TempDir dir;
  for (const char* name : {"QAV!.OPT", "QAV!.DOC"})
    std::filesystem::copy_file(std::string(QAV_SOURCE_DIR) + "/data/" + name, dir.file(name));
  // A shell without line editing reads in the terminal's ordinary modes, so
  // what the program gave back can be seen while the shell waits.
  TerminalOptions options = TerminalOptions()
                                .withSize(24, 80)
                                .inDir(dir.path().string())
                                .withEnv("PS1", "$ ")
                                .withEnv("HISTFILE", "/dev/null");
  options.args = {"--norc", "--noprofile", "--noediting", "-i"};
  Terminal t("/bin/bash", options);
  ASSERT_TRUE(t.waitFor([&] { return t.text(t.cursorRow()).find("$ ") == 0; })) << t.dump();
  t.send(binPath("qavmenu") + "\r");
  ASSERT_TRUE(t.waitFor([&] { return menuShown(t); })) << t.dump();
  const pid_t job = firstChild(t.pid());
  ASSERT_GT(job, 0);
  const auto legendCells = [&] {
    std::string margin;
    for (int r = 1; r <= 24; ++r) margin += t.text(r, 61, 80);
    return margin.find_first_not_of(' ') != std::string::npos;
  };
  ASSERT_TRUE(legendCells()) << "the menu's legend beside the 24 rows\n" << t.dump();

  t.send("\x1a");
  ASSERT_TRUE(t.waitFor([&] { return processState(job) == 'T'; }, 2s)) << t.dump();
  ASSERT_TRUE(t.waitFor([&] { return t.dump().find("Stopped") != std::string::npos; })) << t.dump();
  EXPECT_EQ(t.notRestored(), "") << t.dump();

  t.scribble("\x1b[2J\x1b[1;1Hscribbled over");
  t.send("fg\r");
  ASSERT_TRUE(t.waitFor([&] { return menuShown(t); })) << t.dump();
  EXPECT_EQ(t.dump().find("scribbled"), std::string::npos) << t.dump();
  EXPECT_TRUE(t.altScreen());
  EXPECT_TRUE(legendCells()) << t.dump();
  // Keys work as before.
  t.send("4");
  ASSERT_TRUE(t.waitText(6, 33, "View Documentation")) << t.dump();
  t.send("J");
  ASSERT_TRUE(t.waitFor([&] { return menuShown(t); })) << t.dump();
  t.send("5");
  ASSERT_TRUE(t.waitFor([&] { return processState(job) == 0 || processState(job) == 'Z'; }))
      << t.dump();
  ASSERT_TRUE(t.waitFor([&] { return !t.altScreen(); })) << t.dump();
  t.send("exit\r");
  EXPECT_EQ(t.waitExit(), 0);
}

}  // namespace
}  // namespace e2e
