// terminalSafe: a small UTF-8 decoder that escapes controls and invisible
// format characters and replaces malformed sequences one byte at a time.
#include "posix/safe_text.h"

#include <cstdint>

#include "posix/hex_escape.h"

namespace posix {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// The format characters of Unicode 15 (general category Cf), and the line
// and paragraph separators, as ranges of code points.
struct Range {
  uint32_t first, last;
};
constexpr Range kInvisibleFormats[] = {
    {0x00AD, 0x00AD},   {0x0600, 0x0605},   {0x061C, 0x061C},   {0x06DD, 0x06DD},
    {0x070F, 0x070F},   {0x0890, 0x0891},   {0x08E2, 0x08E2},   {0x180E, 0x180E},
    {0x200B, 0x200F},   {0x2028, 0x202E},   {0x2060, 0x2064},   {0x2066, 0x206F},
    {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD}, {0x110CD, 0x110CD},
    {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0001, 0xE0001},
    {0xE0020, 0xE007F},
};

// \uNNNN, or \UNNNNNNNN past U+FFFF, in lower-case hex digits.
std::string codeEscape(uint32_t code) {
  constexpr char kDigits[] = "0123456789abcdef";
  const int digits = code > 0xFFFF ? 8 : 4;
  std::string out = code > 0xFFFF ? "\\U" : "\\u";
  for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) out += kDigits[(code >> shift) & 15];
  return out;
}

// The shown form of the character at the start of text, and how many bytes
// of text it stands for.
std::string_view shownForm(std::string_view text, std::string& scratch, size_t& used) {
  uint32_t code = 0;
  const size_t len = decodeUtf8(text, code);
  used = len == 0 ? 1 : len;
  if (len == 0) return kReplacement;
  if (code == '\\') return "\\\\";
  if (isControl(code)) {
    scratch.clear();
    appendHexEscape(scratch, static_cast<unsigned char>(code));
    return scratch;
  }
  if (isInvisibleFormat(code)) return scratch = codeEscape(code);
  return text.substr(0, len);
}

}  // namespace

size_t characters(std::string_view text) {
  size_t n = 0;
  for (const char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  return n;
}

bool isInvisibleFormat(uint32_t code) {
  for (const Range& r : kInvisibleFormats)
    if (code >= r.first && code <= r.last) return true;
  return false;
}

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

std::string terminalSafe(std::string_view text, size_t maxCharacters) {
  std::string out;
  out.reserve(text.size());
  std::string scratch;
  size_t shown = 0;
  while (!text.empty()) {
    size_t used = 0;
    const std::string_view form = shownForm(text, scratch, used);
    const size_t width = characters(form);
    if (width > maxCharacters - shown) break;
    out.append(form);
    shown += width;
    text.remove_prefix(used);
  }
  return out;
}

}  // namespace posix
