// Program entry on the real terminal: sets the terminal up, runs the program's
// body on a Console, and restores the terminal on every way out. An error stop
// (SystemError) writes its message and exits with status 1; a normal return or
// ProgramLeft exits with its status; a program start replaces the process.
#pragma once

#include <functional>

#include "console/console.h"

namespace console {

int runProgram(const std::function<void(Console&)>& body);

}  // namespace console
