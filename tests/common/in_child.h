// Runs a piece of a test in a child process: with its own limits or user, and
// with a time limit, so a test of something that used to block fails instead
// of hanging the whole test program.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <string>

namespace qavtest {

// Runs setup, then f, in a child process; returns what f returned there, or
// "(child timed out)" / "(child ended by signal N)" when it did not return
// within the time (the child is then killed).
inline std::string inChild(const std::function<void()>& setup,
                           const std::function<std::string()>& f, int seconds = 20) {
  int fds[2];
  if (::pipe(fds) != 0) return "no pipe";
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    std::signal(SIGALRM, SIG_DFL);
    ::alarm(static_cast<unsigned>(seconds));
    setup();
    const std::string out = f();
    const ssize_t n = ::write(fds[1], out.data(), out.size());
    ::_exit(n == static_cast<ssize_t>(out.size()) ? 0 : 1);
  }
  ::close(fds[1]);
  std::string out;
  char buf[256];
  ssize_t n;
  while ((n = ::read(fds[0], buf, sizeof buf)) > 0) out.append(buf, static_cast<size_t>(n));
  ::close(fds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (WIFSIGNALED(status))
    return WTERMSIG(status) == SIGALRM
               ? "(child timed out)"
               : "(child ended by signal " + std::to_string(WTERMSIG(status)) + ")";
  return out;
}

}  // namespace qavtest
