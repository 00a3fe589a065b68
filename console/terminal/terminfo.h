// Strings from the terminal description of the running curses terminal, made
// ready to send: every one goes through tputs, which turns the description's
// padding ("$<5>") into the delay or pad characters the terminal needs, or
// drops it, so the notation itself never reaches the screen.
#pragma once

#include <string>

namespace console::terminal {

// The named string capability ready to send, or "" when the terminal has none.
std::string terminfoString(const char* name);
// The named capability as the description holds it, parameters and padding
// unfilled: only for terminfoParam.
std::string terminfoTemplate(const char* name);
// A capability template with its parameters filled in, ready to send ("" stays "").
std::string terminfoParam(const std::string& capability, int value);
std::string terminfoParam(const std::string& capability, int value1, int value2);
// Whether the terminal can put the cursor anywhere on the screen.
bool terminfoCanAddressCursor();

}  // namespace console::terminal
