// The key legend: what the wait in progress accepts, in a few short lines
// ("+ Ins" "take"), for a backend to show beside the 40 x 25 screen where the
// terminal leaves room for it; a click on a line gives that line's first key. It is no part of the
// screen's pages: a program sets it before a wait from the same tables that decide the accepted
// keys, and the pages are the same with or without it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "console/types.h"

namespace console {

struct LegendEntry {
  std::string keys;    // the keys as the player types them, e.g. "F10 Alt+0"
  std::string action;  // what they do, e.g. "go out"
  // The key a click on the line gives (the first key of the line); none: a
  // click there does nothing.
  std::optional<Key> key{};
  // Entries are alike when they read alike: the key follows from the words.
  bool operator==(const LegendEntry& o) const { return keys == o.keys && action == o.action; }
};

// In the order shown, top to bottom; empty: no legend.
using Legend = std::vector<LegendEntry>;

}  // namespace console
