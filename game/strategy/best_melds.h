// The smallest deadwood a hand can have: of every way its cards can be laid
// out in runs (three or more cards of a suit in sequence, the ace low) and
// groups (three or four of a rank), the one that leaves the lowest count of
// unmelded cards, with the part each card plays in it. The player's live
// count, the arrangement of the player's cards and the hint are built on it.
#pragma once

#include <array>
#include <cstdint>

#include "game/strategy/analysis.h"

namespace qav {

// The part of a card in a layout.
enum class MeldPart : int8_t { kUnmelded, kRun, kGroup };

struct BestMelds {
  int deadwood = 0;                 // the count of the unmelded cards
  std::array<MeldPart, 12> part{};  // by hand slot 1..n; slot 0 unused
};

// The layout of slots 1..n (0..11 cards, each a card 1..52 and each at most
// once) with the smallest deadwood; of several such layouts the one found
// first, the same every time for the same cards.
BestMelds bestMelds(const HandSlots& hand, int n);

// Its deadwood alone (smallest_deadwood.cpp).
int smallestDeadwood(const HandSlots& hand, int n);

// The deadwood of slots 1..n without slot `without` (1..n): the ten cards
// that stay when that card goes.
int deadwoodWithout(const HandSlots& hand, int n, int without);

}  // namespace qav
