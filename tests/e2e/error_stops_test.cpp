// The error stops of the programs in a real terminal: each names what really
// failed (a link that leads nowhere, /proc missing, no file descriptor left),
// text from outside reaches the terminal only made safe (control bytes shown
// escaped), and run as root the menu neither shows nor prints a file through
// another user's link.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/e2e/harness.h"
#include "tests/menu/doc_fixture.h"
#include "tests/options/test_files.h"

namespace {

namespace fs = std::filesystem;
using e2e::contains;
using e2e::Terminal;
using e2e::TerminalOptions;

const std::string kData = std::string(QAV_SOURCE_DIR) + "/data/";

// The sanitizers' own runtime reads /proc and opens files of its own, so a
// sanitizer build cannot run without them.
#ifdef __SANITIZE_ADDRESS__  // the sanitizer build has both
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

// A folder holding copies of the data files.
struct DataFolder : menutest::Scratch {
  DataFolder() {
    for (const char* name : {"QAV!.OPT", "QAV!.DOC"}) fs::copy_file(kData + name, file(name));
  }
};

TEST(ErrorStops, AFolderNameReachesTheTerminalEscaped) {
  // A folder name may hold anything but '/' and NUL: a title change, a
  // colour, a line end, bytes that are no UTF-8.
  menutest::Scratch scratch;
  const std::string name = "\x1b]0;pwned\x07\x1b[31mred\nline\x9b\xff";
  const fs::path folder = scratch.path() / name;
  fs::create_directory(folder);
  Terminal t(e2e::binPath("qav"), TerminalOptions().inDir(folder.string()).withSize(25, 200));
  EXPECT_EQ(t.waitExit(), 1) << t.dump();
  EXPECT_TRUE(contains(t.dump(), "File not found: QAV!.OPT")) << t.dump();
  EXPECT_TRUE(
      contains(t.dump(), "from the current folder, " + scratch.path().string() +
                             "/\\x1b]0;pwned\\x07\\x1b[31mred\\x0aline\xEF\xBF\xBD\xEF\xBF\xBD."))
      << t.dump();
  // Nothing turned red.
  for (int row = 1; row <= t.rows(); ++row)
    for (int col = 1; col <= t.cols(); ++col)
      ASSERT_NE(t.cell(row, col).fg, 4) << row << ", " << col;
}

TEST(ErrorStops, ADataFileLinkThatLeadsNowhereIsNamedAsSuch) {
  // Starting qav-rummy would not help: it keeps a link of the user's.
  DataFolder dir;
  fs::remove(dir.file("QAV!.OPT"));
  fs::create_symlink("gone/options", dir.file("QAV!.OPT"));
  Terminal t(e2e::binPath("qav"), TerminalOptions().inDir(dir.path().string()).withSize(25, 200));
  EXPECT_EQ(t.waitExit(), 1) << t.dump();
  EXPECT_TRUE(contains(t.dump(), "File not found: QAV!.OPT")) << t.dump();
  EXPECT_TRUE(contains(t.dump(),
                       "QAV!.OPT is a symbolic link to gone/options, which does not "
                       "exist."))
      << t.dump();
  EXPECT_FALSE(contains(t.dump(), "Start qav-rummy")) << t.dump();
}

// Whether this process may hide /proc from a child in a mount namespace of
// its own.
bool canHideProc() {
  const pid_t pid = fork();
  if (pid == 0) {
    const bool hidden = unshare(CLONE_NEWNS) == 0 &&
                        mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                        mount("none", "/proc", "tmpfs", 0, nullptr) == 0;
    _exit(hidden ? 0 : 1);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(ErrorStops, WithoutProcTheMenuNamesWhatItCannotFind) {
  if (kSanitized) GTEST_SKIP() << "the sanitizers need /proc";
  if (!canHideProc()) GTEST_SKIP() << "needs root to hide /proc in a mount namespace";
  DataFolder dir;
  TerminalOptions options = TerminalOptions().inDir(dir.path().string()).withSize(25, 200);
  options.inChild = [] {
    if (unshare(CLONE_NEWNS) != 0 ||
        mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount("none", "/proc", "tmpfs", 0, nullptr) != 0)
      _exit(99);
  };
  Terminal t(e2e::binPath("qavmenu"), options);
  ASSERT_TRUE(t.waitFor([&] { return contains(t.dump(), "Enter Selection No."); })) << t.dump();
  t.sendText("1");
  EXPECT_EQ(t.waitExit(), 1) << t.dump();
  EXPECT_TRUE(contains(t.dump(), "Cannot find the program folder: /proc/self/exe")) << t.dump();
  EXPECT_TRUE(contains(t.dump(), "(is /proc mounted?)")) << t.dump();
}

TEST(ErrorStops, WithNoFileDescriptorLeftTheMessageSaysSo) {
  // With the limit of open files nearly reached the terminal cannot be set
  // up: that is what the message says, not that a terminal is missing.
  if (kSanitized) GTEST_SKIP() << "the sanitizers need descriptors of their own";
  bool named = false;
  for (rlim_t limit = 3; limit <= 12; ++limit) {
    SCOPED_TRACE("limit " + std::to_string(limit));
    DataFolder dir;
    TerminalOptions options = TerminalOptions().inDir(dir.path().string()).withSize(25, 200);
    options.inChild = [limit] {
      const rlimit few{limit, limit};
      setrlimit(RLIMIT_NOFILE, &few);
    };
    Terminal t(e2e::binPath("qavmenu"), options);
    ASSERT_TRUE(t.waitFor([&] { return !t.running() || contains(t.dump(), "Enter Selection"); }))
        << t.dump();
    if (t.running()) continue;  // enough to run
    EXPECT_FALSE(contains(t.dump(), "needs a terminal")) << t.dump();
    named = named || contains(t.dump(), "Too many open files");
  }
  EXPECT_TRUE(named);
}

TEST(ErrorStops, RootNeitherShowsNorPrintsAFileThroughAnotherUsersLink) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root";
  for (const char* choice : {"4", "3"}) {  // view, print
    SCOPED_TRACE(choice);
    DataFolder dir;
    const std::string secret = dir.file("secret");
    qavtest::spit(secret, "SECRET LINE\r\n");
    ::chmod(secret.c_str(), 0600);
    fs::remove(dir.file("QAV!.DOC"));
    fs::create_symlink(secret, dir.file("QAV!.DOC"));
    ASSERT_EQ(::lchown(dir.file("QAV!.DOC").c_str(), qavtest::kNobody, qavtest::kNobody), 0);
    // A print client that would keep what it is given.
    const std::string printed = dir.file("printed");
    qavtest::spit(dir.file("lp"), "#!/bin/sh\ncat > '" + printed + "'\n");
    ::chmod(dir.file("lp").c_str(), 0755);
    Terminal t(e2e::binPath("qavmenu"), TerminalOptions()
                                            .inDir(dir.path().string())
                                            .withSize(25, 200)
                                            .withEnv("PATH", dir.path().string()));
    ASSERT_TRUE(t.waitFor([&] { return contains(t.dump(), "Enter Selection No."); })) << t.dump();
    t.sendText(choice);
    if (std::string(choice) == "3") {
      t.waitFor([&] { return contains(t.dump(), "Press any other key"); });
      t.sendText("p");
    }
    EXPECT_EQ(t.waitExit(), 1) << t.dump();
    EXPECT_TRUE(contains(t.dump(),
                         "Cannot read QAV!.DOC: it is a link of nobody to a file of "
                         "root, which root does not follow"))
        << t.dump();
    EXPECT_FALSE(contains(t.dump(), "SECRET")) << t.dump();
    EXPECT_FALSE(fs::exists(printed));
  }
}

}  // namespace
