// terminalSafe: a small UTF-8 decoder that escapes controls and replaces
// malformed sequences one byte at a time.
#include "posix/safe_text.h"

#include <cstdint>

#include "posix/hex_escape.h"

namespace posix {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

}  // namespace

bool isControl(uint32_t code) {
  return code < 0x20 || code == 0x7F || (code >= 0x80 && code <= 0x9F);
}

size_t decodeUtf8(std::string_view s, uint32_t& code) {
  const auto b0 = static_cast<unsigned char>(s[0]);
  size_t len = 0;
  uint32_t min = 0;
  if (b0 < 0x80) {
    code = b0;
    return 1;
  } else if ((b0 & 0xE0) == 0xC0) {
    len = 2, code = b0 & 0x1F, min = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    len = 3, code = b0 & 0x0F, min = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    len = 4, code = b0 & 0x07, min = 0x10000;
  } else {
    return 0;
  }
  if (s.size() < len) return 0;
  for (size_t i = 1; i < len; ++i) {
    const auto b = static_cast<unsigned char>(s[i]);
    if ((b & 0xC0) != 0x80) return 0;
    code = (code << 6) | (b & 0x3F);
  }
  if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return len;
}

std::string terminalSafe(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    uint32_t code = 0;
    const size_t len = decodeUtf8(text, code);
    if (len == 0) {
      out += kReplacement;
      text.remove_prefix(1);
      continue;
    }
    if (isControl(code))
      appendHexEscape(out, static_cast<unsigned char>(code));
    else if (code == '\\')
      out += "\\\\";
    else
      out.append(text.substr(0, len));
    text.remove_prefix(len);
  }
  return out;
}

}  // namespace posix
