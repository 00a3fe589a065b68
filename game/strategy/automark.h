// The automatic meld marks of a settled hand: the knocker's melds, the codes
// that tell the defender's analysis where the knocker's runs lie, and the
// defender's melds with the cards it lays off. Marks are characters of MARKS
// ("123P ") in TAGP, one per hand position 1..10 (TAGP[0] is position 1).
//
// Order at settlement (the caller's): clearAnalysis; analyseSettledHand and
// markKnocker on the knocker's 10 cards; the player may change TAGP; then
// prepareLayoff; analyseSettledHand and markDefender on the defender's cards.
#pragma once

#include "game/strategy/analysis.h"

namespace qav {

// Build, place, optimise and classify a settled hand of 10 cards, on the
// tables as they stand (no clearing).
void analyseSettledHand(Analysis& a, const HandSlots& hand);

// The knocker's marks: melds numbered 1, 2, 3 in hand order of their first
// card; run cards get CDA knockerRunCode(run length), every other card 0; KNOCKCDR = CDR.
// A group takes the cards of its rank outside runs and a run the cards of its
// top card's length; where those marks are not real melds (a card the tables
// count both in a run and among its rank's free cards, a run topped by a card
// of a shorter length) the melds are marked as the hand can lay them out.
// Reads HVAL, CDA, CDB, CDR; writes TAGP, CDA, KNOCKCDR.
void markKnocker(Analysis& a, const HandSlots& hand);

// From the knocker's final marks in TAGP: CDCT, CDP, CDR, CDGONE to 0; the
// knocker's run cards CDA knockerRunCode(meld number), every other card 0.
void prepareLayoff(Analysis& a, const HandSlots& hand);

// The defender's marks: its own melds 1, 2, 3 in hand order, then (unless the
// knocker went gin, knockCount 0) "P" for a free card that reaches a knocker's
// run through same-suit neighbours, or that is the fourth card of a knocker's
// group of three (KNOCKCDR 3). Its melds are marked as the knocker's are.
// Writes TAGP and CDA (kDefenderRunCode, kDefenderGroupCode, kLaidOffCode).
void markDefender(Analysis& a, const HandSlots& hand, int knockCount);

}  // namespace qav
