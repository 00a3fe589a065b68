// The end of a hand after a gin or knock: the work copies, the knocker's melds
// and the player's marking, the knock check, both announcements, the layoff,
// the scores and the Game Score sheet, the next dealer; or, on Esc or a
// refused knock, the turn given back exactly as it was.
#pragma once

#include "game/dialog/game.h"
#include "game/flow/loop.h"

namespace qav {

// Settles the hand of KNOCKER (set by the turn; for the computer its discard
// already lies face down on the pile). Returns kPlayerTurnResume after a
// withdrawn knock (TURNSTEP, UPOFFER, CTLLEVEL, CTLPOS and the control flags
// as at F10, the hand and the pile redrawn), kAnotherGame when the match is
// over (its line added to the history before the last sheet), else kNewHand
// (the winner deals).
Entry ginOrKnock(Game& g);

}  // namespace qav
