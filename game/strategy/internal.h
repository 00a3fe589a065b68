// Helpers shared by the analysis sources only: the check of a hand handed in,
// CDR recomputed, and the outs of one card.
#pragma once

#include "game/strategy/analysis.h"

namespace qav::detail {

// Throws std::invalid_argument unless n is 1..11 and slots 1..n hold cards 1..52.
void requireHand(const HandSlots& hand, int n);

// Throws std::invalid_argument unless card is 1..52.
void requireCard(int card, const char* what);

// CDR = CDCT - CDP for ranks 1..13.
void recomputeFree(Analysis& a);

// Outs of the unmelded card (s, r) with a keep value: free cards of its rank
// still to come, plus the unmarked cards that extend its two-card sequence or
// fill a gap next to it.
int16_t outsOf(const Analysis& a, int s, int r);

}  // namespace qav::detail
