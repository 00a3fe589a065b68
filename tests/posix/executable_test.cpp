// The running program's folder: the real folder of its file, and a clear
// error where the system cannot say (no /proc).
#include "posix/executable.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "tests/common/in_child.h"

namespace {

TEST(ExecutableDir, IsTheRealFolderOfTheProgramFile) {
  int error = -1;
  EXPECT_EQ(posix::executableDir(&error), std::filesystem::canonical(QAV_BIN_DIR).string());
  EXPECT_EQ(error, 0);
}

TEST(ExecutableDir, WithoutProcItIsEmptyAndSaysWhy) {
  // /proc hidden under an empty file system in a mount namespace of a child.
  const std::string out =
      qavtest::inChild([] {},
                       [] {
                         if (::unshare(CLONE_NEWNS) != 0 ||
                             ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                             ::mount("none", "/proc", "tmpfs", 0, nullptr) != 0)
                           return std::string("skip");
                         int error = 0;
                         const std::string dir = posix::executableDir(&error);
                         return "\"" + dir + "\" " + std::to_string(error);
                       });
  if (out == "skip") GTEST_SKIP() << "needs root to hide /proc in a mount namespace";
  EXPECT_EQ(out, "\"\" " + std::to_string(ENOENT));
}

}  // namespace
