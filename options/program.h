// The options program: reads the options file, shows its notes, lets the user
// set the options on three screens, and on Esc writes the file and starts the menu.
#pragma once

#include <string>

#include "console/console.h"
#include "shared/options.h"

namespace qav {

// Runs the whole program on con; it ends by starting qavmenu (or by an error
// stop). path is the options file, QAV!.OPT in the current folder.
void runOptionsProgram(console::Console& con, const std::string& path = kOptionsFile);

}  // namespace qav
