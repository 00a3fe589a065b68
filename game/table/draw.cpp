// Card faces, backs, arrows and the fixed parts of the table page.
#include "game/table/draw.h"

#include <string>

#include "game/dialog/messages.h"
#include "game/state/card_moves.h"
#include "game/state/hands.h"
#include "game/table/number_field.h"

namespace qav {

namespace {

void putCell(Game& g, int row, int col, int ch, int fg, int bg) {
  g.con.putCell(row, col, static_cast<uint8_t>(ch), console::makeAttr(fg, bg));
}

// A dark arrow colour has no darker form of its own; it dims to grey.
int dimColour(int colour) {
  // Colour 14 dims to 6, while 7 or any lower colour becomes 8.
  return colour >= 8 ? colour - 8 : 8;
}

}  // namespace

// print takes no colours of its own, so they are set first. drawVariantBlock relies on the cursor
// staying at the end of the text.
void writeAt(Game& g, int row, int col, std::string_view text, int fg, int bg) {
  g.con.locate(row, col);
  g.con.color(fg, bg);
  g.con.print(text);
}

// Reads the pen without moving it, and writes all six cells, so whatever stood there is covered. A
// number that is no card gives a blank face.
void drawFace(Game& g, int card) {
  const int r = g.pen.ROW, c = g.pen.COL;
  const int fg = cardColour(g.cards, card), bg = g.opt.FACECLR;
  const bool real = isCard(card);
  const std::string_view rank = real ? rankText(CARDRANK[card]) : "  ";
  putCell(g, r, c, rank[0], fg, bg);
  putCell(g, r, c + 1, rank[1], fg, bg);
  putCell(g, r + 1, c, ' ', fg, bg);
  putCell(g, r + 1, c + 1, ' ', fg, bg);
  putCell(g, r + 2, c, ' ', fg, bg);
  putCell(g, r + 2, c + 1, real ? cardSymbol(g.cards, card) : ' ', fg, bg);
}

void drawBack(Game& g) {
  // A back is blank, so its foreground never shows; a fixed one keeps a
  // redrawn back identical to the first drawing.
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 2; ++j)
      putCell(g, g.pen.ROW + i, g.pen.COL + j, ' ', g.opt.PRINTCLR, g.opt.DECKCLR);
}

void eraseCard(Game& g) {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 2; ++j)
      putCell(g, g.pen.ROW + i, g.pen.COL + j, ' ', g.opt.PRINTCLR, g.opt.TABLECLR);
}

void drawHandCard(Game& g, int hand, int slot, int row) {
  // Ownership is compared by side, not by hand number, so any hand belonging to the player's side
  // is drawn face up.
  const bool players = sideOf(hand) == g.sides.PLYR;
  g.pen.ROW = row;
  g.pen.COL = cardCol(slot);
  if (players || g.sides.SHOWCOMP)
    drawFace(g, g.cards.HAND[hand][slot]);
  else
    drawBack(g);
}

void drawPlayerHand(Game& g, int ncards) {
  for (int i = 1; i <= ncards; ++i) drawHandCard(g, g.sides.PLYR, i, kPlayerRow);
}

void drawComputerHand(Game& g) {
  for (int i = 1; i <= 10; ++i) drawHandCard(g, g.sides.COMP, i, kCompRow);
}

void putOnPile(Game& g, int card) {
  // The card must be on the pile before showDiscard runs, because that draws whatever pileTop
  // returns.
  addToPile(g.cards, card);
  showDiscard(g);
}

void showDiscard(Game& g) {
  g.pen.ROW = kPileRow;
  g.pen.COL = kPileCol;
  // Unlike redrawPile, this has no branch for an empty pile, so a card must already have been
  // added.
  if (g.sides.KNOCKER != 0)
    drawBack(g);
  else
    drawFace(g, pileTop(g.cards));
}

// KNOCKER is not consulted here: the top card is drawn face up even after a knock.
void redrawPile(Game& g) {
  g.pen.ROW = kPileRow;
  g.pen.COL = kPileCol;
  if (g.cards.PILECNT > 0)
    drawFace(g, pileTop(g.cards));
  else
    eraseCard(g);
}

void drawStock(Game& g) {
  g.pen.ROW = kPileRow;
  g.pen.COL = kStockCol;
  drawBack(g);
}

void drawArrow(Game& g, int ch, int row, int col) {
  putCell(g, row, col, ch, g.opt.ARROWCLR, g.opt.TABLECLR);
}

void drawDimArrow(Game& g, int ch, int row, int col) {
  putCell(g, row, col, ch, dimColour(g.opt.ARROWCLR), g.opt.TABLECLR);
}

void eraseArrow(Game& g, int row, int col) {
  putCell(g, row, col, ' ', g.opt.PRINTCLR, g.opt.TABLECLR);
}

