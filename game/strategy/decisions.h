// The computer's three decisions in a turn: take the pile card or draw from
// the stock, which card to discard, and whether to knock. Each reads only the
// tables the last evaluate left; the discard choice also takes the game's one
// random source for its random pick.
#pragma once

#include "game/random.h"
#include "game/strategy/tables.h"

namespace qav {

// The draw decision and the test (1..9) that made it, for the diagnostics.
struct DrawDecision {
  bool take = false;  // TRUE: take the pile card (the caller stores it in TAKEPILE)
  int test = 0;
};

// Pattern tests on the pile top's neighbourhood, first deciding test wins.
// Reads CDA, CDR, FOURMELD, CANKNOCK as the last evaluate on 10 cards left
// them. Throws std::invalid_argument when pileTop is not a card 1..52.
DrawDecision decideDraw(const Analysis& a, int pileTop);

// The position 1..11 to discard, on the 11 cards just evaluated. Reads NUNMELD,
// DWVAL, DWPOS, HVAL, CDPOS, FIRST4 (and CDA, CDB, CDR where it gives up the
// spare card of a long meld, which must be one the melds can spare);
// with 5 or more unmelded cards raises DISCTURNS and fills NCAND, MINOUTS,
// DISCAND, and may draw from rng.
int choosePosition(Analysis& a, Random& rng);

// After the discard and the evaluate on 10 cards: TRUE to knock (or go gin).
// Reads DEADWOOD, NUNMELD, MAXHVAL, DISCTURNS; knockMax is KNOCKMAX.
bool knockNow(const Analysis& a, int knockMax);

}  // namespace qav
