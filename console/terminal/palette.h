// PC colours on the terminal's colours: 16 colours where the terminal has
// them, otherwise 8 with bold for the bright foregrounds, or attributes only.
#pragma once

#include "console/terminal/wide_curses.h"

namespace console::terminal {

// The PC numbers the colours blue, green, cyan, red, ... where the terminal
// numbers them red, green, yellow, blue, ...: PC 1 blue is terminal 4.
constexpr int pcToTerminalColour(int pc) {
  constexpr int kOrder[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  return kOrder[pc & 7] | (pc & 8);
}

class Palette {
 public:
  enum class Mode { kMono, k8, k16 };

  // Sets up the colour pairs; needs an initialised curses screen.
  void init();
  Mode mode() const { return mode_; }
  // Curses attributes and colour pair for a PC foreground (0..15) on a
  // background (0..7).
  void cell(int fg, int bg, attr_t& attrs, short& pair) const;
  // For the area around the 40 x 25 screen in a border colour (0..15).
  void borderCell(int colour, attr_t& attrs, short& pair) const;

 private:
  Mode mode_ = Mode::kMono;
};

}  // namespace console::terminal