void drawTurnArrow(Game& g, bool playersTurn) {
  if (playersTurn) {
    // Adding 16 to a foreground colour asks for blinking, as in flashSymbol. turnBlink changes
    // together with the arrow so that the key reader's flag matches the screen.
    putCell(g, kTurnArrowRow, kTurnArrowCol, kArrowDown, g.opt.ARROWCLR + 16, g.opt.TABLECLR);
    g.keys.turnBlink = true;
  } else {
    drawArrow(g, kArrowUp, kTurnArrowRow, kTurnArrowCol);
    g.keys.turnBlink = false;
  }
}

void flashSymbol(Game& g, int card, int row, int col) {
  // row and col are the card's top left corner, and the symbol sits two rows down and one column
  // right. For slot 3 of the player's hand, at row 17 and column 11, the blinking cell is row 19,
  // column 12.
  g.turn.flashRow = row + 2;
  g.turn.flashCol = col + 1;
  // Stored without the added 16, so steadySymbol can repaint the same cell in the plain colour.
  g.turn.flashColor = cardColour(g.cards, card);
  g.turn.flashSymbol = isCard(card) ? cardSymbol(g.cards, card) : ' ';
  g.turn.FLASHCARD = card;
  putCell(g, g.turn.flashRow, g.turn.flashCol, g.turn.flashSymbol, g.turn.flashColor + 16,
          g.opt.FACECLR);
}

void steadySymbol(Game& g) {
  // Rows count from 1, so 0 means no cell has been remembered. The cell is not forgotten after
  // repainting, and the old symbol is what gets painted; call this before redrawing the slot with
  // another card.
  if (g.turn.flashRow == 0) return;
  putCell(g, g.turn.flashRow, g.turn.flashCol, g.turn.flashSymbol, g.turn.flashColor,
          g.opt.FACECLR);
}

void drawTableFrame(Game& g) {
  const int fg = g.opt.PRINTCLR, bg = g.opt.TABLECLR;
  g.con.color(fg, bg);
  g.con.setBorder(bg);
  g.con.cls();
  writeAt(g, kTitleRow, kTitleCol, kTitle, fg, bg);
  writeAt(g, kCompLabelRow, kCompLabelCol, "Computer", fg, bg);
  writeAt(g, kDealerRow, kDealerCol, "Dealer ", fg, bg);
  // The arrow points towards the dealer's hand: up to the computer's row 4 or down to the player's
  // row 17.
  drawArrow(g, g.match.DEALER == kComputerDeals ? kArrowUp : kArrowDown, kDealerRow,
            kDealerArrowCol);
  writeAt(g, kNameRow, kNameCol, shownName(g.opt.PLAYERNAME), fg, bg);
  writeAt(g, kShuffleRow, kShuffleCol, "Please wait ... Shuffling", g.opt.NOTECLR, bg);
}

void showDeal(Game& g) {
  clearMessages(g);
  // The hands must be filled beforehand; this loop draws one card for each side in turn, the
  // player's first.
  for (int i = 1; i <= 10; ++i) {
    drawHandCard(g, g.sides.PLYR, i, kPlayerRow);
    drawHandCard(g, g.sides.COMP, i, kCompRow);
  }
  redrawPile(g);
  drawStock(g);
}

void drawVariantBlock(Game& g) {
  const int fg = g.opt.PRINTCLR, bg = g.opt.TABLECLR;
  for (int r = 0; r < 3; ++r) writeAt(g, kVariantRow + r, kVariantCol, std::string(9, ' '), fg, bg);
  // The lines close up: with Hollywood on, Oklahoma and the knock line take rows 2 and 3; without
  // it, rows 1 and 2.
  int row = kVariantRow;
  if (g.opt.HOLLYWOOD) writeAt(g, row++, kVariantCol, "Hollywood", fg, bg);
  if (!g.opt.OKLAHOMA) return;
  writeAt(g, row++, kVariantCol, "Oklahoma", fg, bg);
  std::string knock = "Gin only";
  // A KNOCKMAX of 0 stands for no knocking below gin; 5 gives "Knock  5", padded to two places.
  if (g.cards.KNOCKMAX != 0) {
    knock = "Knock " + numberField(g.cards.KNOCKMAX, 2);
  }
  writeAt(g, row, kVariantCol, knock, fg, bg);
  if (g.cards.SPADEDBL) {
    // These prints carry on from the cursor that writeAt left after the knock text, and the
    // table's colours are restored after the spade.
    g.con.print(" ");
    g.con.color(kBlackSuit, bg);
    g.con.print(std::string(1, static_cast<char>(kSpade)));
    g.con.color(fg, bg);
  }
}

void drawPlayLabel(Game& g) {
  // Eight characters, one more than "Dealer ", so the last blank also covers the dealer arrow in
  // column 8.
  writeAt(g, kDealerRow, kDealerCol, "Play    ", g.opt.PRINTCLR, g.opt.TABLECLR);
}

}  // namespace qav
