// Start-up of each program to its first screen, and its peak memory: the
// program (next to this one in bin/) starts in a pseudo-terminal of 40 x 25 in
// a folder holding the ready-made QAV!.OPT and QAV!.DOC; the time runs from
// the start until the last line of its first screen has been written. The
// program is then ended and its peak resident memory read. Median of the runs.
// Usage: bench_startup_bench [RUNS]   (default 21)
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/pty_program.h"
#include "posix/executable.h"

namespace {

namespace fs = std::filesystem;

constexpr double kTargetMs = 10;
constexpr double kTargetMiB = 8;

struct Program {
  const char* name;
  const char* lastText;  // written on the first screen's lowest line
};

const Program kPrograms[] = {
    {"qavmenu", "Enter Selection No."},          // the main menu
    {"qav", "After selections, press ENTER."},   // the Play Options dialog
    {"qavopt", "Press any key to continue..."},  // the notes page
};

struct Run {
  double ms = -1;
  double cpuMs = 0;  // the program's own processor time, user and system
  double peakMiB = 0;
};

Run runOnce(const fs::path& program, const fs::path& folder, const std::string& lastText) {
  const auto start = std::chrono::steady_clock::now();
  const PtyProgram started = startInPty(program.c_str(), folder.c_str());
  const int master = started.master;
  Run run;
  if (started.pid < 0) return run;
  std::string out;
  char buf[8192];
  pollfd p{master, POLLIN, 0};
  // An empty lastText waits for the program's end (the baseline).
  while ((lastText.empty() || out.find(lastText) == std::string::npos) && poll(&p, 1, 2000) > 0) {
    const ssize_t n = read(master, buf, sizeof buf);
    if (n <= 0) break;
    out.append(buf, static_cast<size_t>(n));
  }
  if (lastText.empty() || out.find(lastText) != std::string::npos)
    run.ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  const rusage usage = endInPty(started);
  run.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;
  const auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
  run.cpuMs = ms(usage.ru_utime) + ms(usage.ru_stime);
  return run;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;
  const fs::path bin = posix::executableDir();
  // The ready-made files of the source tree this benchmark was built from.
  const fs::path data = fs::path(__FILE__).parent_path().parent_path() / "data";
  std::string folderName = (fs::temp_directory_path() / "qav-startup-XXXXXX").string();
  if (mkdtemp(folderName.data()) == nullptr) return 1;
  const fs::path folder = folderName;
  for (const char* file : {"QAV!.OPT", "QAV!.DOC"}) fs::copy_file(data / file, folder / file);

  bool ok = true;
  std::printf("start-up to the first screen, %d runs each (targets %.0f ms, %.0f MiB)\n", runs,
              kTargetMs, kTargetMiB);
  // The floor on this machine: starting a program that does nothing.
  std::vector<double> floor, floorCpu;
  for (int i = 0; i < runs; ++i) {
    const Run r = runOnce("/bin/true", folder, "");
    floor.push_back(r.ms);
    floorCpu.push_back(r.cpuMs);
  }
  std::printf("%-8s median %6.2f ms (processor %.2f ms): starting any program in a terminal here\n",
              "true", median(floor), median(floorCpu));
  for (const Program& prog : kPrograms) {
    const fs::path program = bin / prog.name;
    if (!fs::exists(program)) {
      std::printf("%-8s missing: build it first\n", prog.name);
      ok = false;
      continue;
    }
    std::vector<double> times, cpu, peaks;
    for (int i = 0; i < runs; ++i) {
      const Run r = runOnce(program, folder, prog.lastText);
      if (r.ms < 0) {
        std::printf("%-8s never showed \"%s\"\n", prog.name, prog.lastText);
        ok = false;
        break;
      }
      times.push_back(r.ms);
      cpu.push_back(r.cpuMs);
      peaks.push_back(r.peakMiB);
    }
    if (times.empty() || static_cast<int>(times.size()) < runs) continue;
    const double ms = median(times), mib = *std::max_element(peaks.begin(), peaks.end());
    std::printf(
        "%-8s median %6.2f ms (min %.2f, max %.2f; processor %.2f ms), peak memory %.2f "
        "MiB: %s\n",
        prog.name, ms, *std::min_element(times.begin(), times.end()),
        *std::max_element(times.begin(), times.end()), median(cpu), mib,
        ms < kTargetMs && mib < kTargetMiB ? "met" : "NOT met");
  }
  fs::remove_all(folder);
  return ok ? 0 : 1;
}
