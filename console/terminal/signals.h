// The terminal backend's signal handling. Every signal whose default action
// ends the program and that can be caught (the real-time signals included)
// gives the terminal back first: the handler writes the prepared reset bytes and the
// saved terminal modes (both safe inside a signal handler), then lets the
// signal end the program as it would have. Job control (SIGTSTP, SIGCONT) and
// size changes (SIGWINCH) are only noted: the key wait does the work, with
// curses, outside any handler. SIGXFSZ is ignored, so writing past the
// file-size limit is an ordinary write error.
#pragma once

#include <termios.h>

#include <string_view>

namespace console::terminal {

// What the handlers noted since the key wait last looked.
struct SignalEvents {
  bool stop = false;     // SIGTSTP: give the terminal back and stop
  bool resumed = false;  // SIGCONT: set the terminal up again and redraw
  bool resized = false;  // SIGWINCH

  // Adds what other noted.
  SignalEvents& operator|=(const SignalEvents& other) {
    stop |= other.stop;
    resumed |= other.resumed;
    resized |= other.resized;
    return *this;
  }
};

// Installs the handlers. Called before curses starts, so curses finds them
// in place and leaves these signals alone. Until armed, the handlers act as
// the signals' defaults. A signal the program was started with ignored stays
// ignored.
void installSignalHandlers();
// From now on a fatal signal first writes resetBytes to fd and gives it the
// modes; job control and size changes are noted for the key wait.
void armSignalRestore(int fd, const termios& modes, std::string_view resetBytes);
// The terminal has been given back the ordinary way: fatal signals only end
// the program, and SIGTSTP stops it at once.
void disarmSignalRestore();

// A descriptor that becomes readable when a handler noted something, for the
// key wait to watch beside the keyboard; -1 when no handlers are installed.
int signalWakeFd();
// Takes what the handlers noted.
SignalEvents takeSignalEvents();
// Stops the process as SIGTSTP's default would; returns once it is continued
// (at once when nobody could continue it: the system drops the stop then).
void stopProcess();
// Ends the process as a hang-up ends it, by SIGHUP.
[[noreturn]] void endAsHangUp();

}  // namespace console::terminal
