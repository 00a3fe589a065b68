// The card moves of a hand on the state alone.
#include "game/state/card_moves.h"

#include <stdexcept>
#include <utility>

#include "game/state/invariants.h"

namespace qav {

int takeFromPile(GameState& s) {
  const int card = pileTop(s.cards);
  // The pile must not be empty here, because the count drops without a test. Cards lie in PILE
  // from index 1, so PILECNT is the index of the top one.
  s.cards.PILE[s.cards.PILECNT--] = 0;
  verifyCards(s, "taking the pile's top card");
  return card;
}

int takeFromPile(GameState& s, int16_t& into) {
  // The card is stored before it leaves the pile, because the check in the call below must already
  // find it in its new place.
  into = static_cast<int16_t>(pileTop(s.cards));
  return takeFromPile(s);
}

int drawFromStock(GameState& s, int16_t& into) {
  // DECKPTR is the index of the last card that left the stock, so it moves on first and then
  // reads.
  into = s.cards.DECK[++s.cards.DECKPTR];
  verifyCards(s, "drawing from the stock");
  return into;
}

void addToPile(Cards& c, int card) {
  // Index 0 holds no card, so the pile takes one card fewer than PILE has elements.
  if (c.PILECNT + 1 >= static_cast<int>(c.PILE.size()))
    throw std::logic_error("the discard pile is full");
  c.PILE[++c.PILECNT] = static_cast<int16_t>(card);
}

int putOnPileFromHand(GameState& s, int hand, int slot, int last) {
  auto& h = s.cards.HAND[hand];
  const int card = h[slot];
  // The other cards keep their order: with slot 4 and last 11, slots 5 to 11 move to 4 to 10 and
  // slot 11 is freed.
  for (int i = slot; i < last; ++i) h[i] = h[i + 1];
  h[last] = kFiller;
  if (hand == s.sides.PLYR) s.turn.HAS11 = false;
  addToPile(s.cards, card);
  verifyCards(s, "a discard from a hand");
  return card;
}

int putOnPileFromApart(GameState& s) {
  const int card = s.turn.TAKENCARD;
  // The step has to leave kTakenApart before the check, which would otherwise count TAKENCARD both
  // apart and on the pile.
  s.turn.TURNSTEP = TurnStep::kDiscarded;
  addToPile(s.cards, card);
  verifyCards(s, "the discard of the card taken apart");
  return card;
}

void putApartIntoHand(GameState& s, int hand) {
  s.turn.TURNSTEP = TurnStep::kInHand;
  s.turn.HAS11 = true;
  s.cards.HAND[hand][11] = s.turn.TAKENCARD;
  verifyCards(s, "putting the card taken apart into the hand");
}

int moveWithinHand(GameState& s, int hand, Slot fromSlot, InsertionPos toPos) {
  const int from = fromSlot.n, to = toPos.n;
  auto& h = s.cards.HAND[hand];
  int slot = from;
  // An insertion position of from or from + 1 changes nothing. Moving slot 7 to position 3 lands
  // in slot 3, but slot 3 to position 7 lands in slot 6, since the card's own slot closes up
  // behind it.
  if (to < from) {
    for (int i = from; i > to; --i) std::swap(h[i], h[i - 1]);
    slot = to;
  } else if (to > from + 1) {
    for (int i = from; i < to - 1; ++i) std::swap(h[i], h[i + 1]);
    slot = to - 1;
  }
  verifyCards(s, "a move within a hand");
  return slot;
}

}  // namespace qav
