// Text from outside the programs (a system's reason, a file's name) made fit
// for the screen: shown in the screen's character set, and broken into rows.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace qav {

// UTF-8 text in the screen's character set where it has the character;
// anything else (controls, bytes that are not UTF-8) as '?'. The screen draws
// every code as a glyph, so nothing here reaches the terminal as a control.
std::string screenText(std::string_view text);

// The text in rows of at most width characters, broken at blanks where it can
// be (a longer word is cut); beyond maxRows the last row ends in "...".
std::vector<std::string> fitRows(std::string_view text, size_t width, size_t maxRows);

}  // namespace qav
