// Files for the tests: a fresh folder under /tmp for one test (removed with
// everything in it), whole-file reads and writes, and runs in a child process:
// with a file size limit, as another user, or with a time limit.
#pragma once

#include <grp.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>

#include "tests/common/in_child.h"
#include "tests/common/scratch_dir.h"

namespace qavtest {

// A scratch folder that knows the options file's name.
class TempDir : public ScratchDir {
 public:
  TempDir() : ScratchDir("qavopt") {}
  std::string optionsFile() const { return file("QAV!.OPT"); }
};

inline std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void spit(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Runs f in a child process whose files may not grow past limit bytes, so a
// write fails part way even for root; returns what f returned in the child.
inline std::string inChildWithFileSizeLimit(rlim_t limit, const std::function<std::string()>& f) {
  return inChild(
      [limit] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit lim{limit, limit};
        ::setrlimit(RLIMIT_FSIZE, &lim);
      },
      f);
}

// The user a test runs as when it needs to be refused what root may do.
constexpr uid_t kNobody = 65534;

// Runs f in a child process as the user nobody when the test runs as root
// (as itself otherwise); the folder is given to that user first.
inline std::string inChildAsUser(const std::filesystem::path& folder,
                                 const std::function<std::string()>& f) {
  if (::geteuid() == 0 && ::chown(folder.c_str(), kNobody, kNobody) != 0) return "no chown";
  return inChild(
      [] {
        if (::geteuid() != 0) return;
        if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
          ::_exit(3);
      },
      f);
}

}  // namespace qavtest
