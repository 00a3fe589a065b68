// The key table of the terminal backend: which terminal key arrives as which
// PC key. Keys the terminal description names are taken from it; the
// xterm-style sequences that a description lacks are bound at start-up, so
// the same keys work in xterm, tmux and screen alike. The keypad always gives
// the cursor keys, Ins and Del (Num Lock off). Alt+1 ... Alt+0 give F1 ...
// F10 for terminals that keep those keys for themselves.
#pragma once

#include <optional>
#include <span>
#include <unordered_map>

#include "console/types.h"

namespace console::terminal {

struct KeyBinding {
  int curses;       // the curses key code, or 0
  const char* cap;  // an extended terminfo key capability, or nullptr
  const char* seq;  // a sequence to bind when the terminal does not know it, or nullptr
  Key key;          // the PC key it gives
};

// The whole table.
std::span<const KeyBinding> keyBindings();

// The table as installed in the running curses screen: curses key codes to
// PC keys, and the plain characters typed.
class KeyMap {
 public:
  // Reads the terminal description and binds the missing sequences
  // (needs an initialised curses screen with the keypad on).
  void install();
  // A function key or other curses key code.
  std::optional<Key> fromKeyCode(int code) const;
  // A typed character (a wide character from the terminal).
  static std::optional<Key> fromChar(char32_t c);

 private:
  void bind(int code, Key key);
  std::unordered_map<int, Key> codes_;
};

}  // namespace console::terminal
