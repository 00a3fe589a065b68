// FNV-1a (64 bits) over a text: tells one text from an edited or cut one,
// which is all the files' check lines and notes ask of a hash.
#pragma once

#include <cstdint>
#include <string_view>

namespace posix {

inline uint64_t fnv1a(std::string_view bytes) {
  uint64_t h = 0xcbf29ce484222325ull;
  for (const unsigned char c : bytes) {
    h ^= c;
    h *= 0x100000001b3ull;
  }
  return h;
}

}  // namespace posix
