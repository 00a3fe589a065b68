// Hands per second of qav-selfplay on one core: the self-play program (next to
// this one in bin/) runs several times on one CPU, each time with another
// seed, and the median of the speeds it reports is set against the target.
// Usage: bench_selfplay_bench [HANDS [RUNS]]   (defaults 20000 and 5)
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "posix/executable.h"

namespace {

constexpr double kTargetHandsPerSecond = 20000;

std::string selfplayPath() {
  return (std::filesystem::path(posix::executableDir()) / "qav-selfplay").string();
}

// Runs qav-selfplay on CPU `cpu` and returns its last line's hands per
// second, or a negative number when it failed.
double runOnce(const std::string& program, long hands, int seed, int cpu) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  const pid_t pid = fork();
  if (pid == 0) {
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(cpu, &set);
    sched_setaffinity(0, sizeof set, &set);
    dup2(fds[1], STDOUT_FILENO);
    close(fds[0]);
    close(fds[1]);
    const std::string n = std::to_string(hands), s = std::to_string(seed);
    execl(program.c_str(), program.c_str(), n.c_str(), s.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  std::string out;
  char buf[4096];
  for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) out.append(buf, static_cast<size_t>(n));
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  while (!out.empty() && out.back() == '\n') out.pop_back();
  const size_t lineStart = out.rfind('\n');
  return std::atof(out.c_str() + (lineStart == std::string::npos ? 0 : lineStart + 1));
}

}  // namespace

int main(int argc, char** argv) {
  const long hands = argc > 1 ? std::atol(argv[1]) : 20000;
  const int runs = argc > 2 ? std::atoi(argv[2]) : 5;
  const std::string program = selfplayPath();
  if (!std::filesystem::exists(program)) {
    std::fprintf(stderr, "%s is missing: build the target qav-selfplay first\n", program.c_str());
    return 1;
  }
  // The CPU this benchmark may run on now; the self-play runs stay on it.
  cpu_set_t allowed;
  sched_getaffinity(0, sizeof allowed, &allowed);
  int cpu = 0;
  while (cpu < CPU_SETSIZE && !CPU_ISSET(cpu, &allowed)) ++cpu;

  std::vector<double> speeds;
  for (int run = 0; run < runs; ++run) {
    const double speed = runOnce(program, hands, 1000 + 37 * run, cpu);
    if (speed < 0) {
      std::fprintf(stderr, "qav-selfplay failed\n");
      return 1;
    }
    speeds.push_back(speed);
  }
  std::sort(speeds.begin(), speeds.end());
  const double median = speeds[speeds.size() / 2];
  std::printf(
      "qav-selfplay %ld hands x %d runs on CPU %d: median %.0f hands/s (min %.0f, max %.0f)"
      ", target %.0f: %s\n",
      hands, runs, cpu, median, speeds.front(), speeds.back(), kTargetHandsPerSecond,
      median >= kTargetHandsPerSecond ? "met" : "NOT met");
  return 0;
}
