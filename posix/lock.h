// Waiting a bounded time for a file's lock: another of our writes holds it
// for microseconds, so a lock held for seconds is held by something else, and
// the caller says so instead of hanging.
#pragma once

#include <chrono>

namespace posix {

// Takes the exclusive flock of fd, waiting at most `wait` for whoever holds
// it. Returns 0; EWOULDBLOCK when it was still held at the end; or the errno
// of the flock that failed.
int lockWithin(int fd, std::chrono::steady_clock::duration wait);

}  // namespace posix
