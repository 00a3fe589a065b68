// The text qav-rummy --history prints: the summary of the whole history and
// the last matches as a table. Plain lines for a terminal, a pipe or a file:
// no terminal codes, every name made safe for a terminal line.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "history/match_record.h"

namespace history {

// The matches shown by default.
inline constexpr size_t kDefaultShown = 10;

// The report on the matches (in the order they ended), its table holding the
// last `shown` of them. "No matches yet." when there are none.
std::string historyReport(const std::vector<MatchRecord>& matches, size_t shown = kDefaultShown);

}  // namespace history
