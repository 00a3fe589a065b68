// The message area (rows 22-24 of the table), the press-any-key wait, the
// yes/no prompts, the short card name, and the game's dealer and turn notes.
#pragma once

#include "game/dialog/game.h"

namespace qav {

// The names in capitals after each function are the rules' names for it.

// Starts a message at MSGROW, MSGCOL (row 22, column 1) in NOTECLR on
// TABLECLR; MSGSHOWN set. (MSGBEGIN)
void beginMessage(Game& g);
// Next message row, same column, note colours. (MSGNEXT)
void nextMessageLine(Game& g);
// Blanks rows 22-24 (never the last cell of the screen); leaves ROW = 25. (MSGCLEAR)
void clearMessages(Game& g);
// " Press any key to continue..." at (24, 5) inverse; any key, none served;
// then the message area is cleared. (ANYKEY)
void waitForAnyKey(Game& g);
// "Y=Yes   N=No" at column 15 of the next row. (YNLABEL)
void yesNoLabel(Game& g);
// yesNoLabel, then a Y/N read through the key reader; returns 'Y' or 'N'. (ASKYN)
char askYesNo(Game& g);
// As askYesNo with Esc allowed too; returns 'Y', 'N' or 27. (ASKYNESC)
char askYesNoOrEsc(Game& g);
// Prints the short name of the pile's top card in its suit colour. (CARDNAME)
void printPileTopName(Game& g);
// The short name of any card at the cursor: its rank (two characters for a
// ten) and its suit symbol in the suit's colour; the note colour after it.
void printCardName(Game& g, int card);

// The dealer and turn notes. Those ending in the Y/N label leave the answer
// to the caller's own key read; those ending in a wait call waitForAnyKey.
void msgTwoCardsLeft(Game& g);     // "Only 2 cards are left ..." + Y/N label
void msgNoScore(Game& g);          // "Because the stock has only 2 cards left," + wait
void msgTakingDiscard(Game& g);    // "I am taking the <card>." + wait
void msgTakingUpCard(Game& g);     // "I dealt/You dealt and I will take the <card>." + wait
void msgYouDealtDoYou(Game& g);    // "You dealt and I don't want the <card>. " "Do you?" + label
void msgIDealtDoYouWant(Game& g);  // "I dealt so do you want the <card>?" + label
void msgNeitherDoI(Game& g);       // "Neither do I. Your turn."
void msgStillYourTurn(Game& g);    // "It is still your turn."
void msgDoYouWant(Game& g);        // (empty), "Do you want the <card>?" + label

}  // namespace qav
