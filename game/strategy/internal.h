// Helpers shared by the analysis sources only: the check of a hand handed in,
// CDR recomputed, whether the claimed melds can stand, and the outs of one card.
#pragma once

#include <array>
#include <cstdint>

#include "game/strategy/analysis.h"

namespace qav::detail {

// Throws std::invalid_argument unless n is 1..11 and slots 1..n hold cards 1..52.
void requireHand(const HandSlots& hand, int n);

// Throws std::invalid_argument unless card is 1..52.
void requireCard(int card, const char* what);

// CDR = CDCT - CDP for ranks 1..13.
void recomputeFree(Analysis& a);

// The cards of rank r whose sequence length puts them in a run (3 or more).
int16_t cardsInRuns(const Analysis& a, int r);

// Whether every card the tables claim as melded (length above 2, or one of
// more than two free cards of its rank) can lie in exactly one run or group at
// once, with every run count within its rank's count.
bool meldsCanBeFormed(const Analysis& a);

// One layout of the claimed melds: the part of each card (suit 1..4, rank
// 1..13): none, the top card of a run, a card continuing the run of the card
// above it, or a card of its rank's group.
struct MeldLayout {
  static constexpr int kNone = 0, kRunStart = 1, kRunNext = 2, kGroup = 3;
  std::array<std::array<int8_t, 16>, 5> part{};
};

// A layout of every claimed card in exactly one run or group, placing as few
// cards as it can against their length (a run for 3 or more, else a group);
// false when there is none.
bool layOutClaims(const Analysis& a, MeldLayout& layout);

// Whether the claimed card (s, r) can go while every other claimed card still
// lies in exactly one run or group: a card a long meld can spare.
bool canSpare(const Analysis& a, int s, int r);

// Outs of the unmelded card (s, r) with a keep value: free cards of its rank
// still to come, plus the unmarked cards that extend its two-card sequence or
// fill a gap next to it.
int16_t outsOf(const Analysis& a, int s, int r);

}  // namespace qav::detail
