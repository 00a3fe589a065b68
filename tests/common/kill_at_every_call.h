// Runs a piece of work again and again in a child process, killed the first
// time just before its first system call, the next time before its second,
// and so on until it runs to its end: a check after each kill shows what
// every step of the work leaves behind. The child is traced (ptrace) to stop
// it at each call; where tracing is not allowed the caller is told so.
#pragma once

#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>

namespace qavtest {

// How far the work came in the child: killed before its n-th system call,
// or run to its end.
struct KillOutcome {
  bool traced = true;     // false: tracing is not allowed here
  bool finished = false;  // the work ran to its end without being killed
};

// Runs work in a child killed before its n-th system call (counting from the
// first one after the child is set up, 1-based).
inline KillOutcome killBeforeCall(const std::function<void()>& work, int n) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) ::_exit(3);
    ::raise(SIGSTOP);
    work();
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (!WIFSTOPPED(status)) return {false, false};
  ::ptrace(PTRACE_SETOPTIONS, pid, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
  int calls = 0;
  int pass = 0;  // a signal of the child's own, handed on
  for (;;) {
    ::ptrace(PTRACE_SYSCALL, pid, nullptr, pass);
    pass = 0;
    if (::waitpid(pid, &status, 0) != pid) return {false, false};
    if (WIFEXITED(status) || WIFSIGNALED(status)) return {true, true};
    if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
      pass = WSTOPSIG(status);
      continue;
    }
    // A stop at a call's start, not at its return.
    __ptrace_syscall_info info{};
    if (::ptrace(PTRACE_GET_SYSCALL_INFO, pid, sizeof info, &info) <= 0) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      return {false, false};
    }
    if (info.op == PTRACE_SYSCALL_INFO_ENTRY && ++calls == n) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      return {true, false};
    }
  }
}

// Kills the work before each of its system calls in turn, then lets it run
// to its end; check(n) runs after each run (n: the call it was killed before,
// 0 for the run to the end). Returns false when tracing is not allowed.
inline bool killAtEveryCall(const std::function<void()>& setUp, const std::function<void()>& work,
                            const std::function<void(int)>& check) {
  for (int n = 1;; ++n) {
    setUp();
    const KillOutcome outcome = killBeforeCall(work, n);
    if (!outcome.traced) return false;
    check(outcome.finished ? 0 : n);
    if (outcome.finished) return true;
  }
}

}  // namespace qavtest
