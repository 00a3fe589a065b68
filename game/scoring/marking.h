// The meld marks of a settled hand: its grouped display and count, the check
// of a marking (groups and layoff cards), and the player's own marking of his
// hand with the question "Is your hand played the way you want it?".
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "game/state.h"

namespace qav {

// A hand's ten cards and their marks reordered by mark (1, 2, 3, P, blank) and,
// within one mark, by card number.
struct GroupedHand {
  std::array<int, 11> cards{};  // 1..10
  std::string tags;             // the marks in the same order (10 characters)
};

// The grouped copy of ten cards (slots 1..10) and their marks by position.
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

// Grouped display of the work copy of hand SETTLEH with the marks in TAGP:
// blanks the hand's four rows, draws the cards grouped, sets TAGQ and HANDCOUNT.
void groupedDisplay(Game& g);

// The player's marking of hand SETTLEH (its work copy), once the proposal has
// filled TAGP: grouped display, the question, the marking keys and the check.
// Ends with HANDCOUNT of the accepted marking; returns false when the knocker
// withdraws with Esc. For the computer's hand only the grouped display is done.
bool markSettledHand(Game& g);

}  // namespace qav
