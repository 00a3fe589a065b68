// Ends of a hand that the flow handles itself: the hand ended with no score
// under the two-cards-left rule, and the question after a match.
#pragma once

#include "game/dialog/game.h"
#include "game/flow/loop.h"

namespace qav {

// Exactly 2 cards are left in the stock.
bool twoCardsLeft(const Cards& c);

// "Because the stock has only 2 cards left," ... and a wait; the same dealer
// deals again (kNewHand).
Entry handNoScore(Game& g);

// "Would you like to play another game?" on page 1: kNewGame or kLeave.
Entry anotherGame(Game& g);

}  // namespace qav
