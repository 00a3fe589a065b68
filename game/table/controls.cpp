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
  return CTLCOL[static_cast<int>(level)][pos];
}

}  // namespace

void clearControls(Turn& t) {
  t.PSREMEMBERED = t.PSSHOWN = false;
  t.ARROWEXISTS = t.ARROWBRIGHT = false;
  t.FLASHREMEMBERED = t.FLASHING = false;
}

int stepWithWrap(const KeyReader& r, int pos, int upper) {
  if (r.EXTKEY && r.KEYCODE == console::sc::kLeft) --pos;
  if (r.EXTKEY && r.KEYCODE == console::sc::kRight) ++pos;
  if (pos > upper) return 1;
  if (pos < 1) return upper;
  return pos;
}

void showPileStockArrow(Game& g) {
  drawArrow(g, kArrowUp, kPileArrowRow, column(ControlLevel::kPileStock, g.CTLPOS));
  g.PSPOS = g.CTLPOS;
  g.PSREMEMBERED = g.PSSHOWN = true;
}

void erasePileStockArrow(Game& g) {
  eraseArrow(g, kPileArrowRow, column(ControlLevel::kPileStock, g.PSPOS));
  g.PSSHOWN = false;
}

void togglePileStockArrow(Game& g) {
  const int from = g.PSREMEMBERED ? g.PSPOS : g.CTLPOS;
  if (g.PSREMEMBERED) erasePileStockArrow(g);
  g.CTLPOS = kPilePos + kStockPos - from;  // the other of the two
  showPileStockArrow(g);
}

void showInsertionArrow(Game& g) {
  drawArrow(g, kArrowDown, kInsertRow, column(ControlLevel::kArrows, g.CTLPOS));
  g.ARROWPOS = g.CTLPOS;
  g.ARROWEXISTS = g.ARROWBRIGHT = true;
}

void eraseInsertionArrow(Game& g) {
  // Only an arrow that is there is blanked: row 16 may hold other marks.
  if (g.ARROWEXISTS) eraseArrow(g, kInsertRow, column(ControlLevel::kArrows, g.ARROWPOS));
  g.ARROWEXISTS = g.ARROWBRIGHT = false;
}

void moveInsertionArrow(Game& g) {
  if (g.ARROWEXISTS) eraseInsertionArrow(g);
  g.CTLPOS = stepWithWrap(g, g.CTLPOS, g.HAS11 ? 12 : 11);
  showInsertionArrow(g);
}

void dimInsertionArrow(Game& g) {
  drawDimArrow(g, kArrowDown, kInsertRow, column(ControlLevel::kArrows, g.ARROWPOS));
  g.ARROWBRIGHT = false;
}

void reshowInsertionArrow(Game& g) {
  g.CTLPOS = g.ARROWPOS;
  showInsertionArrow(g);
}

void flashHandCard(Game& g, int hand) {
  g.FLASHPOS = g.CTLPOS;
  flashSymbol(g, g.HAND[hand][g.CTLPOS], kPlayerRow, column(ControlLevel::kHandCard, g.CTLPOS));
  g.FLASHREMEMBERED = g.FLASHING = true;
}

void flashHandCard(Game& g) {
  flashHandCard(g, g.CURH);
}

void stopFlashing(Game& g) {
  g.FLASHING = false;
  steadySymbol(g);
}

void moveFlashingCard(Game& g, int hand) {
  if (g.FLASHING) stopFlashing(g);
  g.CTLPOS = stepWithWrap(g, g.CTLPOS, g.HAS11 ? 11 : 10);
  flashHandCard(g, hand);
}

void moveFlashingCard(Game& g) {
  moveFlashingCard(g, g.CURH);
}

void moveCardTo(Game& g, int hand, int f, int a) {
  if (g.FLASHING) stopFlashing(g);
  const int slot = moveWithinHand(g, hand, f, a);
  // The slots the card passed, then its own: the position ends on it.
  for (int i = std::min(f, slot); i <= std::max(f, slot); ++i)
    if (i != slot) drawHandCard(g, hand, i, kPlayerRow);
  drawHandCard(g, hand, slot, kPlayerRow);
  eraseInsertionArrow(g);
  g.CTLLEVEL = ControlLevel::kHandCard;
  g.CTLPOS = slot;
  flashHandCard(g, hand);
}

void flashTakenCard(Game& g) {
  g.ROW = kTakenRow;
  g.COL = kTakenCol;
  drawFace(g, g.TAKENCARD);
  flashSymbol(g, g.TAKENCARD, kTakenRow, kTakenCol);
}

void controlToLevel1(Game& g) {
  g.CTLLEVEL = ControlLevel::kPileStock;
  g.TOPATLEVEL1 = pileTop(g);
  if (g.UPOFFER) {
    msgDoYouWant(g);
    g.PSREMEMBERED = false;
  }
  if (g.FLASHING) stopFlashing(g);
  if (g.ARROWBRIGHT) eraseInsertionArrow(g);
  if (g.PSREMEMBERED) {
    g.CTLPOS = g.PSPOS;
    showPileStockArrow(g);
  } else if (g.UPOFFER) {
    g.CTLPOS = kPilePos;  // the question stands for the arrow
  } else {
    g.CTLPOS = kStockPos;
    showPileStockArrow(g);
  }
}

void controlToLevel2(Game& g) {
  g.CTLLEVEL = ControlLevel::kArrows;
  if (g.PSSHOWN) erasePileStockArrow(g);
  if (g.ARROWEXISTS) {
    reshowInsertionArrow(g);
    return;
  }
  if (!g.FLASHING)
    g.CTLPOS = 6;
  else  // beside the flashing card, on the side towards the middle of the hand
    g.CTLPOS = g.FLASHPOS <= 5 ? g.FLASHPOS + 1 : g.FLASHPOS;
  showInsertionArrow(g);
}

void controlToLevel3(Game& g, int hand) {
  g.CTLLEVEL = ControlLevel::kHandCard;
  if (g.PSSHOWN) erasePileStockArrow(g);
  if (g.ARROWBRIGHT) dimInsertionArrow(g);
  g.CTLPOS = g.FLASHREMEMBERED ? g.FLASHPOS : 5;
  flashHandCard(g, hand);
}

void controlToLevel3(Game& g) {
  controlToLevel3(g, g.CURH);
}

}  // namespace qav
