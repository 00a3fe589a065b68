// Modes of the terminal that the backend sets for its time and gives back,
// apart from the screen itself: where the terminal can send Alt with a key
// either as Esc and the key or as the key with its eighth bit set, Esc first
// is asked for, so Alt+digit reaches the key table (the eighth bit back at
// the end, the state the terminal had before meta mode was asked for); and
// where the terminal has no alternate screen, the program's last screen is
// cleared at the end in the terminal's own colours, so the shell does not go
// on under it.
#pragma once

#include <string>

namespace console::terminal {

class TerminalModes {
 public:
  // Reads the running terminal's description.
  void init();
  // Sent at the start, and again when the program goes on after a stop.
  const std::string& enter() const { return enter_; }
  // Sent last when the terminal is given back (after curses has ended).
  const std::string& leave() const { return leave_; }

 private:
  std::string enter_, leave_;
};

}  // namespace console::terminal
