// Tools for testing the computer: the dump of its analysis tables, card entry
// into a hand, and the view of its hand grouped as it has arranged its melds.
#pragma once

#include "game/dialog/game.h"

namespace qav {

// Shift-F3: the analysis tables on page 2; a key; back to the table.
void dumpScreen(Game& g);
// Shift-F2 / Ctrl-F10: enter the ten cards of hand `hand` key by key.
void cardEntry(Game& g, int hand);
// Ctrl-F9: card entry into the other hand (otherSide(of)), then the analysis rebuilt
// on it; a beep for a work copy, which has no other hand.
void cardEntryOther(Game& g, int of);
// Shift-F1: cardEntryOther of hand CURH.
void cardEntryOther(Game& g);
// Card entry into hand CURH (the served Shift-F2).
void cardEntryCurrent(Game& g);
// The computer's ten cards redrawn face up on row 4, melds first, deadwood last.
void analysisView(Game& g);

}  // namespace qav
