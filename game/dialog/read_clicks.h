// The click map of one key read of the game (click_source.h).
#pragma once

#include "console/pointer.h"
#include "game/dialog/game.h"

namespace qav {

// The labels "Y=Yes" and "N=No" on the shown page while the read takes Y and
// N, then the regions of the wait's click source.
console::ClickMap readClicks(const Game& g);

}  // namespace qav
