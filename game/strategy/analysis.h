// The computer's analysis of its own hand: the table operations (clear, build,
// place, rebuild, remove, evaluate, save and restore), the marks it keeps for
// cards outside its hand, and the meld steps they are made of. Every function
// works on one Analysis and on the hand it is given; none reads the player's
// hand or the stock, and none touches the console.
//
// A hand is a row of HAND: slots 1..n hold cards 1..52 in hand order (slot 0
// and the slots after n are ignored); n is 10, or 11 while a drawn card is
// held. Functions that take a hand throw std::invalid_argument when n is
// outside 1..11 or a slot 1..n holds anything but a card 1..52.
#pragma once

#include <array>
#include <cstdint>

#include "game/strategy/tables.h"

namespace qav {

using HandSlots = std::array<int16_t, 12>;

// ---- table operations -------------------------------------------------------

// New hand: every table, count and result back to zero, TAGP and TAGQ ten spaces.
void clearForNewHand(Analysis& a);

// Drops the analysis and every mark: CDA (suits 1..4, ranks 1..13), CDCT, CDP,
// CDR become 0. CDGONE and everything else stay.
void clearAnalysis(Analysis& a);

// Inserts slots 1..n one by one (insertCard), then CDR = CDCT - CDP.
// Reads and writes CDA, CDCT, CDP, CDR.
void buildHand(Analysis& a, const HandSlots& hand, int n);

// CDB: cleared, then the position 1..n of every card of the hand.
void placeHand(Analysis& a, const HandSlots& hand, int n);

// After a draw (n = 11): CDA of the hand's cards and CDCT, CDP, CDR to 0, then
// buildHand, optimiseMelds, placeHand. Marks of cards outside the hand and
// CDGONE are kept.
void fullRebuild(Analysis& a, const HandSlots& hand, int n);

// After a discard: removeCard for `card` (it becomes kDiscardedMark and CDGONE of its rank
// rises), then placeHand on the remaining hand (slots 1..n, the card gone).
void removeDiscard(Analysis& a, int card, const HandSlots& hand, int n);

// Classify, keep values, then deadwood and outs in one pass. Writes HVAL,
// CDPOS, DWVAL, DWPOS, NUNMELD, DEADWOOD, MAXHVAL, FOURMELD, FIRST4, CANKNOCK,
// and starts a new candidate list (MINOUTS 10, NCAND 0). Reads CDA, CDB, CDCT,
// CDR, CDGONE; knockMax is the hand's knock limit (KNOCKMAX) for CANKNOCK.
void evaluate(Analysis& a, const HandSlots& hand, int n, int knockMax);

// The computer's first analysis after the deal (n = 10): build, place,
// optimise, evaluate.
void analyseDealtHand(Analysis& a, const HandSlots& hand, int knockMax);

// The copy taken when a knock is declared, and putting it back when the knock
// is withdrawn: the computer resumes with exactly the tables it had.
void saveAnalysis(const Analysis& a, Analysis& saved);
void restoreAnalysis(Analysis& a, const Analysis& saved);

// ---- marks for cards outside the hand ---------------------------------------

// The computer drew from the stock over pile card `card`: CDA kDeclinedMark, CDGONE of its
// rank rises by one (the computer's discard is about to bury it).
void markDeclinedPileCard(Analysis& a, int card);

// At the end of the player's turn: when the card second from the top of the
// pile (0 when there is none) is not topAtStart, the player took topAtStart
// from the pile; it is marked kTakenByPlayerMark (CDGONE unchanged).
void markPlayerTake(Analysis& a, int topAtStart, int secondFromTop);

// At an ordinary computer turn, after the draw decision: while UPCARD is set,
// an up-card still lying at the bottom of the pile (pileBottom = PILE(1)) is
// marked kDiscardedMark without raising CDGONE; once another card lies there UPCARD is
// cleared, so later turns skip the check.
void markBuriedUpCard(Analysis& a, int& UPCARD, int pileBottom);

// ---- meld steps (used by the operations above and by settlement) ------------

// Adds card (suit s, rank r) to the sequences, with the trimming rule of long
// sequences. Writes CDA, CDCT, CDP (not CDR).
void insertCard(Analysis& a, int s, int r);

// Takes card (s, r) out: the cards directly above and below get the lengths of
// what is left on each side (a card leaving a run leaves CDP), the card
// becomes kDiscardedMark and CDGONE(r) rises; CDR is recomputed. A free card that the new
// length puts in a run stays among its rank's free cards, unless the melds the
// tables then claim cannot all be formed at once: then CDP counts exactly the
// cards of length 3 or more, and the run's ends go to groups it can spare them to.
void removeCard(Analysis& a, int s, int r);

// Takes a run card out of its run as removeCard does and keeps it as a free
// card of its rank (CDA 1); CDGONE ends as it was.
void moveToGroup(Analysis& a, int s, int r);

// The run-or-group choice: three passes over the ranks, in order, after a build.
void optimiseMelds(Analysis& a);

// HVAL kRunCardValue for run cards and kGroupCardValue for group cards (every other HVAL and CDPOS
// of positions 1..11 to 0), FOURMELD and FIRST4.
void classifyMelds(Analysis& a, const HandSlots& hand, int n);

// The keep values below 8 (6, 4, 2, 1) of the cards classifyMelds left at 0.
// Needs CDB (placeHand) of the same hand.
void keepValues(Analysis& a, const HandSlots& hand, int n);

// One pass over the unmelded cards: NUNMELD, DEADWOOD, MAXHVAL, DWVAL, DWPOS,
// the outs CDPOS of cards with a keep value, CANKNOCK; MINOUTS = 10, NCAND = 0.
void countDeadwood(Analysis& a, const HandSlots& hand, int n, int knockMax);

}  // namespace qav
