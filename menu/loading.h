// Loading the documentation once per run, with its wait screen and a notice
// when the file is not in the expected form.
#pragma once

#include "console/console.h"
#include "menu/menu.h"

namespace menu {

// Loads the documentation unless this run has loaded it already.
void ensureLoaded(console::Console& con, MenuState& state);

}  // namespace menu
