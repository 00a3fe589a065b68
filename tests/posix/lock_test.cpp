// A bounded wait for a lock: it takes a lock that is let go in time, and
// gives up with EWOULDBLOCK on one that is held past the wait.
#include "posix/lock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "posix/unique_fd.h"
#include "tests/common/scratch_dir.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

TEST(LockWithin, TakesALockLetGoInTimeAndGivesUpOnOneHeldLonger) {
  qavtest::ScratchDir dir{"qav-lock"};
  const std::string path = dir.file("lock");
  // Two opens of one file: their locks exclude each other.
  const posix::UniqueFd holder(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
  const posix::UniqueFd waiter(::open(path.c_str(), O_RDWR | O_CLOEXEC));
  ASSERT_EQ(::flock(holder.get(), LOCK_EX), 0);

  auto start = Clock::now();
  EXPECT_EQ(posix::lockWithin(waiter.get(), milliseconds(50)), EWOULDBLOCK);
  EXPECT_GE(Clock::now() - start, milliseconds(50));

  std::thread release([&] {
    std::this_thread::sleep_for(milliseconds(30));
    ::flock(holder.get(), LOCK_UN);
  });
  // Past its wait it would have given up: taking it means it waited for the release.
  EXPECT_EQ(posix::lockWithin(waiter.get(), std::chrono::seconds(10)), 0);
  release.join();
  EXPECT_EQ(::flock(holder.get(), LOCK_EX | LOCK_NB), -1) << "the waiter holds it now";

  EXPECT_EQ(posix::lockWithin(-1, milliseconds(10)), EBADF);
}

}  // namespace
