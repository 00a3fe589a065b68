// The computer's turn: the up-card offer both ways, taking the pile card or
// drawing from the stock, giving back a pile card it would discard at once,
// the discard, and the knock decision.
#pragma once

#include "game/dialog/game.h"
#include "game/flow/loop.h"

namespace qav {

// The computer's-turn entry: ends the hand with no score when the last turn
// began with 2 stock cards, else hands the turn over, asks for the draw
// decision and plays the turn. Returns kPlayerTurn, kGinOrKnock (KNOCKER =
// COMP, its discard face down on the pile) or kNoScore.
Entry computerTurn(Game& g);

}  // namespace qav
