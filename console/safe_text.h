// Outside text (a folder name, a print client's error line, an argument) made
// safe for one line of a terminal: control characters cannot reach the
// terminal as controls, and bytes that are not UTF-8 cannot upset it.
#pragma once

#include <string>
#include <string_view>

namespace console {

// The text with every C0 control, DEL and C1 control (U+0080..U+009F) shown
// escaped as \xNN (the backslash itself as \\), and every byte that is not
// part of valid UTF-8 shown as U+FFFD. Printable UTF-8 passes unchanged.
std::string terminalSafe(std::string_view text);

}  // namespace console
