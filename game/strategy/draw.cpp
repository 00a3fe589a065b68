// The draw decision: fixed pattern tests on the pile card's neighbourhood in
// the computer's own tables. A mark of a card outside the hand is negative and
// counts like an empty cell in every test.
#include "game/cards.h"
#include "game/strategy/decisions.h"
#include "game/strategy/internal.h"

namespace qav {

DrawDecision decideDraw(const Analysis& a, int pileTop) {
  detail::requireCard(pileTop, "pile top");
  const int s = CARDSUIT[pileTop], r = CARDRANK[pileTop];
  const auto& cda = a.CDA[s];
  const auto& cdr = a.CDR;
  const int above = cda[r - 1];  // length of the sequence ending just above, if in the hand
  const int below = cda[r + 1];
  const int rs = cdr[r], ru = cdr[r - 1], rd = cdr[r + 1];
  const bool canKnock = a.CANKNOCK != 0;
  auto isShort = [](int len) { return len == 1 || len == 2; };

  // No same-suit neighbour and no free card of the rank.
  if (above < 1 && below < 1 && rs < 1) return {false, 1};
  // Joins two short sequences into one of three to five cards.
  if (isShort(above) && isShort(below) && rd < 3 && ru < 3) return {true, 2};
  // Extends a run or makes a group of four, unless a four-card meld already
  // stands and the hand cannot knock.
  if ((a.FOURMELD == 0 || canKnock) && (above > 2 || below > 2 || rs > 2)) return {true, 3};
  // Tops a two-card sequence just below, or ends one just above.
  if (r < 12 && below == 2 && rd < 3 && cdr[r + 2] < 3) return {true, 4};
  if (r > 2 && above == 2 && ru < 3 && cdr[r - 2] < 3) return {true, 5};
  // Makes a group of three with a free pair.
  if (rs == 2) return {true, 6};
  // Extends the run above (or below) of which the far end can go to a free pair.
  if (r > 3 && above > 2 && ru < 2 && cdr[r - 2] < 2 && cdr[r - 3] == 2) return {true, 7};
  if (r < 11 && below > 2 && rd < 2 && cdr[r + 2] < 2 && cdr[r + 3] == 2) return {true, 8};
  return {false, 9};
}

}  // namespace qav
