// The rows of HAND: the two sides' hands and the work copies that stand for
// them while a hand is settled. Hands 1 and 2 are the two sides (1 the
// non-dealer, 2 the dealer; PLYR and COMP say which is whose). Settlement
// works on a copy of each side's hand two rows further on, so the real hand
// stays as it was until the hand is over (a withdrawn knock leaves it
// untouched); the computer's copy row also keeps its hand from before it
// looks at the pile card, to give the card back.
#pragma once

namespace qav {

// The other side's hand: 1 for 2, 2 for 1.
constexpr int otherSide(int hand) {
  return 3 - hand;
}

// The work copy of side `hand` (1 or 2): row 3 or 4.
constexpr int workCopyOf(int hand) {
  return hand + 2;
}

// Whether a hand row is a work copy rather than a side's own hand.
constexpr bool isWorkCopy(int hand) {
  return hand > 2;
}

// The side (1 or 2) a hand row belongs to: itself, or the side of its copy.
constexpr int sideOf(int hand) {
  return (hand - 1) % 2 + 1;
}

}  // namespace qav
