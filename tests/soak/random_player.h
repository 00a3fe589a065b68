// A player who presses random keys: mostly keys the waiting read accepts
// (function keys now and then, F7 and F8 rarely), sometimes any key at all.
// Two exceptions keep hands moving and the deck honest: the diagnostic card
// entries (Shift-F1, Shift-F2, Ctrl-F9, Ctrl-F10), which put any card into a
// hand by design, are pressed only when asked for; and a meld marking that
// has gone on for long is finished with all marks blank, a marking that
// always passes.
#pragma once

#include <random>
#include <string>
#include <vector>

#include "tools/headless_play.h"

namespace soak {

namespace sc = console::sc;
using console::Key;

class RandomPlayer : public selfplay::Player {
 public:
  explicit RandomPlayer(uint32_t seed, bool cardEntries = false)
      : rng_(seed), cardEntries_(cardEntries) {}

  Key key(const qav::GameState& g, const console::ScreenModel& shown) override {
    if (selfplay::anyKeyWait(shown)) return anyKey();
    if (marking(g)) {
      if (++markingKeys_ > kMarkingPatience) return finishMarking(g);
    } else {
      markingKeys_ = 0;
      blanks_ = 0;
    }
    const double roll = unit();
    if (roll < 0.10) return anyKey();
    if (roll < 0.13 && g.keys.FKEYHI != 0) return functionKey();
    std::vector<Key> keys;
    for (char c : g.keys.VALIDKEYS) keys.push_back(console::ch(c));
    for (char c : g.keys.VALIDEXT) {
      const auto code = static_cast<uint8_t>(c);
      if (cardEntries_ || !isCardEntry(code)) keys.push_back(console::ext(code));
    }
    if (keys.empty()) return anyKey();
    return keys[pick(keys.size())];
  }

 private:
  static constexpr int kMarkingPatience = 60;

  static bool isCardEntry(uint8_t code) {
    return code == sc::shiftF(1) || code == sc::shiftF(2) || code == sc::kCtrlF9 ||
           code == sc::kCtrlF10;
  }

  // The meld marking's own key read: after a gin or knock, F10 checks.
  static bool marking(const qav::GameState& g) {
    return g.sides.KNOCKER != 0 &&
           g.keys.VALIDEXT.find(static_cast<char>(sc::kF10)) != std::string::npos;
  }

  // Ten blanks from the flashing card on, then F10.
  Key finishMarking(const qav::GameState& g) {
    if (g.turn.CTLLEVEL != qav::ControlLevel::kHandCard) return console::ext(sc::kDown);
    if (blanks_ < 10) {
      ++blanks_;
      return console::ch(' ');
    }
    blanks_ = 0;
    markingKeys_ = 0;
    return console::ext(sc::kF10);
  }

  Key functionKey() {
    // F1..F6, F9 and Shift-F3 open a screen; F7 and F8 ask before they end
    // the hand or the game, so they come less often.
    static const std::vector<std::pair<uint8_t, int>> kWeights = {
        {sc::f(1), 4}, {sc::f(2), 4}, {sc::f(3), 4}, {sc::f(4), 4},      {sc::f(5), 4},
        {sc::f(6), 4}, {sc::f(9), 4}, {sc::f(7), 1}, {sc::shiftF(3), 4}, {sc::f(8), 1}};
    static const std::vector<std::pair<uint8_t, int>> kEntries = {{sc::shiftF(1), 4},
                                                                  {sc::shiftF(2), 4}};
    std::vector<std::pair<uint8_t, int>> weights = kWeights;
    if (cardEntries_) weights.insert(weights.end(), kEntries.begin(), kEntries.end());
    int total = 0;
    for (const auto& w : weights) total += w.second;
    int r = static_cast<int>(pick(static_cast<size_t>(total)));
    for (const auto& w : weights) {
      if (r < w.second) return console::ext(w.first);
      r -= w.second;
    }
    return console::ext(sc::f(1));
  }

  // Any key of the keyboard but the card entries, F7 and F8: a printable
  // character, Enter, Esc, Backspace, Tab, or an extended key.
  Key anyKey() {
    if (unit() < 0.5) {
      static const std::string kSpecial = "\r\x1b\b\t";
      const size_t n = 95 + kSpecial.size();
      const size_t i = pick(n);
      return console::ch(i < 95 ? static_cast<char>(' ' + i) : kSpecial[i - 95]);
    }
    for (;;) {
      const auto code =
          static_cast<uint8_t>(sc::kShiftTab + pick(sc::kCtrlF10 - sc::kShiftTab + 1));
      if ((cardEntries_ || !isCardEntry(code)) && code != sc::f(7) && code != sc::f(8))
        return console::ext(code);
    }
  }

  double unit() { return std::uniform_real_distribution<double>(0.0, 1.0)(rng_); }
  size_t pick(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng_); }

  std::mt19937 rng_;
  bool cardEntries_;
  int markingKeys_ = 0;
  int blanks_ = 0;
};

}  // namespace soak
