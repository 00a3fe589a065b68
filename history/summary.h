// The figures of a history of matches that qav-rummy --history shows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "history/match_record.h"

namespace history {

struct Summary {
  int matches = 0;  // every match of the history
  int won = 0;      // those the player won
  int lost = 0;     // those the computer won
  // The match the player won by the largest margin (the earliest of equal
  // ones), as an index into the matches; none when the player won none.
  std::optional<size_t> bestWin;
  // The sum over every match of the player's total less the computer's.
  int64_t marginSum = 0;
  // The most matches in a row the player won, in the order they ended.
  int longestWinRun = 0;

  // marginSum / matches in tenths, rounded half away from zero (0 for none).
  int64_t averageMarginTenths() const;
};

// The matches in the order they ended (the file's order).
Summary summarize(const std::vector<MatchRecord>& matches);

}  // namespace history
