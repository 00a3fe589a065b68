// The menu program: the main menu, starting the game and the options
// program, and the documentation it views and prints.
#pragma once

#include <string>

#include "console/console.h"
#include "menu/document.h"

namespace menu {

// What the menu program keeps for one run.
struct MenuState {
  std::string docPath = "QAV!.DOC";
  bool loaded = false;  // the documentation is read at most once a run
  Documentation doc;
};

// Runs the menu until the user leaves with choice 5. Choices 1 and 2 hand
// control to another program through the console and do not come back.
void runMenu(console::Console& con, MenuState& state);
void runMenu(console::Console& con);

}  // namespace menu
