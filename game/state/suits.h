// How a card shows in this hand: the suit symbols are drawn afresh for every
// deal (SUITSYM), so a card's symbol and colour come from the state.
#pragma once

#include "game/cards.h"
#include "game/state/state.h"

namespace qav {

// Suit symbol (CP437 3..6) of a card in this hand; 0 for a filler.
inline int cardSymbol(const Cards& c, int card) {
  return isCard(card) ? c.SUITSYM[CARDSUIT[card]] : 0;
}

// Suit colour (4 red or 0 black) of a card in this hand; black for a filler.
inline int cardColour(const Cards& c, int card) {
  const int sym = cardSymbol(c, card);
  return sym == 0 ? kBlackSuit : suitColour(sym);
}

}  // namespace qav
