// Where a mouse report lands: the terminal cell through the centring, the
// margins and the 24-row view to a cell of the 40 x 25 screen or a line of
// the legend beside it. Pure, like the composition it follows.
#pragma once

#include <cstddef>
#include <optional>

#include "console/pointer.h"
#include "console/terminal/mouse.h"
#include "console/terminal/screen_compose.h"

namespace console::terminal {

// The click a report makes on a frame placed so, with a legend of
// legendLines lines; nothing where it lands on neither (the border, the
// size notice, below the legend's last line).
std::optional<Click> clickOnFrame(const ScreenPlace& place, size_t legendLines,
                                  const MouseReport& report);

}  // namespace console::terminal
