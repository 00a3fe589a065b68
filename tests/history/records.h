// Records for the history tests: a plausible finished match, changed by the
// case at hand.
#pragma once

#include <string>

#include "history/match_record.h"

namespace historytest {

// 2024-05-01T14:03:22+02:00: a standard match the player won by 137 in 9
// hands.
inline history::MatchRecord aMatch() {
  history::MatchRecord r;
  r.endedAt = 1714565002;
  r.utcOffsetMinutes = 120;
  r.name = "Anna";
  r.winner = history::Side::kPlayer;
  r.hands = 9;
  r.player = {137, 1, 4, 1};
  r.computer = {0, 0, 2, 0};
  return r;
}

// A match ending `index` hours after aMatch, won by winner by margin; its
// name tells it from the others.
inline history::MatchRecord matchNumber(int index, history::Side winner = history::Side::kPlayer,
                                        int margin = 100) {
  history::MatchRecord r = aMatch();
  r.endedAt += int64_t{index} * 3600;
  r.name = "m" + std::to_string(index);
  r.winner = winner;
  r.player.total = winner == history::Side::kPlayer ? margin : 0;
  r.computer.total = winner == history::Side::kPlayer ? 0 : margin;
  return r;
}

}  // namespace historytest
