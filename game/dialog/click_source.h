// What a click does in the game's key reads: the wait in progress (the turn,
// the marking, a dialog) lends the reader a source of click regions, asked
// anew at every read from the state as it is then. Beside it the reader itself
// makes the labels "Y=Yes" and "N=No" buttons wherever the read takes Y or N,
// and the key legend's lines are buttons in every read.
#pragma once

#include <functional>
#include <utility>

#include "console/pointer.h"

namespace qav {

class Game;

// Adds the regions of the wait in progress to a click map.
using ClickSource = std::function<void(const Game&, console::ClickMap&)>;

// The Game's part that holds it (none: only the labels and the legend).
struct GameClicks {
  ClickSource clickSource;
};

// Lends a source to the reads of a scope, and gives the one before back at
// its end (a function-key screen in between starts with none).
class ClickSourceScope {
 public:
  ClickSourceScope(GameClicks& g, ClickSource source)
      : g_(g), before_(std::exchange(g.clickSource, std::move(source))) {}
  ~ClickSourceScope() { g_.clickSource = std::move(before_); }
  ClickSourceScope(const ClickSourceScope&) = delete;
  ClickSourceScope& operator=(const ClickSourceScope&) = delete;

 private:
  GameClicks& g_;
  ClickSource before_;
};

}  // namespace qav
