// A composed frame's row as text, for the tests of what the terminal shows.
#pragma once

#include <string>

#include "console/terminal/screen_writer.h"

namespace console::terminal {

// Columns from..to of row r (0-based): ASCII glyphs as they are, others as '?'.
inline std::string rowText(const Frame& f, int r, int from, int to) {
  std::string out;
  for (int c = from; c <= to; ++c) {
    const char32_t g = f.cell(r, c).glyph;
    out.push_back(g < 0x80 ? static_cast<char>(g) : '?');
  }
  return out;
}

}  // namespace console::terminal
