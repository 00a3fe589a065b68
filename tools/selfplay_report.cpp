// The self-play report: one line a figure, the label first, so a script can
// take a count by its label.
#include "tools/selfplay_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace selfplay {

namespace {

// The normal quantile of a two-sided 95% interval.
constexpr double kZ = 1.959963984540054;

std::string countWithRate(long part, long whole) {
  return std::to_string(part) + " (" + formatRate(rateOf(part, whole)) + ")";
}

}  // namespace

// Needs part between 0 and whole: outside that range p * (1 - p) goes negative and can make the
// square root NaN.
Rate rateOf(long part, long whole) {
  // With no trials the rate and both bounds are 0, which avoids dividing by zero; a study of no
  // hands prints 0.00% throughout.
  if (whole <= 0) return {};
  const double n = static_cast<double>(whole);
  const double p = static_cast<double>(part) / n;
  const double z2 = kZ * kZ;
  // The centre is pulled from p towards one half, less so as n grows. For 0 of 10, centre and half
  // are both about 0.139, giving 0 to 27.75%.
  const double centre = (p + z2 / (2 * n)) / (1 + z2 / n);
  const double half = kZ * std::sqrt(p * (1 - p) / n + z2 / (4 * n * n)) / (1 + z2 / n);
  // At 0 or n successes a bound falls exactly on 0 or 1, so rounding could push it just outside
  // without the clamps.
  return {100 * p, 100 * std::max(0.0, centre - half), 100 * std::min(1.0, centre + half)};
}

std::string formatRate(const Rate& r) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f%%, 95%% CI %.2f-%.2f%%", r.percent, r.low, r.high);
  return text;
}

void printReport(const Tally& t, double seconds, const std::string& deals) {
  // Win rates are taken over hands that scored, so noScore and abandoned hands do not lower them.
  const long scored = t.gin + t.knock + t.underknock;
  std::printf("deals       %s\n", deals.c_str());
  std::printf("hands       %ld\n", t.hands);
  std::printf("keys        %ld (%.1f a hand)\n", t.keys,
              t.hands ? static_cast<double>(t.keys) / static_cast<double>(t.hands) : 0.0);
  std::printf("seconds     %.3f\n", seconds);
  std::printf("gin         %s\n", countWithRate(t.gin, t.hands).c_str());
  std::printf("knock       %s\n", countWithRate(t.knock, t.hands).c_str());
  std::printf("underknock  %s\n", countWithRate(t.underknock, t.hands).c_str());
  std::printf("no score    %s\n", countWithRate(t.noScore, t.hands).c_str());
  std::printf("won         player %ld (%s, %ld points), computer %ld (%s, %ld points)\n",
              t.playerWins, formatRate(rateOf(t.playerWins, scored)).c_str(), t.playerPoints,
              t.computerWins, formatRate(rateOf(t.computerWins, scored)).c_str(), t.computerPoints);
  std::printf("went out    player %ld, computer %ld\n", t.playerKnocks, t.computerKnocks);
  std::printf("matches     %ld (won: player %ld, computer %ld)\n", t.matches, t.playerMatches,
              t.computerMatches);
  // Without a finished match this line is left out, so a script must not count on its label.
  if (t.matches > 0)
    std::printf("match wins  player %s, computer %s\n",
                countWithRate(t.playerMatches, t.matches).c_str(),
                countWithRate(t.computerMatches, t.matches).c_str());
  // The seconds are wall time over all jobs, so this is their combined speed.
  std::printf("%.0f hands/s\n", seconds > 0 ? static_cast<double>(t.hands) / seconds : 0.0);
}

}  // namespace selfplay
