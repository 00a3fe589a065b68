// The key legend: what the wait in progress accepts, in a few short lines
// ("+ Ins" "take"), for a backend to show beside the 40 x 25 screen where the
// terminal leaves room for it. It is no part of the screen's pages: a program
// sets it before a wait from the same tables that decide the accepted keys,
// and the pages are the same with or without it.
#pragma once

#include <string>
#include <vector>

namespace console {

struct LegendEntry {
  std::string keys;    // the keys as the player types them, e.g. "F10 Alt+0"
  std::string action;  // what they do, e.g. "go out"
  bool operator==(const LegendEntry&) const = default;
};

// In the order shown, top to bottom; empty: no legend.
using Legend = std::vector<LegendEntry>;

}  // namespace console
