// What the key fuzzer does to a program, drawn from a seeded random source:
// the keys the programs use, any typed character, control bytes, escape
// sequences whole and broken, UTF-8 good and bad, bursts of all of these,
// mouse reports of both forms valid and broken, resizes, and the job-control
// and resize signals.
#pragma once

#include <cstdint>
#include <random>
#include <string>

namespace keyfuzz {

enum class Kind { kKey, kText, kControl, kEscape, kUtf8, kBurst, kResize, kSignal, kMouse };
constexpr int kKinds = 9;
const char* kindName(Kind kind);

struct Action {
  Kind kind = Kind::kKey;
  std::string bytes;       // sent to the program (kKey .. kBurst)
  int rows = 0, cols = 0;  // kResize
  int signal = 0;          // kSignal; SIGSTOP means SIGSTOP, later SIGCONT
  bool keysWhileStopped = false;
  std::string describe() const;
  // Whether the program may read an Esc key from it: an Esc alone, or an
  // escape sequence the key table does not know, which arrives as Esc and
  // the characters after it.
  bool deliversEsc() const;
};

class InputSource {
 public:
  explicit InputSource(uint64_t seed) : rng_(seed) {}
  // The terminal type decides the bytes of the PC keys.
  void setTerm(std::string term) { term_ = std::move(term); }
  Action next();
  // A number in 0..n-1, for the fuzzer's other choices.
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

 private:
  std::string key();
  std::string text();
  std::string control();
  std::string escape();
  std::string utf8();
  std::string burst();
  std::string mouse();

  std::mt19937_64 rng_;
  std::string term_ = "xterm-256color";
};

}  // namespace keyfuzz
