// A byte written as \xHH (two lower-case hex digits): the one escape of the
// texts the programs write for people and for their own files (a terminal
// line's control characters, the history's and the kept match's names).
#pragma once

#include <string>

namespace posix {

inline void appendHexEscape(std::string& out, unsigned char byte) {
  constexpr char kDigits[] = "0123456789abcdef";
  out += "\\x";
  out += kDigits[byte >> 4];
  out += kDigits[byte & 15];
}

}  // namespace posix
