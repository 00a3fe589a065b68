// writeAll and readAtMost: a loop over write or read, each call retried after
// a signal.
#include "posix/io.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "posix/retry.h"

namespace posix {

int writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = retryInterrupted([&] { return ::write(fd, bytes.data(), bytes.size()); });
    if (n < 0) return errno;
    if (n == 0) return EIO;  // no progress and no reason: trying again would spin
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return 0;
}

int readAtMost(int fd, size_t limit, std::string& out) {
  char buf[16384];
  size_t taken = 0;
  while (taken < limit) {
    const size_t want = std::min(sizeof buf, limit - taken);
    const ssize_t n = retryInterrupted([&] { return ::read(fd, buf, want); });
    if (n < 0) return errno;
    if (n == 0) break;
    out.append(buf, static_cast<size_t>(n));
    taken += static_cast<size_t>(n);
  }
  return 0;
}

}  // namespace posix
