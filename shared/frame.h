// The double-line frame of the PC character set that the menus and the
// game's framed questions draw around their text.
#pragma once

#include "console/console.h"

namespace qav {

// Draws the frame in the current colours with its top-left corner at
// (top, left); the cells inside are left as they are.
void drawDoubleFrame(console::Console& con, int top, int left, int width, int height);

}  // namespace qav
