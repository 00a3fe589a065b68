// The function-key viewers of the table: the pile (F5), the stock (F6) and
// the computer's hand turned face up or down (F9).
#pragma once

#include "game/dialog/game.h"

namespace qav {

// F5: "Cards in the Pile" on page 1, top card first; a key; back to the table.
void pileViewer(Game& g);
// F6: "Cards in the Stock" on page 1, next card first; a key; back to the table.
void stockViewer(Game& g);
// F9: SHOWCOMP toggled and the computer's hand redrawn; nothing while settling.
void toggleComputerHand(Game& g);
// Whether F9 turns the computer's hand now: while no gin or knock is settled.
bool computerHandTurns(const GameState& s);

}  // namespace qav
