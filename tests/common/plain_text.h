// Whether a text the programs wrote is plain: whole UTF-8 characters and no
// control character (C0, DEL or C1) but the one its format allows, such as
// the tab between a line's fields or the end of a line.
#pragma once

#include <cstdint>
#include <string_view>

#include "posix/safe_text.h"

namespace qavtest {

inline bool isPlainText(std::string_view text, char allowedControl) {
  while (!text.empty()) {
    uint32_t code = 0;
    const size_t len = posix::decodeUtf8(text, code);
    if (len == 0 || (posix::isControl(code) && code != static_cast<uint32_t>(allowedControl)))
      return false;
    text.remove_prefix(len);
  }
  return true;
}

}  // namespace qavtest
