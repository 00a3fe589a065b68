// What a gin or knock may take back. A declared gin or knock that the player
// withdraws, or that the knock check refuses, gives the player's turn back
// exactly as it stood when F10 was pressed; this is the one list of what
// that puts back. The match and the options are never changed by a
// declaration that is taken back, so they (and anything added to them) are
// left as they are.
#pragma once

#include "game/state/state.h"

namespace qav {

struct Declaration {
  Cards cards;            // the hands, their work copies and the pile
  Sides sides;            // the hand in play and who went out
  Turn turn;              // the turn step, the controls, the offer
  Pen pen;                // the page and the message area
  KeyReader keys;         // the lists of the read the turn was in
  Settlement settlement;  // the settlement begun
  Analysis A;             // the computer's tables, without the settlement's codes
};

// The parts of `s` a withdrawal puts back, as they are now.
Declaration declarationOf(const GameState& s);

// Puts back what `d` holds into `s`; every other part stays as it is.
void withdrawDeclaration(GameState& s, const Declaration& d);

}  // namespace qav
