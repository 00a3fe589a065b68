// Outside text (a folder name, a print client's error line, an argument, a
// name from the history) made safe for one line of a terminal: control
// characters cannot reach the terminal as controls, invisible characters that
// reorder or hide the text around them cannot act, and bytes that are not
// UTF-8 cannot upset it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace posix {

// The text with every C0 control, DEL and C1 control (U+0080..U+009F) shown
// escaped as \xNN, every invisible format character (isInvisibleFormat) as
// \uNNNN (\UNNNNNNNN past U+FFFF), the backslash itself as \\, and every
// byte that is not part of valid UTF-8 shown as U+FFFD. Printable UTF-8
// passes unchanged.
//
// At most maxCharacters characters come out: the text is cut between the
// shown forms of two of its characters, so an escape is never split.
std::string terminalSafe(std::string_view text, size_t maxCharacters = std::string_view::npos);

// The characters of text that is UTF-8 (as terminalSafe makes it): its bytes
// less the continuation bytes.
size_t characters(std::string_view text);

// Whether the code point is a control: C0 (below U+0020), DEL or C1
// (U+0080..U+009F).
bool isControl(uint32_t code);

// Whether the code point is an invisible character that changes how the text
// around it is shown: the bidirectional embeddings, overrides and isolates
// (U+202A..U+202E, U+2066..U+2069) and marks, the zero-width characters, the
// other format characters of Unicode (general category Cf) and the line and
// paragraph separators.
bool isInvisibleFormat(uint32_t code);

// The length of the valid UTF-8 sequence at the start of text (not empty)
// and its code point; 0 when the bytes there are not one (overlong forms,
// surrogates and code points past U+10FFFF included).
size_t decodeUtf8(std::string_view text, uint32_t& code);

}  // namespace posix
