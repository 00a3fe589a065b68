// The game's one random source: seeded from the time of day, it serves the
// shuffle, the suit symbols, the first dealer and the computer's random pick.
// Its sequence for a seed is our own (a 64-bit linear congruential generator);
// only the seeding rule and the mapping onto 1..n are fixed.
#pragma once

#include <cstdint>

namespace qav {

class Random {
 public:
  explicit Random(uint32_t seed = 0) { reseed(seed); }
  void reseed(uint32_t seed) {
    state_ = 0x9E3779B97F4A7C15ull ^ (uint64_t{seed} * 0xBF58476D1CE4E5B9ull);
  }
  // A value in [0, 1).
  double next() {
    state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<double>(state_ >> 11) * (1.0 / 9007199254740992.0);
  }
  // A uniform integer 1..n: u x n + 0.5 rounded to the nearest, halves up.
  int upTo(int n) {
    int v = static_cast<int>(next() * n) + 1;
    return v > n ? n : v;
  }
  // The seed of the time of day: minutes x 100 + seconds (0..5959).
  static uint32_t seedFrom(int minute, int second) {
    return static_cast<uint32_t>(minute * 100 + second);
  }

 private:
  uint64_t state_ = 0;
};

}  // namespace qav
