// Backgrounds on two tones, decided by the border colour.
#include "console/terminal/mono_tones.h"

namespace console::terminal {

Pen monochromePen(const Pen& pen, int border) {
  return Pen{pen.fg, (pen.bg & 7) == (border & 7) ? 0 : 7};
}

void monochromeTones(Frame& frame, int border) {
  frame.fill.pen = monochromePen(frame.fill.pen, border);
  for (TermCell& cell : frame.cells) cell.pen = monochromePen(cell.pen, border);
}

}  // namespace console::terminal
