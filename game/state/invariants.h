// The check that every card 1..52 is in exactly one place while a hand is
// played: the two hands, the pile, the stock and the card taken apart; and,
// in a checked build, the stop of the program when it fails.
#pragma once

#include <string>

#include "game/state/state.h"

namespace qav {

// Empty when the cards are sound; otherwise what is wrong, in words: each
// card that is not in exactly one place with the places it is in. Also
// checks that each hand holds its cards in slots 1..n (n 10 or 11, the
// player's 11 exactly when HAS11) with fillers after them, and the bounds of
// DECKPTR and PILECNT.
std::string checkCards(const GameState& s);

// checkCards of the cards as the game holds them at any step: nothing before
// the first deal; once the settlement of a hand has begun (SETTLEH set after
// a gin or knock) the work copies stand for the hands already taken up, the
// knocker's first, and the player holds ten.
std::string checkCardsInPlay(const GameState& s);

// A checked build (without NDEBUG) stops the program when checkCardsInPlay
// finds a fault, with the faults and what had just been done (`after`); the
// game runs it after every entry of its loop and every card move. Nothing in
// a build with NDEBUG.
#ifdef NDEBUG
inline void verifyCards(const GameState&, const char*) {}
#else
void verifyCards(const GameState& s, const char* after);
#endif

}  // namespace qav
