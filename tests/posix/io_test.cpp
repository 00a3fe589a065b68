// Whole writes and bounded reads keep going through short counts and through
// signals that interrupt a call (a handler installed without SA_RESTART, as
// the terminal's resize and stop handlers are), and say why they stopped.
#include "posix/io.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <string>

#include "posix/retry.h"
#include "tests/common/in_child.h"

namespace {

// In a child: a timer interrupts every blocking call a thousand times a
// second, and each call is then cut short with EINTR unless retried.
void interruptOften() {
  struct sigaction sa {};
  sa.sa_handler = [](int) {};
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = 0;  // no SA_RESTART
  ::sigaction(SIGALRM, &sa, nullptr);
  const itimerval every{{0, 1000}, {0, 1000}};
  ::setitimer(ITIMER_REAL, &every, nullptr);
}

// A child that writes the bytes to fd slowly, in small pieces, then ends.
pid_t slowWriter(int fd, const std::string& bytes) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    for (size_t at = 0; at < bytes.size(); at += 1000) {
      ::usleep(200);
      if (::write(fd, bytes.data() + at, std::min<size_t>(1000, bytes.size() - at)) < 0) _exit(1);
    }
    _exit(0);
  }
  return pid;
}

std::string pattern(size_t n) {
  std::string out(n, '\0');
  for (size_t i = 0; i < n; ++i) out[i] = static_cast<char>('a' + (i * 7) % 26);
  return out;
}

TEST(WriteAll, EveryByteArrivesThroughShortWritesAndSignals) {
  // A pipe holds 64 KiB; a slow reader makes the write wait, short, again
  // and again, while the timer interrupts it.
  const std::string bytes = pattern(1 << 20);
  const std::string out = qavtest::inChild(
      [] {},
      [&] {
        int fds[2];
        if (::pipe(fds) != 0) return std::string("no pipe");
        const pid_t reader = ::fork();
        if (reader == 0) {
          ::close(fds[1]);
          std::string got;
          char buf[4096];
          for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) != 0;) {
            if (n > 0) got.append(buf, static_cast<size_t>(n));
            ::usleep(20);
          }
          _exit(got == bytes ? 0 : 1);
        }
        ::close(fds[0]);
        interruptOften();
        const int err = posix::writeAll(fds[1], bytes);
        ::close(fds[1]);
        int status = 0;
        posix::retryInterrupted([&] { return ::waitpid(reader, &status, 0); });
        return "error " + std::to_string(err) + ", reader " + std::to_string(WEXITSTATUS(status));
      });
  EXPECT_EQ(out, "error 0, reader 0");
}

TEST(WriteAll, SaysWhyItStopped) {
  // A pipe whose reader is gone (SIGPIPE ignored, as a program that handles
  // the error does), and a descriptor open only for reading.
  const std::string out =
      qavtest::inChild([] { std::signal(SIGPIPE, SIG_IGN); },
                       [] {
                         int fds[2];
                         if (::pipe(fds) != 0) return std::string("no pipe");
                         ::close(fds[0]);
                         const int broken = posix::writeAll(fds[1], "x");
                         const int readOnly = posix::writeAll(::open("/dev/null", O_RDONLY), "x");
                         return std::to_string(broken) + " " + std::to_string(readOnly);
                       });
  EXPECT_EQ(out, std::to_string(EPIPE) + " " + std::to_string(EBADF));
  EXPECT_EQ(posix::writeAll(-1, ""), 0) << "nothing to write is done at once";
}

TEST(ReadAtMost, ReadsToTheEndOrTheLimitThroughSignals) {
  struct Case {
    size_t size, limit;
  };
  const Case cases[] = {{300000, 1 << 20}, {300000, 100001}, {300000, 0}, {0, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.size) + " bytes, limit " + std::to_string(c.limit));
    const std::string bytes = pattern(c.size);
    const std::string out = qavtest::inChild(
        [] {},
        [&] {
          int fds[2];
          if (::pipe(fds) != 0) return std::string("no pipe");
          const pid_t writer = slowWriter(fds[1], bytes);
          ::close(fds[1]);
          interruptOften();
          std::string got = "kept";
          const int err = posix::readAtMost(fds[0], c.limit, got);
          ::kill(writer, SIGKILL);
          posix::retryInterrupted([&] { return ::waitpid(writer, nullptr, 0); });
          const std::string want = "kept" + bytes.substr(0, std::min(c.size, c.limit));
          return "error " + std::to_string(err) + (got == want ? ", as written" : ", other bytes");
        });
    EXPECT_EQ(out, "error 0, as written");
  }
  std::string got;
  EXPECT_EQ(posix::readAtMost(-1, 10, got), EBADF);
}

TEST(RetryInterrupted, CallsAgainOnlyAfterAnInterruption) {
  int calls = 0;
  const int result = posix::retryInterrupted([&] {
    ++calls;
    errno = calls < 3 ? EINTR : EAGAIN;
    return calls < 4 ? -1 : 0;
  });
  EXPECT_EQ(result, -1);
  EXPECT_EQ(errno, EAGAIN);
  EXPECT_EQ(calls, 3);
}

}  // namespace
