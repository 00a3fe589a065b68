// The terminal backend's signal handlers, each case in a child process with a
// pipe for its terminal: a fatal signal writes the reset bytes, then ends the
// process by that very signal, whether it was sent or raised by a faulting
// instruction; job control and size changes are only noted, with a wake-up
// for the key wait; before arming, and after disarming, the handlers write
// nothing.
#include "console/terminal/signals.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace console::terminal {
namespace {

constexpr char kReset[] = "<reset>";

struct Ending {
  std::string written;  // what reached the terminal
  int status = 0;       // as waitpid gives it
};

// Runs body in a child whose terminal is a pipe; arm says whether the
// handlers are armed before body runs.
Ending runChild(bool arm, const std::function<void()>& body) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    const rlimit none{0, 0};
    setrlimit(RLIMIT_CORE, &none);
    // As from a shell: no signal ignored (an earlier test of this process,
    // the printer's say, may have left one so); a sanitizer's handlers stay.
    for (int sig = 1; sig <= SIGRTMAX; ++sig) {
      struct sigaction current {};
      if (sigaction(sig, nullptr, &current) == 0 && !(current.sa_flags & SA_SIGINFO) &&
          current.sa_handler == SIG_IGN)
        signal(sig, SIG_DFL);
    }
    installSignalHandlers();
    if (arm) armSignalRestore(fds[1], termios{}, kReset);
    body();
    _exit(0);
  }
  close(fds[1]);
  Ending e;
  char buf[64];
  for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) e.written.append(buf, size_t(n));
  close(fds[0]);
  waitpid(pid, &e.status, 0);
  return e;
}

// A store into a page that may not be written: the processor faults.
void fault() {
  void* page = mmap(nullptr, 4096, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  *static_cast<volatile int*>(page) = 1;
}

TEST(Signals, FatalSignalsWriteTheResetThenEndTheProcessBySignal) {
  struct Case {
    const char* name;
    int sig;
    std::function<void()> body;
  };
  const std::vector<Case> cases = {
      {"SIGTERM sent", SIGTERM, [] { raise(SIGTERM); }},
      {"SIGUSR1 sent", SIGUSR1, [] { raise(SIGUSR1); }},
      {"SIGSEGV sent", SIGSEGV, [] { raise(SIGSEGV); }},
      {"abort", SIGABRT, [] { std::abort(); }},
      {"a faulting instruction", SIGSEGV, fault},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Ending e = runChild(true, c.body);
    EXPECT_EQ(e.written, kReset);
#ifdef __SANITIZE_ADDRESS__
    // The sanitizer's own handler takes the fault and reports it.
    if (c.body.target<void (*)()>() != nullptr) {
      EXPECT_TRUE(WIFEXITED(e.status) && WEXITSTATUS(e.status) != 0);
      continue;
    }
#endif
    ASSERT_TRUE(WIFSIGNALED(e.status));
    EXPECT_EQ(WTERMSIG(e.status), c.sig);
  }
}

// What a signal's default action does to a process that raises it: true
// when the process ends by it (it stops or goes on otherwise).
bool endsByDefault(int sig) {
  const pid_t pid = fork();
  if (pid == 0) {
    const rlimit none{0, 0};
    setrlimit(RLIMIT_CORE, &none);
    signal(sig, SIG_DFL);
    raise(sig);
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, WUNTRACED);
  if (WIFSTOPPED(status)) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return false;
  }
  return WIFSIGNALED(status) && WTERMSIG(status) == sig;
}

TEST(Signals, EverySignalThatEndsTheProcessByDefaultGivesTheTerminalBack) {
  // Taken from what each signal's default does here, not from a list: the
  // real-time signals, SIGPIPE, SIGIO, SIGPWR, SIGSYS, SIGTRAP, SIGSTKFLT and
  // any other. Only SIGXFSZ is ignored on purpose, and the C library's own
  // signals (which no program can catch) are left out.
  std::set<int> checked;
  for (int sig = 1; sig <= SIGRTMAX; ++sig) {
    struct sigaction current {};
    if (sig == SIGKILL || sig == SIGSTOP || sig == SIGXFSZ ||
        sigaction(sig, nullptr, &current) != 0 || !endsByDefault(sig))
      continue;
    SCOPED_TRACE(std::to_string(sig) + " " + strsignal(sig));
    const Ending e = runChild(true, [sig] { raise(sig); });
    EXPECT_EQ(e.written, kReset);
    EXPECT_TRUE(WIFSIGNALED(e.status) && WTERMSIG(e.status) == sig) << e.status;
    checked.insert(sig);
  }
  // The probe of the defaults found those a hand-made list once missed.
  for (int sig : {SIGPIPE, SIGIO, SIGPWR, SIGSYS, SIGTRAP, SIGSTKFLT, SIGRTMIN, SIGRTMAX})
    EXPECT_EQ(checked.count(sig), 1u) << strsignal(sig);
}

TEST(Signals, UnarmedHandlersWriteNothing) {
  const Ending e = runChild(false, [] { raise(SIGTERM); });
  EXPECT_EQ(e.written, "");
  ASSERT_TRUE(WIFSIGNALED(e.status));
  EXPECT_EQ(WTERMSIG(e.status), SIGTERM);
}

TEST(Signals, JobControlAndResizeAreNotedAndWakeTheKeyWait) {
  const Ending e = runChild(true, [] {
    const auto woken = [] {
      pollfd p{signalWakeFd(), POLLIN, 0};
      return poll(&p, 1, 0) == 1;
    };
    int failures = 0;
    if (woken()) ++failures;
    raise(SIGWINCH);
    if (!woken()) ++failures;
    SignalEvents events = takeSignalEvents();
    if (!events.resized || events.stop || events.resumed || woken()) ++failures;
    // Armed, a stop request is noted and the process goes on.
    raise(SIGTSTP);
    raise(SIGCONT);
    events = takeSignalEvents();
    if (!events.stop || !events.resumed || events.resized) ++failures;
    if (takeSignalEvents().stop) ++failures;
    // A file-size signal is ignored.
    raise(SIGXFSZ);
    _exit(failures);
  });
  EXPECT_EQ(e.written, "");
  ASSERT_TRUE(WIFEXITED(e.status));
  EXPECT_EQ(WEXITSTATUS(e.status), 0);
}

}  // namespace
}  // namespace console::terminal
