// A test-only copy of the analysis rules exactly as written, without any of
// the game's corrections: the removal relabels without ever counting a card
// into a run, the run-or-group passes test each card at the moment they reach
// it, the all-melded discard names FIRST4 even when it is 0, and the marking
// walks follow one run length. The comparison test runs these beside the
// game's steps from identical tables, so every place where the game departs
// from the rules shows up, and can be checked against what the cards allow.
//
// The functions work on the game's own Analysis, so both results compare
// entry by entry. Those that can meet a case the rules leave undefined (a
// second run card that is not there, a fourth meld number) return false then.
#pragma once

#include <functional>

#include "game/random.h"
#include "game/strategy/analysis.h"
#include "game/strategy/decisions.h"

namespace qav::literal {

// Insertion with the trimming of long sequences; CDR is left as it was.
void insert(Analysis& a, int s, int r);

// Removal: the cards directly above and below get the length of what is left
// on their side; a card leaving a run leaves CDP; the card becomes -1.
void remove(Analysis& a, int s, int r);

// Removal, then the card back as a free card of its rank (CDA 1, CDGONE kept).
void moveToGroup(Analysis& a, int s, int r);

// The three run-or-group passes; every move goes through `move`, so the passes
// can be run with the game's own Move to group. False when pass 1 met a rank
// with two run cards counted but fewer than two found in runs.
using Mover = std::function<void(Analysis&, int s, int r)>;
bool optimise(Analysis& a, const Mover& move = moveToGroup);

// Build (inserts in hand order, then CDR) and the rebuild after a draw.
void build(Analysis& a, const HandSlots& hand, int n);
void place(Analysis& a, const HandSlots& hand, int n);
// After a draw: the hand's cards leave the tables (CDA 0; CDCT, CDP, CDR 0;
// marks of other cards and CDGONE stay), then build, place and the passes
// through `move` (optimise's result).
bool rebuild(Analysis& a, const HandSlots& hand, int n, const Mover& move = moveToGroup);

void classify(Analysis& a, const HandSlots& hand, int n);
void keepValues(Analysis& a, const HandSlots& hand, int n);
// Deadwood with the outs of each unmelded card, and CANKNOCK.
void deadwood(Analysis& a, const HandSlots& hand, int n, int knockMax);

// The discard position; 0 for an all-melded hand whose FIRST4 is 0.
int choosePosition(Analysis& a, Random& rng);
DrawDecision decideDraw(const Analysis& a, int pileTop);
bool knockNow(const Analysis& a, int knockMax);

// Settlement marks. False when a meld number past 3 was needed (its mark would
// be the layoff "P" or a blank, or past the end of the alphabet).
bool markKnocker(Analysis& a, const HandSlots& hand);
void prepareLayoff(Analysis& a, const HandSlots& hand);
bool markDefender(Analysis& a, const HandSlots& hand, int knockCount);

}  // namespace qav::literal
