// Self-play jobs: forked processes, each handing its counts back through a
// pipe as raw bytes (the same program on the same machine reads them).
#include "tools/selfplay_jobs.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "posix/io.h"
#include "posix/retry.h"

namespace selfplay {

namespace {

// The counts are longs only, so a new one is added below or this fails.
constexpr size_t kCounts = 17;
static_assert(sizeof(Tally) == kCounts * sizeof(long), "addTally must add every count of Tally");
static_assert(std::is_trivially_copyable_v<Tally>);

struct Job {
  pid_t pid = -1;
  int fd = -1;  // the read end of its pipe
};

// Forks the job; the child plays, writes its counts and ends.
Job startJob(int job, const std::function<Tally(int)>& play) {
  int fds[2];
  if (::pipe(fds) != 0) throw std::runtime_error("no pipe for a self-play job");
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("no process for a self-play job");
  if (pid == 0) {
    ::close(fds[0]);
    int status = 0;
    try {
      const Tally t = play(job);
      const std::string_view bytes(reinterpret_cast<const char*>(&t), sizeof t);
      status = posix::writeAll(fds[1], bytes) == 0 ? 0 : 1;
    } catch (const std::exception& e) {
      std::fprintf(stderr, "qav-selfplay: job %d: %s\n", job, e.what());
      status = 1;
    }
    std::fflush(nullptr);
    ::_exit(status);
  }
  ::close(fds[1]);
  return {pid, fds[0]};
}

// The job's counts, once it has ended well.
bool finishJob(const Job& job, Tally& t) {
  std::string bytes;
  const int err = posix::readAtMost(job.fd, sizeof t + 1, bytes);
  ::close(job.fd);
  int status = 0;
  if (posix::retryInterrupted([&] { return ::waitpid(job.pid, &status, 0); }) != job.pid)
    return false;
  if (err != 0 || bytes.size() != sizeof t || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return false;
  std::memcpy(&t, bytes.data(), sizeof t);
  return true;
}

}  // namespace

void addTally(Tally& into, const Tally& t) {
  into.hands += t.hands;
  into.keys += t.keys;
  into.gin += t.gin;
  into.knock += t.knock;
  into.underknock += t.underknock;
  into.noScore += t.noScore;
  into.abandoned += t.abandoned;
  into.playerWins += t.playerWins;
  into.computerWins += t.computerWins;
  into.playerPoints += t.playerPoints;
  into.computerPoints += t.computerPoints;
  into.playerKnocks += t.playerKnocks;
  into.computerKnocks += t.computerKnocks;
  into.matches += t.matches;
  into.playerMatches += t.playerMatches;
  into.computerMatches += t.computerMatches;
  into.leaves += t.leaves;
}

long shareOf(long count, int job, int jobs) {
  return count / jobs + (job < count % jobs ? 1 : 0);
}

uint64_t jobSeed(uint64_t studySeed, int job) {
  if (job == 0) return studySeed;
  qav::DealSeeds mixed(studySeed ^ (static_cast<uint64_t>(job) << 32));
  return mixed.next();
}

Tally runJobs(int jobs, const std::function<Tally(int job)>& play) {
  std::vector<Job> started;
  for (int job = 1; job < jobs; ++job) started.push_back(startJob(job, play));
  Tally sum;
  std::exception_ptr failure;
  try {
    sum = play(0);
  } catch (...) {
    failure = std::current_exception();  // the other jobs are waited for first
  }
  bool failed = false;
  for (const Job& job : started) {
    Tally t;
    if (finishJob(job, t))
      addTally(sum, t);
    else
      failed = true;
  }
  if (failure) std::rethrow_exception(failure);
  if (failed) throw std::runtime_error("a job failed");
  return sum;
}

}  // namespace selfplay
