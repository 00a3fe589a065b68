// PC colours on the terminal's colours: 16 colours where the terminal has
// them, otherwise 8 with bold for the bright foregrounds, or bold and reverse
// alone. Gives the shortest control sequence from one pen to the next.
#pragma once

#include <string>

namespace console::terminal {

// The PC numbers the colours blue, green, cyan, red, ... where the terminal
// numbers them red, green, yellow, blue, ...: PC 1 blue is terminal 4.
constexpr int pcToTerminalColour(int pc) {
  constexpr int kOrder[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  return kOrder[pc & 7] | (pc & 8);
}

// A PC foreground and background (0..15 each; backgrounds above 7 only for
// the border); -1 for "not known".
struct Pen {
  int fg = -1;
  int bg = -1;
  bool operator==(const Pen&) const = default;
};

class Palette {
 public:
  enum class Mode { kMono, k8, k16 };

  // Reads the terminal description (needs the curses terminal set up).
  void init();
  Mode mode() const { return mode_; }
  // The sequence that changes the terminal's pen from `from` to `to`;
  // `from` becomes `to`. An unknown `from` starts with a reset.
  std::string change(Pen& from, const Pen& to) const;
  // Resets the terminal's attributes.
  const std::string& reset() const { return sgr0_; }

 private:
  struct Attrs {
    int fg = -1, bg = -1;  // terminal colour numbers, -1 for the default
    bool bold = false, reverse = false;
  };
  Attrs attrs(const Pen& pen) const;

  Mode mode_ = Mode::kMono;
  std::string sgr0_, bold_, rev_, setaf_, setab_;
};

}  // namespace console::terminal
