// lockWithin: a lock that is not to be had is tried again every 2 ms until
// the time is up (flock itself cannot wait with a time limit).
#include "posix/lock.h"

#include <sys/file.h>

#include <cerrno>
#include <thread>

namespace posix {

int lockWithin(int fd, std::chrono::steady_clock::duration wait) {
  const auto deadline = std::chrono::steady_clock::now() + wait;
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno != EWOULDBLOCK && errno != EINTR) return errno;
    if (std::chrono::steady_clock::now() > deadline) return EWOULDBLOCK;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return 0;
}

}  // namespace posix
