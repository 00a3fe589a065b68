// What qav-selfplay prints of a study: the counts, each rate with its 95%
// confidence interval, and the speed.
#pragma once

#include <string>

#include "tools/headless_play.h"

namespace selfplay {

// A rate in percent with the bounds of its 95% confidence interval.
struct Rate {
  double percent = 0, low = 0, high = 0;
};

// part of whole as a rate, its interval Wilson's score interval: the hands
// are taken as independent trials, and the interval stays inside 0-100% and
// honest for rare outcomes, where the normal approximation is not.
Rate rateOf(long part, long whole);

// "33.71%, 95% CI 33.05-34.37%"
std::string formatRate(const Rate& r);

// Prints the study's report to standard output; deals says where the deals
// came from.
void printReport(const Tally& t, double seconds, const std::string& deals);

}  // namespace selfplay
