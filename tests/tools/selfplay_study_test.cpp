// The self-play study's figures: the confidence interval of a rate, the jobs'
// shares and seeds, and the counts of several processes added up.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <set>
#include <stdexcept>

#include "tools/selfplay_jobs.h"
#include "tools/selfplay_report.h"

namespace {

using selfplay::Tally;

TEST(SelfPlayRate, WilsonIntervalsOfKnownCases) {
  // Wilson's score interval at 95%, as tables give it.
  struct Case {
    long part, whole;
    double low, high;  // percent
  } const cases[] = {
      {0, 10, 0.0, 27.75},     // nothing seen: still up to a quarter
      {10, 10, 72.25, 100.0},  // everything seen
      {5, 10, 23.66, 76.34},
      {1, 100, 0.18, 5.45},  // rare: not below zero, as the normal approximation goes
      {5000, 10000, 49.02, 50.98},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.part) + " of " + std::to_string(c.whole));
    const selfplay::Rate r = selfplay::rateOf(c.part, c.whole);
    EXPECT_DOUBLE_EQ(r.percent, 100.0 * static_cast<double>(c.part) / static_cast<double>(c.whole));
    EXPECT_NEAR(r.low, c.low, 0.01);
    EXPECT_NEAR(r.high, c.high, 0.01);
  }
  const selfplay::Rate none = selfplay::rateOf(0, 0);
  EXPECT_EQ(selfplay::formatRate(none), "0.00%, 95% CI 0.00-0.00%");
  EXPECT_EQ(selfplay::formatRate(selfplay::rateOf(1, 100)), "1.00%, 95% CI 0.18-5.45%");
}

TEST(SelfPlayJobs, SharesAddUpToTheCountAndSeedsDiffer) {
  for (const long count : {0L, 1L, 7L, 20000L, 20001L}) {
    for (const int jobs : {1, 3, 8}) {
      long sum = 0;
      for (int job = 0; job < jobs; ++job) {
        const long share = selfplay::shareOf(count, job, jobs);
        EXPECT_LE(share, count / jobs + 1);
        EXPECT_GE(share, count / jobs);
        sum += share;
      }
      EXPECT_EQ(sum, count) << jobs << " jobs";
    }
  }
  // Job 0 plays the study seed itself; no two jobs play the same.
  EXPECT_EQ(selfplay::jobSeed(77, 0), 77u);
  std::set<uint64_t> seeds;
  for (int job = 0; job < 256; ++job) seeds.insert(selfplay::jobSeed(77, job));
  EXPECT_EQ(seeds.size(), 256u);
}

TEST(SelfPlayJobs, EveryJobsCountsAreAddedUp) {
  // Each job's counts tell its number apart, in every field (Tally holds
  // longs alone).
  using Counts = std::array<long, sizeof(Tally) / sizeof(long)>;
  const auto play = [](int job) {
    Counts c;
    for (size_t i = 0; i < c.size(); ++i) c[i] = (job + 1) * 100 + static_cast<long>(i);
    Tally t;
    std::memcpy(static_cast<void*>(&t), c.data(), sizeof t);
    return t;
  };
  const Tally sum = selfplay::runJobs(4, play);
  Counts c;
  std::memcpy(c.data(), &sum, sizeof sum);
  for (size_t i = 0; i < c.size(); ++i)
    EXPECT_EQ(c[i], (1 + 2 + 3 + 4) * 100 + 4 * static_cast<long>(i)) << "count " << i;
}

TEST(SelfPlayJobs, AFailedJobFailsTheStudy) {
  const auto play = [](int job) {
    if (job == 2) throw std::runtime_error("job 2 fails on purpose");
    return Tally{};
  };
  EXPECT_THROW(selfplay::runJobs(3, play), std::runtime_error);
  EXPECT_THROW(selfplay::runJobs(3,
                                 [](int job) {
                                   if (job == 0) throw std::runtime_error("job 0 fails on purpose");
                                   return Tally{};
                                 }),
               std::runtime_error);
}

}  // namespace
