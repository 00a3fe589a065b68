// Numbers on the game's screens stand right-aligned in fixed fields ("##",
// "####"), some with a sign column after the digits ("####-").
#pragma once

#include <cstdlib>
#include <string>

namespace qav {

// The number right-aligned in a field of `width` characters (wider numbers
// keep all their digits).
inline std::string numberField(int value, int width) {
  std::string s = std::to_string(value);
  if (static_cast<int>(s.size()) < width) s.insert(0, width - s.size(), ' ');
  return s;
}

// The digits right-aligned in `width`, then a sign column: "-" or a blank.
inline std::string signedNumberField(int value, int width) {
  return numberField(std::abs(value), width) + (value < 0 ? "-" : " ");
}

}  // namespace qav
