// The player's marking of a settled hand on the table: the hand grouped by
// its marks, the question "Is your hand played the way you want it?", the
// marking keys on the hand in position order and the check of F10. The rules
// of the marks are in marks.h.
#pragma once

#include "game/dialog/game.h"
#include "game/scoring/marks.h"

namespace qav {

// The marking of hand SETTLEH on its work copy `work` (workCopyOf(SETTLEH)), once the
// proposal has filled TAGP: grouped display (which sets TAGQ and HANDCOUNT),
// then for the player the question, the marking keys and the check. Ends with
// HANDCOUNT of the accepted marking; returns false when the knocker withdraws
// with Esc. For the computer's hand only the grouped display is done.
bool markSettledHand(Game& g, int work);

}  // namespace qav
