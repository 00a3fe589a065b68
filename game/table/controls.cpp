// The three controls of the player's turn: what each shows, remembers and
// does when the control moves between the pile/stock, the arrows and the hand.
#include "game/table/controls.h"

#include <algorithm>

#include "game/dialog/messages.h"
#include "game/state/card_moves.h"
#include "game/table/draw.h"

namespace qav {

namespace {

// The column of position `pos` of a control level.
int column(ControlLevel level, int pos) {
  // pos must be one that CTLCOL fills: 1..2 for the pile and stock, 1..12 for the arrows, 1..11
  // for the hand. Other entries hold column 0.
  return CTLCOL[static_cast<int>(level)][pos];
}

}  // namespace

// The flags alone are reset: the position fields keep their old values, and nothing is blanked on
// the screen.
void clearControls(Turn& t) {
  t.psRemembered = t.psShown = false;
  t.arrowExists = t.arrowBright = false;
  t.flashRemembered = t.flashing = false;
}

// Any other key leaves pos as it is. With upper 11, Right from 11 gives 12 and wraps to 1; Left
// from 1 gives 0 and wraps to 11.
int stepWithWrap(const KeyReader& r, int pos, int upper) {
  if (r.EXTKEY && r.KEYCODE == console::sc::kLeft) --pos;
  if (r.EXTKEY && r.KEYCODE == console::sc::kRight) ++pos;
  if (pos > upper) return 1;
  if (pos < 1) return upper;
  return pos;
}

void showPileStockArrow(Game& g) {
  drawArrow(g, kArrowUp, kPileArrowRow, column(ControlLevel::kPileStock, g.turn.CTLPOS));
  g.turn.psPos = g.turn.CTLPOS;
  g.turn.psRemembered = g.turn.psShown = true;
}

void erasePileStockArrow(Game& g) {
  eraseArrow(g, kPileArrowRow, column(ControlLevel::kPileStock, g.turn.psPos));
  g.turn.psShown = false;
}

void togglePileStockArrow(Game& g) {
  // While the up-card question stands no arrow is remembered, so the step starts from CTLPOS,
  // which controlToLevel1 set to the pile.
  const int from = g.turn.psRemembered ? g.turn.psPos : g.turn.CTLPOS;
  if (g.turn.psRemembered) erasePileStockArrow(g);
  g.turn.CTLPOS = kPilePos + kStockPos - from;  // the other of the two
  showPileStockArrow(g);
}

void showInsertionArrow(Game& g) {
  drawArrow(g, kArrowDown, kInsertRow, column(ControlLevel::kArrows, g.turn.CTLPOS));
  g.turn.ARROWPOS = g.turn.CTLPOS;
  g.turn.arrowExists = g.turn.arrowBright = true;
}

void eraseInsertionArrow(Game& g) {
  // Only an arrow that is there is blanked: row 16 may hold other marks.
  if (g.turn.arrowExists) eraseArrow(g, kInsertRow, column(ControlLevel::kArrows, g.turn.ARROWPOS));
  g.turn.arrowExists = g.turn.arrowBright = false;
}

void moveInsertionArrow(Game& g) {
  // The old arrow goes first, since showInsertionArrow overwrites ARROWPOS, the record of where it
  // stands.
  if (g.turn.arrowExists) eraseInsertionArrow(g);
  // Ten cards have 11 insertion places, counting both ends; eleven cards have 12.
  g.turn.CTLPOS = stepWithWrap(g.keys, g.turn.CTLPOS, g.turn.HAS11 ? 12 : 11);
  showInsertionArrow(g);
}

// arrowExists stays set, so controlToLevel2 finds the arrow again and relights it at ARROWPOS.
void dimInsertionArrow(Game& g) {
  drawDimArrow(g, kArrowDown, kInsertRow, column(ControlLevel::kArrows, g.turn.ARROWPOS));
  g.turn.arrowBright = false;
}

void reshowInsertionArrow(Game& g) {
  g.turn.CTLPOS = g.turn.ARROWPOS;
  showInsertionArrow(g);
}

void flashHandCard(Game& g, int hand) {
  g.turn.FLASHPOS = g.turn.CTLPOS;
  flashSymbol(g, g.cards.HAND[hand][g.turn.CTLPOS], kPlayerRow,
              column(ControlLevel::kHandCard, g.turn.CTLPOS));
  g.turn.flashRemembered = g.turn.flashing = true;
}

void flashHandCard(Game& g) {
  flashHandCard(g, g.sides.CURH);
}

// FLASHPOS and flashRemembered are kept, which lets controlToLevel3 return to the same card.
void stopFlashing(Game& g) {
  g.turn.flashing = false;
  steadySymbol(g);
}

void moveFlashingCard(Game& g, int hand) {
  // One blinking cell is remembered at a time; starting the next blink first would leave the old
  // symbol blinking with no record of it.
  if (g.turn.flashing) stopFlashing(g);
  g.turn.CTLPOS = stepWithWrap(g.keys, g.turn.CTLPOS, g.turn.HAS11 ? 11 : 10);
  flashHandCard(g, hand);
}

void moveFlashingCard(Game& g) {
  moveFlashingCard(g, g.sides.CURH);
}

void moveCardTo(Game& g, int hand, int f, int a) {
  if (g.turn.flashing) stopFlashing(g);
  // The card's new slot comes back from the move. From slot 3 to slot 7, slots 3 to 6 are redrawn,
  // then 7; if it lands where it was, its own slot alone is redrawn.
  const int slot = moveWithinHand(g, hand, Slot{f}, InsertionPos{a});
  // The slots the card passed, then its own: the position ends on it.
  for (int i = std::min(f, slot); i <= std::max(f, slot); ++i)
    if (i != slot) drawHandCard(g, hand, i, kPlayerRow);
  drawHandCard(g, hand, slot, kPlayerRow);
  eraseInsertionArrow(g);
  g.turn.CTLLEVEL = ControlLevel::kHandCard;
  // Must precede flashHandCard, which takes the card to blink from CTLPOS.
  g.turn.CTLPOS = slot;
  flashHandCard(g, hand);
}

void flashTakenCard(Game& g) {
  g.pen.ROW = kTakenRow;
  g.pen.COL = kTakenCol;
  drawFace(g, g.turn.TAKENCARD);
  flashSymbol(g, g.turn.TAKENCARD, kTakenRow, kTakenCol);
}

void controlToLevel1(Game& g) {
  g.turn.CTLLEVEL = ControlLevel::kPileStock;
  g.turn.topAtLevel1 = pileTop(g.cards);
  if (g.turn.UPOFFER) {
    msgDoYouWant(g);
    // Forgetting the arrow sends the choice below to the question's branch, so no arrow is drawn
    // while the up-card is offered.
    g.turn.psRemembered = false;
  }
  if (g.turn.flashing) stopFlashing(g);
  // A bright arrow is erased and forgotten; one already dimmed by controlToLevel3 stays on the
  // table for a later return.
  if (g.turn.arrowBright) eraseInsertionArrow(g);
  if (g.turn.psRemembered) {
    g.turn.CTLPOS = g.turn.psPos;
    showPileStockArrow(g);
  } else if (g.turn.UPOFFER) {
    g.turn.CTLPOS = kPilePos;  // the question stands for the arrow
  } else {
    g.turn.CTLPOS = kStockPos;
    showPileStockArrow(g);
  }
}

void controlToLevel2(Game& g) {
  g.turn.CTLLEVEL = ControlLevel::kArrows;
  if (g.turn.psShown) erasePileStockArrow(g);
  if (g.turn.arrowExists) {
    reshowInsertionArrow(g);
    return;
  }
  // Insertion place p lies just left of card p. A flashing card 3 gives place 4, on its right;
  // card 8 gives place 8, on its left. Without a flashing card, 6 is the middle of the 11 places.
  if (!g.turn.flashing)
    g.turn.CTLPOS = 6;
  else  // beside the flashing card, on the side towards the middle of the hand
    g.turn.CTLPOS = g.turn.FLASHPOS <= 5 ? g.turn.FLASHPOS + 1 : g.turn.FLASHPOS;
  showInsertionArrow(g);
}

void controlToLevel3(Game& g, int hand) {
  g.turn.CTLLEVEL = ControlLevel::kHandCard;
  if (g.turn.psShown) erasePileStockArrow(g);
  if (g.turn.arrowBright) dimInsertionArrow(g);
  // Without a remembered card the control starts at slot 5, near the middle of the hand.
  g.turn.CTLPOS = g.turn.flashRemembered ? g.turn.FLASHPOS : 5;
  flashHandCard(g, hand);
}

void controlToLevel3(Game& g) {
  controlToLevel3(g, g.sides.CURH);
}

}  // namespace qav
