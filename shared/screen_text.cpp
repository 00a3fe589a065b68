// Outside text for the screen: its characters and its rows.
#include "shared/screen_text.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "console/cp437.h"
#include "posix/safe_text.h"

namespace qav {

std::string screenText(std::string_view text) {
  std::string out;
  while (!text.empty()) {
    uint32_t code = 0;
    const size_t len = posix::decodeUtf8(text, code);
    text.remove_prefix(len == 0 ? 1 : len);
    const bool shown = len != 0 && !posix::isControl(code);
    const auto glyph = shown ? console::unicodeToCp437(code) : std::nullopt;
    out.push_back(glyph ? static_cast<char>(*glyph) : '?');
  }
  return out;
}

std::vector<std::string> fitRows(std::string_view text, size_t width, size_t maxRows) {
  std::vector<std::string> rows;
  std::string row;
  while (!text.empty()) {
    if (text.front() == ' ') {
      text.remove_prefix(1);
      continue;
    }
    const size_t word = std::min(text.find(' '), text.size());
    const size_t gap = row.empty() ? 0 : 1;
    if (!row.empty() && row.size() + gap + word > width) {
      rows.push_back(std::move(row));
      row.clear();
      continue;
    }
    const size_t take = std::min(word, width - row.size() - gap);
    row.append(gap, ' ').append(text.substr(0, take));
    text.remove_prefix(take);
  }
  if (!row.empty()) rows.push_back(std::move(row));
  if (rows.size() > maxRows) {
    rows.resize(maxRows);
    rows.back() = rows.back().substr(0, width - 3) + "...";
  }
  return rows;
}

}  // namespace qav
