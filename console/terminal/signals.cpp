// Signal handlers of the terminal backend. Everything a handler touches is
// prepared beforehand and every call it makes is async-signal-safe: it writes
// bytes, sets modes, changes a disposition, raises a signal or sets a flag.
// Nothing here calls curses.
#include "console/terminal/signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>

namespace console::terminal {
namespace {

// Signals only noted for the key wait.
constexpr int kNoted[] = {SIGTSTP, SIGCONT, SIGWINCH};

// Whether a signal's default action ends the process (with a core or
// without). Only these do not: the ones ignored by default, the one that
// continues and the ones that stop. Every other signal ends it, the
// real-time signals and any this list does not know included.
bool endsByDefault(int sig) {
  switch (sig) {
    case SIGCHLD:
    case SIGURG:
    case SIGWINCH:
    case SIGCONT:
    case SIGSTOP:
    case SIGTSTP:
    case SIGTTIN:
    case SIGTTOU:
      return false;
    default:
      return true;
  }
}

// The signals that give the terminal back before they end the program:
// every one whose default ends the process and that can be caught, but
// SIGXFSZ, which the programs ignore (a write past the size limit is an
// ordinary write error). The numbers the C library keeps for itself cannot
// be caught either; setting them up simply fails.
bool isFatal(int sig) {
  return sig != SIGKILL && sig != SIGSTOP && sig != SIGXFSZ && endsByDefault(sig);
}

template <typename F>
void forEachFatal(F f) {
  for (int sig = 1; sig <= SIGRTMAX && sig < NSIG; ++sig)
    if (isFatal(sig)) f(sig);
}

volatile sig_atomic_t armed = 0;
int restoreFd = -1;
termios restoreModes;
char resetBytes[512];
size_t resetLength = 0;

std::atomic<bool> stopNoted{false};
std::atomic<bool> resumeNoted{false};
std::atomic<bool> resizeNoted{false};
static_assert(std::atomic<bool>::is_always_lock_free, "flags set inside signal handlers");

int wakeRead = -1;
int wakeWrite = -1;

bool installed = false;
struct sigaction previous[NSIG];  // each signal's disposition before the first install

bool startedIgnored(int sig) {
  return !(previous[sig].sa_flags & SA_SIGINFO) && previous[sig].sa_handler == SIG_IGN;
}

void setDisposition(int sig, void (*handler)(int), struct sigaction* old = nullptr) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  sigaction(sig, &action, old);
}

// Lets sig through (it may be held back by a handler's mask); the mask
// before goes to before when asked for.
void unblock(int sig, sigset_t* before = nullptr) {
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, sig);
  sigprocmask(SIG_UNBLOCK, &only, before);
}

void restoreTerminal() {
  if (!armed) return;
  armed = 0;
  const ssize_t written = write(restoreFd, resetBytes, resetLength);
  (void)written;  // nothing more can be done about a terminal that is gone
  tcsetattr(restoreFd, TCSADRAIN, &restoreModes);
}

// A fault of the processor (si_code above zero) rather than a signal sent.
bool isFault(int sig, const siginfo_t* info) {
  const bool faultSignal = sig == SIGSEGV || sig == SIGBUS || sig == SIGFPE || sig == SIGILL;
  return faultSignal && info != nullptr && info->si_code > 0;
}

void onFatal(int sig, siginfo_t* info, void*) {
  const int savedErrno = errno;
  restoreTerminal();
  if (isFault(sig, info)) {
    // The faulting instruction runs again when this handler returns and
    // faults into the disposition from before: the default, or a
    // sanitizer's handler, which then reports it as it would have.
    sigaction(sig, &previous[sig], nullptr);
  } else {
    setDisposition(sig, SIG_DFL);
    raise(sig);  // delivered, with its default action, as soon as this handler returns
  }
  errno = savedErrno;
}

void onNoted(int sig, siginfo_t*, void*) {
  const int savedErrno = errno;
  if (sig == SIGTSTP && !armed) {
    // Nothing to give back (not set up yet, or given back already): stop
    // as the default would, once this handler returns.
    setDisposition(SIGTSTP, SIG_DFL);
    raise(SIGTSTP);
  } else {
    (sig == SIGTSTP ? stopNoted : sig == SIGCONT ? resumeNoted : resizeNoted).store(true);
    const char wake = 0;
    const ssize_t written = write(wakeWrite, &wake, 1);
    (void)written;  // a full pipe already wakes the key wait
  }
  errno = savedErrno;
}

void install(int sig, void (*handler)(int, siginfo_t*, void*)) {
  if (startedIgnored(sig)) return;
  struct sigaction action {};
  action.sa_sigaction = handler;
  // One handler at a time; blocking calls elsewhere go on after a noted signal.
  sigemptyset(&action.sa_mask);
  forEachFatal([&action](int s) { sigaddset(&action.sa_mask, s); });
  for (int s : kNoted) sigaddset(&action.sa_mask, s);
  action.sa_flags = SA_SIGINFO | SA_RESTART | SA_ONSTACK;
  sigaction(sig, &action, nullptr);
}

// The restore must also run for a stack overflow, so fatal handlers run on a
// stack of their own unless one is set up already (by a sanitizer, say).
void ensureSignalStack() {
  stack_t current{};
  if (sigaltstack(nullptr, &current) == 0 && !(current.ss_flags & SS_DISABLE)) return;
  static char memory[64 * 1024];
  stack_t own{};
  own.ss_sp = memory;
  own.ss_size = sizeof memory;
  sigaltstack(&own, nullptr);
}

}  // namespace

void installSignalHandlers() {
  if (!installed) {
    forEachFatal([](int s) { sigaction(s, nullptr, &previous[s]); });
    for (int s : kNoted) sigaction(s, nullptr, &previous[s]);
    int fds[2];
    if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) == 0) {
      wakeRead = fds[0];
      wakeWrite = fds[1];
    }
    ensureSignalStack();
    installed = true;
  }
  armed = 0;
  forEachFatal([](int s) { install(s, onFatal); });
  for (int s : kNoted) install(s, onNoted);
  setDisposition(SIGXFSZ, SIG_IGN);
}

void armSignalRestore(int fd, const termios& modes, std::string_view bytes) {
  armed = 0;
  restoreFd = fd;
  restoreModes = modes;
  resetLength = std::min(bytes.size(), sizeof resetBytes);
  std::memcpy(resetBytes, bytes.data(), resetLength);
  // A stop before now was the default one, which left SIGTSTP at its default.
  install(SIGTSTP, onNoted);
  armed = 1;
}

void disarmSignalRestore() {
  armed = 0;
}

int signalWakeFd() {
  return wakeRead;
}

SignalEvents takeSignalEvents() {
  char drain[64];
  while (wakeRead >= 0 && read(wakeRead, drain, sizeof drain) > 0) {
  }
  SignalEvents events;
  events.stop = stopNoted.exchange(false);
  events.resumed = resumeNoted.exchange(false);
  events.resized = resizeNoted.exchange(false);
  return events;
}

void stopProcess() {
  struct sigaction ours {};
  setDisposition(SIGTSTP, SIG_DFL, &ours);
  sigset_t before;
  unblock(SIGTSTP, &before);
  raise(SIGTSTP);  // stopped here until continued
  sigprocmask(SIG_SETMASK, &before, nullptr);
  sigaction(SIGTSTP, &ours, nullptr);
}

void endAsHangUp() {
  setDisposition(SIGHUP, SIG_DFL);
  unblock(SIGHUP);
  raise(SIGHUP);
  _exit(128 + SIGHUP);  // not reached: SIGHUP ends the process
}

}  // namespace console::terminal
