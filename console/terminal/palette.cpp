// Colour sequences from the terminal description: setaf/setab for the
// colours, bold and reverse where colours are short, sgr0 to start clean.
#include "console/terminal/palette.h"

#include "console/terminal/terminfo.h"
#include "console/terminal/wide_curses.h"

namespace console::terminal {

void Palette::init() {
  sgr0_ = terminfoString("sgr0");
  bold_ = terminfoString("bold");
  rev_ = terminfoString("rev");
  setaf_ = terminfoTemplate("setaf");
  setab_ = terminfoTemplate("setab");
  const int colours = tigetnum(const_cast<char*>("colors"));
  if (setaf_.empty() || setab_.empty() || colours < 8)
    mode_ = Mode::kMono;
  else
    mode_ = colours >= 16 ? Mode::k16 : Mode::k8;
}

Palette::Attrs Palette::attrs(const Pen& pen) const {
  Attrs a;
  switch (mode_) {
    case Mode::k16:
      a.fg = pcToTerminalColour(pen.fg & 15);
      a.bg = pcToTerminalColour(pen.bg & 15);
      break;
    case Mode::k8:
      a.fg = pcToTerminalColour(pen.fg & 7);
      a.bg = pcToTerminalColour(pen.bg & 7);
      a.bold = (pen.fg & 8) != 0;
      break;
    case Mode::kMono:
      a.bold = (pen.fg & 8) != 0;
      a.reverse = (pen.bg & 7) != 0;
      break;
  }
  return a;
}

std::string Palette::change(Pen& from, const Pen& to) const {
  if (from == to && from.fg >= 0) return {};
  const Attrs want = attrs(to);
  std::string out;
  Attrs have;
  bool known = from.fg >= 0 && from.bg >= 0;
  if (known) {
    have = attrs(from);
    // Bold and reverse only end with a full reset.
    if ((have.bold && !want.bold) || (have.reverse && !want.reverse)) known = false;
  }
  if (!known) {
    out += sgr0_;
    have = Attrs{};
  }
  if (want.bold && !have.bold) out += bold_;
  if (want.reverse && !have.reverse) out += rev_;
  if (want.fg >= 0 && want.fg != have.fg) out += terminfoParam(setaf_, want.fg);
  if (want.bg >= 0 && want.bg != have.bg) out += terminfoParam(setab_, want.bg);
  from = to;
  return out;
}

}  // namespace console::terminal
