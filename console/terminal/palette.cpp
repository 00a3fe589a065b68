// Colour pairs: one for each PC foreground on each background, and (with 16
// colours) one for each bright border colour.
#include "console/terminal/palette.h"

namespace console::terminal {
namespace {
constexpr int kPairs16 = 1 + 16 * 8 + 8;  // pair 0 unused, 128 cells, 8 bright borders
}

void Palette::init() {
  mode_ = Mode::kMono;
  if (!has_colors() || start_color() != OK) return;
  if (COLORS >= 16 && COLOR_PAIRS >= kPairs16) {
    for (int bg = 0; bg < 8; ++bg)
      for (int fg = 0; fg < 16; ++fg)
        init_pair(static_cast<short>(1 + bg * 16 + fg), static_cast<short>(pcToTerminalColour(fg)),
                  static_cast<short>(pcToTerminalColour(bg)));
    for (int b = 8; b < 16; ++b) {
      const short c = static_cast<short>(pcToTerminalColour(b));
      init_pair(static_cast<short>(1 + 128 + b - 8), c, c);
    }
    mode_ = Mode::k16;
    return;
  }
  // Eight colours: all 64 pairs are needed, so pair 0 (fixed to the
  // terminal's default colours otherwise) is made black on black.
  if (COLORS >= 8 && COLOR_PAIRS >= 64 && assume_default_colors(COLOR_BLACK, COLOR_BLACK) == OK) {
    for (int bg = 0; bg < 8; ++bg)
      for (int fg = 0; fg < 8; ++fg)
        if (bg * 8 + fg != 0)
          init_pair(static_cast<short>(bg * 8 + fg), static_cast<short>(pcToTerminalColour(fg)),
                    static_cast<short>(pcToTerminalColour(bg)));
    mode_ = Mode::k8;
  }
}

void Palette::cell(int fg, int bg, attr_t& attrs, short& pair) const {
  fg &= 15;
  bg &= 7;
  switch (mode_) {
    case Mode::k16:
      attrs = A_NORMAL;
      pair = static_cast<short>(1 + bg * 16 + fg);
      return;
    case Mode::k8:
      attrs = (fg & 8) ? A_BOLD : A_NORMAL;
      pair = static_cast<short>(bg * 8 + (fg & 7));
      return;
    case Mode::kMono:
      attrs = ((fg & 8) ? A_BOLD : A_NORMAL) | (bg != 0 ? A_REVERSE : A_NORMAL);
      pair = 0;
      return;
  }
}

void Palette::borderCell(int colour, attr_t& attrs, short& pair) const {
  colour &= 15;
  if (mode_ == Mode::k16 && colour >= 8) {
    attrs = A_NORMAL;
    pair = static_cast<short>(1 + 128 + colour - 8);
    return;
  }
  cell(0, colour & 7, attrs, pair);
}

}  // namespace console::terminal
