// The controls of the player's turn on the table: the pile/stock arrow, the
// insertion arrow above the hand and the flashing card, with their remembered
// state in GameState, and the moves of control between the three levels.
#pragma once

#include "game/dialog/game.h"

namespace qav {

// All control flags cleared: nothing shown, nothing remembered.
void clearControls(Turn& t);

// Step pos by the key just read (Left -1, Right +1), wrapping 1..upper.
int stepWithWrap(const KeyReader& r, int pos, int upper);

// Pile/stock arrow at row 11, column CTLCOL(1, CTLPOS); remembered and shown.
void showPileStockArrow(Game& g);
// Blanks it; its position stays remembered.
void erasePileStockArrow(Game& g);
// To the other of pile and stock.
void togglePileStockArrow(Game& g);

// Insertion arrow at row 16, column CTLCOL(2, CTLPOS); ARROWPOS = CTLPOS; bright.
void showInsertionArrow(Game& g);
void eraseInsertionArrow(Game& g);
// One step left or right by the key just read (wrap at 11, or 12 with eleven cards).
void moveInsertionArrow(Game& g);
// Redrawn in ARROWCLR - 8; stays on the table.
void dimInsertionArrow(Game& g);
// CTLPOS = ARROWPOS and shown bright again.
void reshowInsertionArrow(Game& g);

// Hand card at CTLPOS of hand `hand` (CURH when not named) starts blinking;
// FLASHPOS = CTLPOS.
void flashHandCard(Game& g, int hand);
void flashHandCard(Game& g);
// The blinking symbol drawn steady again.
void stopFlashing(Game& g);
// One card left or right by the key just read (wrap at 10, or 11 with eleven
// cards), in hand `hand` (CURH when not named).
void moveFlashingCard(Game& g, int hand);
void moveFlashingCard(Game& g);
// Moves the card in slot f of hand `hand` to insertion position a, redrawing
// the slots it passes on the player's row, and makes it the flashing card at
// kHandCard (CTLPOS = its new slot); the insertion arrow goes.
void moveCardTo(Game& g, int hand, int f, int a);
// TAKENCARD drawn at the taken-card place with its symbol blinking.
void flashTakenCard(Game& g);

// The control moves to the pile/stock arrow, the insertion arrows or the hand
// (`hand`, CURH when not named).
void controlToLevel1(Game& g);
void controlToLevel2(Game& g);
void controlToLevel3(Game& g, int hand);
void controlToLevel3(Game& g);

}  // namespace qav
