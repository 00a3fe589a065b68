// Signal handlers that restore the terminal; everything they touch is
// prepared beforehand, since a handler may only make async-signal-safe calls.
#include "console/terminal/signals.h"

#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>

namespace console::terminal {
namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

volatile sig_atomic_t armed = 0;
int restoreFd = -1;
termios restoreModes;
char resetBytes[512];
size_t resetLength = 0;

void onSignal(int sig) {
  if (armed) {
    armed = 0;
    const ssize_t written = write(restoreFd, resetBytes, resetLength);
    (void)written;  // nothing more can be done about a terminal that is gone
    tcsetattr(restoreFd, TCSADRAIN, &restoreModes);
  }
  std::signal(sig, SIG_DFL);
  raise(sig);  // delivered as soon as this handler returns
}

}  // namespace

void armSignalRestore(int fd, const termios& modes, std::string_view bytes) {
  armed = 0;
  restoreFd = fd;
  restoreModes = modes;
  resetLength = std::min(bytes.size(), sizeof resetBytes);
  std::memcpy(resetBytes, bytes.data(), resetLength);

  struct sigaction action {};
  action.sa_handler = onSignal;
  sigemptyset(&action.sa_mask);
  for (int s : kSignals) sigaddset(&action.sa_mask, s);
  action.sa_flags = 0;
  for (int s : kSignals) sigaction(s, &action, nullptr);
  armed = 1;
}

void disarmSignalRestore() {
  armed = 0;
}

}  // namespace console::terminal
