// Counts a history in one pass.
#include "history/summary.h"

namespace history {

int64_t Summary::averageMarginTenths() const {
  if (matches == 0) return 0;
  const int64_t scaled = marginSum * 10;
  const int64_t half = matches / 2;
  // Division truncates toward zero; adding half the divisor away from zero
  // first rounds half away from zero, on either side.
  return (scaled >= 0 ? scaled + half : scaled - half) / matches;
}

Summary summarize(const std::vector<MatchRecord>& matches) {
  Summary s;
  int run = 0;
  for (size_t i = 0; i < matches.size(); ++i) {
    const MatchRecord& m = matches[i];
    ++s.matches;
    s.marginSum += int64_t{m.player.total} - m.computer.total;
    if (m.winner == Side::kComputer) {
      ++s.lost;
      run = 0;
      continue;
    }
    ++s.won;
    if (++run > s.longestWinRun) s.longestWinRun = run;
    if (!s.bestWin || m.margin() > matches[*s.bestWin].margin()) s.bestWin = i;
  }
  return s;
}

}  // namespace history
