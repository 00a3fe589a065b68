// The game's one random source: seeded from the time of day, it serves the
// shuffle, the suit symbols, the first dealer and the computer's random pick.
// Its sequence for a seed is our own (a 64-bit linear congruential generator);
// only the seeding rule and the mapping onto 1..n are fixed. A study (the
// self-play tool) may give it a deal source instead of the clock.
#pragma once

#include <cstdint>

namespace qav {

// A study's deals: a 64-bit seed for every deal, drawn in turn from one study
// seed (SplitMix64), so a study is not held to the 3,600 deals the clock's
// minute and second can seed. The game itself never has one.
class DealSeeds {
 public:
  explicit DealSeeds(uint64_t studySeed) : state_(studySeed) {}
  uint64_t next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }

 private:
  uint64_t state_;
};

class Random {
 public:
  explicit Random(uint32_t seed = 0) { reseed(seed); }
  void reseed(uint32_t seed) { seedState(seed); }
  // The seed of a deal: the clock's, unless a study's deal source is set,
  // which then gives the seed instead.
  void reseedForDeal(uint32_t clockSeed) {
    if (deals_ != nullptr)
      seedState(deals_->next());
    else
      seedState(clockSeed);
  }
  // From now on every deal takes its seed from `deals` (nullptr: the clock's
  // again); the source must outlive this one.
  void dealFrom(DealSeeds* deals) { deals_ = deals; }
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
  // Every 64-bit seed gives its own state: the multiplier is odd.
  void seedState(uint64_t seed) { state_ = 0x9E3779B97F4A7C15ull ^ (seed * 0xBF58476D1CE4E5B9ull); }

  uint64_t state_ = 0;
  DealSeeds* deals_ = nullptr;
};

}  // namespace qav
