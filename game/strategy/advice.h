// A hint for the player from the computer's own rules: what the computer
// would do holding the player's cards, knowing only what the player has seen
// (the cards buried in the pile and those the computer took from it). The
// analysis is a fresh one of its own; the computer's tables are never read or
// changed, and the random pick uses a copy of the random source it is given.
#pragma once

#include <array>

#include "game/random.h"
#include "game/strategy/analysis.h"

namespace qav {

// What the player has seen of the cards outside the hand, by card 1..52.
struct SeenCards {
  std::array<bool, 53> buried{};        // under the pile's top, out of play
  std::array<bool, 53> takenByOther{};  // taken from the pile by the other side
};

struct Advice {
  bool takePile = false;  // at the draw: the pile card (else the stock, or pass an offer)
  int discard = 0;        // the card to throw (0 at a draw that advises the stock)
  bool knock = false;     // knock with that discard
  bool gin = false;       // the knock is a gin: nothing left unmelded
};

// At the draw, with ten cards and `pileTop` on the pile: take it or not (as
// the computer decides, giving back a pile card it would throw at once), and
// with the card taken, the discard and the knock.
Advice adviseDraw(const HandSlots& hand, const SeenCards& seen, int pileTop, int knockMax,
                  Random rng);

// With eleven cards in slots 1..11: the discard and the knock.
Advice adviseDiscard(const HandSlots& hand, const SeenCards& seen, int knockMax, Random rng);

}  // namespace qav
