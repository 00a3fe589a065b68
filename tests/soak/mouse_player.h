// A player who only clicks: at each wait a random region of the wait's click
// map (a cell inside it), a random line of the key legend, or a random cell
// anywhere (mostly on nothing). The legend's F7 and F8 lines come rarely, so
// hands are played out. A meld marking that has gone on for long is finished
// by clicks too: each marked card clicked round to blank, then the legend's
// F10 line (a marking of all blanks always passes).
#pragma once

#include <random>
#include <vector>

#include "console/headless/headless.h"
#include "console/pointer.h"
#include "game/table/layout.h"
#include "tools/headless_play.h"

namespace soak {

class MousePlayer : public selfplay::Player {
 public:
  MousePlayer(uint32_t seed, console::HeadlessBackend& backend) : rng_(seed), backend_(backend) {}

  console::Key key(const qav::GameState& g, const console::ScreenModel& shown) override {
    backend_.clicks.push_back(click(g, shown));
    ++clicks_;
    return console::HeadlessBackend::kClickInScript;
  }

  long clicks() const { return clicks_; }

 private:
  static constexpr int kMarkingPatience = 60;

  console::Click click(const qav::GameState& g, const console::ScreenModel& shown) {
    if (marking(g, shown)) {
      if (++markingClicks_ > kMarkingPatience) return finishMarking(g, shown);
    } else {
      markingClicks_ = 0;
    }
    const double roll = unit();
    if (roll < 0.8 && !shown.clicks.empty()) {
      const console::ClickRegion& r = shown.clicks[pick(shown.clicks.size())];
      return console::Click{r.button, r.top + static_cast<int>(pick(r.bottom - r.top + 1)),
                            r.left + static_cast<int>(pick(r.right - r.left + 1)), -1};
    }
    if (roll < 0.95 && !shown.legend.empty()) {
      const size_t line = pick(shown.legend.size());
      const auto& key = shown.legend[line].key;
      const bool leaves = key && (*key == console::ext(console::sc::f(7)) ||
                                  *key == console::ext(console::sc::f(8)));
      if (!leaves || unit() < 0.05) return legendLine(static_cast<int>(line));
    }
    const console::Button buttons[] = {console::Button::kLeft, console::Button::kLeft,
                                       console::Button::kWheelUp, console::Button::kWheelDown};
    return console::Click{buttons[pick(4)], 1 + static_cast<int>(pick(console::kRows)),
                          1 + static_cast<int>(pick(console::kCols)), -1};
  }

  // The player's marking: after a gin or knock, the legend offers F10.
  static bool marking(const qav::GameState& g, const console::ScreenModel& shown) {
    return g.sides.KNOCKER != 0 && legendLineOf(shown, console::sc::kF10) >= 0 &&
           g.keys.VALIDEXT.find(static_cast<char>(console::sc::kF10)) != std::string::npos;
  }

  static int legendLineOf(const console::ScreenModel& shown, uint8_t scan) {
    for (size_t i = 0; i < shown.legend.size(); ++i)
      if (shown.legend[i].key == console::ext(scan)) return static_cast<int>(i);
    return -1;
  }

  static console::Click legendLine(int line) {
    return console::Click{console::Button::kLeft, 0, 0, line};
  }

  // The first card with a mark clicked (round to blank), then F10.
  console::Click finishMarking(const qav::GameState& g, const console::ScreenModel& shown) {
    for (int p = 1; p <= 10; ++p)
      if (g.A.TAGP[static_cast<size_t>(p - 1)] != ' ')
        return console::Click{console::Button::kLeft, qav::kPlayerRow, qav::cardCol(p), -1};
    markingClicks_ = 0;
    return legendLine(legendLineOf(shown, console::sc::kF10));
  }

  double unit() { return std::uniform_real_distribution<double>(0.0, 1.0)(rng_); }
  size_t pick(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng_); }

  std::mt19937 rng_;
  console::HeadlessBackend& backend_;
  int markingClicks_ = 0;
  long clicks_ = 0;
};

}  // namespace soak
