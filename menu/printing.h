// Printing the whole documentation as titled, numbered pages.
#pragma once

#include "console/console.h"
#include "menu/menu.h"

namespace menu {

// The prompt, then the printing; any key stops it after the current line.
void printDocumentation(console::Console& con, MenuState& state);

}  // namespace menu
