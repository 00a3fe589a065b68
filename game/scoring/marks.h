// The rules of meld marks, apart from the dialog that shows them: a settled
// hand's ten cards grouped by their marks, the count of the cards marked
// blank, and the check of a marking (groups and layoff cards). Marks are the
// characters of MARKS: groups 1..3, P for a card laid off, blank for a card
// not played.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "game/cards.h"
#include "game/strategy/tables.h"

namespace qav {

// A hand's ten cards and their marks reordered by mark (1, 2, 3, P, blank) and,
// within one mark, by card number.
struct GroupedHand {
  std::array<int, 11> cards{};  // 1..10
  std::string tags;             // the marks in the same order (10 characters)
};

// The grouped copy of ten cards (slots 1..10) and their marks by position; a
// character outside MARKS counts as blank.
GroupedHand groupHand(const std::array<int16_t, 12>& hand, const std::string& tags);

// The count of a hand: CARDVAL summed over its cards marked blank.
int markedCount(const GroupedHand& h);

// The first fault of a marking, if any.
struct MarkFault {
  char group = 0;  // '1'..'3' for a group that is neither a run nor a set
  int card = 0;    // a P card that reaches no knocker's meld
  bool ok() const { return group == 0 && card == 0; }
};

// Checks the groups in mark order, then the P cards. A P card is playable when
// a walk up or down its suit through the player's other P cards reaches a
// card flagged negative in knockerRuns (the knocker's run cards by suit and
// rank); a P card whose rank the knocker holds exactly three of outside runs
// (knockerCdr) joins that set and is playable too.
MarkFault checkMarks(const GroupedHand& h, const Analysis::SuitRankTable& knockerRuns,
                     const Analysis::RankTable& knockerCdr);

}  // namespace qav
