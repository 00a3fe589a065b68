// The card moves of a hand, one home for both turns, the marking and the
// settlement: taking the pile's top card, drawing from the stock, putting a
// card on the pile, moving a card within a hand. Each move leaves every card
// in exactly one place, and a checked build runs the card check after it
// (verifyCards). Nothing here draws.
#pragma once

#include <cstdint>

#include "game/state/state.h"

namespace qav {

// The pile's top card; 0 when the pile is empty.
inline int pileTop(const Cards& c) {
  return c.PILECNT > 0 ? c.PILE[c.PILECNT] : 0;
}

// The pile's top card leaves the pile for `into` (a slot of a hand, or the
// card taken apart); returns the card.
int takeFromPile(GameState& s, int16_t& into);
// The pile's top card leaves the pile for the computer's hand, which already
// holds it: the computer looks at the card in its hand before it decides.
int takeFromPile(GameState& s);
// The next stock card leaves the stock for `into`; returns the card.
int drawFromStock(GameState& s, int16_t& into);

// Puts `card` on top of the pile, from wherever it was taken; the pile holds
// at most 35 cards. A part of the moves below, so no check runs here.
void addToPile(Cards& c, int card);
// The card in slot `slot` of hand `hand` goes on top of the pile: the slots
// after it up to `last` move one to the left and slot `last` takes the
// filler; the player's own hand then holds ten (HAS11 false). Returns the card.
int putOnPileFromHand(GameState& s, int hand, int slot, int last);
// The card taken apart (TAKENCARD at kTakenApart) goes on top of the pile;
// TURNSTEP kDiscarded: the turn's discard is made. Returns the card.
int putOnPileFromApart(GameState& s);

// The card taken apart goes into slot 11 of hand `hand`, which then holds
// eleven cards (HAS11, TURNSTEP kInHand).
void putApartIntoHand(GameState& s, int hand);
// A slot of a hand (1..11) and an insertion position (1..12: before the card
// in that slot; one past the last slot is the end), as types of their own so
// that a move's two ends can never be passed the wrong way round.
struct Slot {
  int n = 0;
};
struct InsertionPos {
  int n = 0;
};

// The card in slot `from` of hand `hand` moves to insertion position `to`, the
// cards between moving up or down by one. Returns the card's new slot.
int moveWithinHand(GameState& s, int hand, Slot from, InsertionPos to);

}  // namespace qav
