// A self-play study in several processes: each job plays its share with a
// seed of its own, and the parent adds up their counts.
#pragma once

#include <cstdint>
#include <functional>

#include "tools/headless_play.h"

namespace selfplay {

// Adds every count of `t` to `into`.
void addTally(Tally& into, const Tally& t);

// The share of `count` that job `job` of `jobs` plays: count / jobs, and one
// more for each of the first count % jobs jobs.
long shareOf(long count, int job, int jobs);

// Job `job`'s study seed: job 0 plays the study seed itself, so one job plays
// what a plain run plays; the others play seeds mixed from it and the job's
// number, whose deal streams never meet in any study of practical length.
uint64_t jobSeed(uint64_t studySeed, int job);

// Runs play(job) for every job from 0 to jobs - 1, each in a process of its
// own (one job runs here, in this process), and returns the sum of their
// counts. Throws std::runtime_error when a job failed; its own message went to
// standard error.
Tally runJobs(int jobs, const std::function<Tally(int job)>& play);

}  // namespace selfplay
