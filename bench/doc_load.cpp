// Loading the documentation from files far outside its form: the menu program
// (qavmenu, next to this one in bin/, or in the folder given) runs in a
// pseudo-terminal of 40 x 25 in a folder whose QAV!.DOC is the case's file;
// choice 4 loads it. The time runs from the key to the screen that follows
// (the notice of a file outside the form, the viewer's menu, or the error
// stop); the program is then ended and its peak resident memory read.
// Usage: bench_doc_load [BIN_DIR]
#include <poll.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "bench/pty_program.h"
#include "posix/executable.h"

namespace {

namespace fs = std::filesystem;

constexpr double kTargetMs = 500;
constexpr double kTargetMiB = 16;

struct Case {
  const char* name;
  std::function<void(const fs::path&)> make;  // makes QAV!.DOC at the path
};

void writeRepeated(const fs::path& path, const std::string& piece, size_t total) {
  std::ofstream out(path, std::ios::binary);
  for (size_t done = 0; done < total; done += piece.size()) out << piece;
}

constexpr size_t k50MB = 50'000'000;

const Case kCases[] = {
    {"the delivered QAV!.DOC",
     [](const fs::path& p) {
       fs::copy_file(fs::path(__FILE__).parent_path().parent_path() / "data" / "QAV!.DOC", p);
     }},
    {"50 MB with no line end",
     [](const fs::path& p) { writeRepeated(p, std::string(4096, 'x'), k50MB); }},
    {"50 MB of 80-character lines",
     [](const fs::path& p) { writeRepeated(p, std::string(78, 'y') + "\r\n", k50MB); }},
    {"50 MB of 1000-character lines",
     [](const fs::path& p) { writeRepeated(p, std::string(998, 'z') + "\r\n", k50MB); }},
    {"a link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
};

struct Run {
  double ms = -1;
  double peakMiB = 0;
};

// Reads the program's output until it holds one of the texts; false on a
// pause of 20 s or the end of the output.
bool readUntil(int master, std::string& out, std::initializer_list<const char*> texts) {
  char buf[8192];
  pollfd p{master, POLLIN, 0};
  for (;;) {
    for (const char* t : texts)
      if (out.find(t) != std::string::npos) return true;
    if (poll(&p, 1, 20000) <= 0) return false;
    const ssize_t n = read(master, buf, sizeof buf);
    if (n <= 0) return false;
    out.append(buf, static_cast<size_t>(n));
  }
}

Run runOnce(const fs::path& program, const fs::path& folder) {
  const PtyProgram started = startInPty(program.c_str(), folder.c_str());
  const int master = started.master;
  Run run;
  if (started.pid < 0) return run;
  std::string out;
  if (readUntil(master, out, {"Enter Selection No."})) {
    out.clear();
    const auto start = std::chrono::steady_clock::now();
    if (write(master, "4", 1) == 1 &&
        readUntil(master, out, {"Press any key to go on.", "View Documentation", "regular file"}))
      run.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                   .count();
  }
  const rusage usage = endInPty(started);
  run.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;
  return run;
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path bin = argc > 1 ? fs::path(argv[1]) : fs::path(posix::executableDir());
  const fs::path program = bin / "qavmenu";
  if (!fs::exists(program)) {
    std::printf("%s missing: build it first\n", program.c_str());
    return 1;
  }
  std::string folderName = (fs::temp_directory_path() / "qav-docload-XXXXXX").string();
  if (mkdtemp(folderName.data()) == nullptr) return 1;
  const fs::path folder = folderName;

  bool ok = true;
  std::printf("loading QAV!.DOC by menu choice 4 (targets %.0f ms, %.0f MiB peak)\n", kTargetMs,
              kTargetMiB);
  for (const Case& c : kCases) {
    const fs::path doc = folder / "QAV!.DOC";
    fs::remove(doc);
    c.make(doc);
    const Run r = runOnce(program, folder);
    const bool met = r.ms >= 0 && r.ms < kTargetMs && r.peakMiB < kTargetMiB;
    ok = ok && met;
    if (r.ms < 0)
      std::printf("%-32s no screen after the key; peak memory %7.1f MiB: NOT met\n", c.name,
                  r.peakMiB);
    else
      std::printf("%-32s %8.1f ms, peak memory %7.1f MiB: %s\n", c.name, r.ms, r.peakMiB,
                  met ? "met" : "NOT met");
  }
  fs::remove_all(folder);
  return ok ? 0 : 1;
}
