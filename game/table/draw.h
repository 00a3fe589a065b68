// Drawing the table: card faces, backs and blanks at ROW/COL, hand cards, the
// pile and stock, arrows, the blinking suit symbol, the frame of a new hand,
// the deal and the variant block. Drawing decides no rule.
#pragma once

#include <string_view>

#include "game/dialog/game.h"
#include "game/state/suits.h"
#include "game/table/layout.h"

namespace qav {

// Text at (row, col) of the written page in fg on bg; the console's cursor and
// colours are left there, as the print rule leaves them.
void writeAt(Game& g, int row, int col, std::string_view text, int fg, int bg);

// A card face at ROW/COL: rank top left, symbol bottom right, suit colour on FACECLR.
void drawFace(Game& g, int card);
// A card back at ROW/COL: three rows of two blanks on DECKCLR.
void drawBack(Game& g);
// Three rows of two blanks on TABLECLR at ROW/COL.
void eraseCard(Game& g);
// Slot `slot` of hand `hand` at column 3*slot+2 of `row`: face for the player's
// hand (and the computer's while SHOWCOMP), else a back.
void drawHandCard(Game& g, int hand, int slot, int row);
// Slots 1..ncards of the player's hand on row 17.
void drawPlayerHand(Game& g, int ncards);
// Slots 1..10 of the computer's hand on row 4 (faces while SHOWCOMP).
void drawComputerHand(Game& g);

// Adds a card, already taken from its place, on top of the pile and draws it
// (as a back once KNOCKER is set).
void putOnPile(Game& g, int card);
// The card just put on the pile at the pile position: its face, or a back
// once KNOCKER is set (a knock's discard lies face down).
void showDiscard(Game& g);
// The pile's top face at the pile position, or table colour when it is empty.
void redrawPile(Game& g);
// One card back at the stock position.
void drawStock(Game& g);

// An arrow character in ARROWCLR, in the dimmed ARROWCLR - 8, or a blank; all on TABLECLR.
void drawArrow(Game& g, int ch, int row, int col);
void drawDimArrow(Game& g, int ch, int row, int col);
void eraseArrow(Game& g, int row, int col);
// The turn arrow at row 9, column 6: down and blinking for the player (turnBlink
// set), steady up for the computer.
void drawTurnArrow(Game& g, bool playersTurn);

// Makes the symbol of a card drawn at (row, col) blink; remembers the cell and FLASHCARD.
void flashSymbol(Game& g, int card, int row, int col);
// Redraws the remembered blinking cell steady.
void steadySymbol(Game& g);

// The frame of a new hand: title, "Computer", "Dealer " and its arrow, the
// player's name, "Please wait ... Shuffling". Clears the table page first.
void drawTableFrame(Game& g);
// The deal card by card (the message area cleared first), then the pile's top
// card (the up-card, so turn it up first) and the stock back.
void showDeal(Game& g);
// "Hollywood", "Oklahoma" and the knock line (with the black spade when SPADEDBL)
// at rows 1-3, column 31 of the written page.
void drawVariantBlock(Game& g);
// "Play    " over the dealer label once the hand begins.
void drawPlayLabel(Game& g);

}  // namespace qav
