// A system call that a signal interrupted before it did anything fails with
// EINTR; done again, it goes on as if no signal had come. One loop for that,
// instead of one written out beside every call.
#pragma once

#include <cerrno>

namespace posix {

// Calls call() until it does not fail with EINTR, and returns its last result
// (a negative one with errno set when it failed otherwise).
template <typename Call>
auto retryInterrupted(Call call) {
  for (;;) {
    const auto result = call();
    if (!(result < 0 && errno == EINTR)) return result;
  }
}

}  // namespace posix
