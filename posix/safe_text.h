// Outside text (a folder name, a print client's error line, an argument) made
// safe for one line of a terminal: control characters cannot reach the
// terminal as controls, and bytes that are not UTF-8 cannot upset it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace posix {

// The text with every C0 control, DEL and C1 control (U+0080..U+009F) shown
// escaped as \xNN (the backslash itself as \\), and every byte that is not
// part of valid UTF-8 shown as U+FFFD. Printable UTF-8 passes unchanged.
std::string terminalSafe(std::string_view text);

// Whether the code point is a control: C0 (below U+0020), DEL or C1
// (U+0080..U+009F).
bool isControl(uint32_t code);

// The length of the valid UTF-8 sequence at the start of text (not empty)
// and its code point; 0 when the bytes there are not one (overlong forms,
// surrogates and code points past U+10FFFF included).
size_t decodeUtf8(std::string_view text, uint32_t& code);

}  // namespace posix
