// Strings from the terminal description of the running curses terminal.
#pragma once

#include <string>

namespace console::terminal {

// The named string capability, or "" when the terminal has none.
std::string terminfoString(const char* name);
// A capability with one parameter filled in ("" stays "").
std::string terminfoParam(const std::string& capability, int value);
std::string terminfoParam(const std::string& capability, int value1, int value2);

}  // namespace console::terminal
