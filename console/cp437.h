// The PC character set: each of the 256 character codes as the Unicode
// character that shows its glyph, and back. Control codes 0-31 and 127 are
// glyphs here too (suits, arrows, ...), never terminal commands.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace console {

// The Unicode character drawn for a character code.
char32_t cp437ToUnicode(uint8_t code);

// The character code whose glyph is the given Unicode character, if any.
// Code 0 shows as a blank too; a typed blank is always code 32.
std::optional<uint8_t> unicodeToCp437(char32_t u);

// The printable ASCII character nearest to a character code's glyph, for
// terminals that show ASCII only: a code below 128 that is printable itself,
// an accented letter its base letter, a suit its letter (H D C S), an arrow
// ^ v > <, a frame piece + - |, a shade #; never a control character.
char cp437ToAscii(uint8_t code);

// A character code's glyph as UTF-8 bytes.
std::string cp437ToUtf8(uint8_t code);

// Appends a Unicode character as UTF-8.
void appendUtf8(std::string& out, char32_t u);

}  // namespace console
