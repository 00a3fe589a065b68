// The snapshot a withdrawn gin or knock goes back to.
#include "game/state/declaration.h"

#include "game/strategy/analysis.h"

namespace qav {

Declaration declarationOf(const GameState& s) {
  Declaration d{s.cards, s.sides, s.turn, s.pen, s.keys, s.settlement, {}};
  saveAnalysis(s.A, d.A);
  return d;
}

void withdrawDeclaration(GameState& s, const Declaration& d) {
  s.cards = d.cards;
  s.sides = d.sides;
  s.turn = d.turn;
  s.pen = d.pen;
  s.keys = d.keys;
  s.settlement = d.settlement;
  restoreAnalysis(s.A, d.A);
}

}  // namespace qav
