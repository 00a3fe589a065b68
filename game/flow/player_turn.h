// The player's turn: the pile/stock arrow, the insertion arrows and the
// flashing card, the keys of the three control levels as tables of key,
// condition and action, taking a card, putting it in, moving cards, and the
// discard that ends the turn.
#pragma once

#include "game/dialog/game.h"
#include "game/flow/loop.h"

namespace qav {

// The player's-turn entry: ends the hand with no score when the last turn
// began with 2 stock cards (STOCK2), else hands the turn over and plays it.
// Returns kComputerTurn, kGinOrKnock (F10, KNOCKER = PLYR) or kNoScore.
Entry playerTurn(Game& g);

// The player's turn from its start (after the hand-over): the turn-start
// steps, then the key loop; restarts itself after "It is still your turn.".
Entry playTurn(Game& g);

// Goes on with the turn after a withdrawn gin or knock. Expects TURNSTEP,
// UPOFFER, CTLLEVEL, CTLPOS and the control flags as they were at F10, and the
// hand and the pile redrawn; draws the controls again (the taken card apart
// and blinking at kTakenApart, the flashing card at kInHand) and continues at
// the insertion arrows or the flashing card.
Entry playerTurnResume(Game& g);

// The discard steps shared by the end of a turn and a gin or knock: the card
// taken apart (at kTakenApart), else the one in slot FLASHPOS, leaves HAND(hand)
// and goes on the pile (face down once KNOCKER is set); with the card taken
// apart its place is erased, otherwise the player's row closes up (slots after
// it move left and are redrawn at row 17, the eleventh place is erased) and
// HAS11 = false; TURNSTEP = kDiscarded. From a work copy (hand 3 or 4) it is
// the discard of a gin or knock, and SETTLEH becomes the hand whose
// settlement begins. The controls' flags are left as they were. Returns the
// card discarded.
int discardCard(Game& g, int hand);

}  // namespace qav
