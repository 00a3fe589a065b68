// The documentation viewer: its menu of sections and the pages it shows.
#pragma once

#include "console/console.h"
#include "menu/menu.h"

namespace menu {

// Runs the viewer until the user picks "Return to Main Menu".
void viewDocumentation(console::Console& con, MenuState& state);

}  // namespace menu
