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

// Runs f in a child process set up by setup first; returns what f returned in
// the child, or "(child ended by signal N)" / "(child timed out)" when it did
// not return within the time. The child is killed on a timeout, so a test of
// something that used to block fails instead of hanging.
inline std::string inChild(const std::function<void()>& setup,
                           const std::function<std::string()>& f, int seconds = 20) {
  int fds[2];
  if (::pipe(fds) != 0) return "no pipe";
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    ::alarm(static_cast<unsigned>(seconds));
    setup();
    const std::string out = f();
    const ssize_t n = ::write(fds[1], out.data(), out.size());
    ::_exit(n == static_cast<ssize_t>(out.size()) ? 0 : 1);
  }
  ::close(fds[1]);
  std::string out;
  char buf[256];
  ssize_t n;
  while ((n = ::read(fds[0], buf, sizeof buf)) > 0) out.append(buf, static_cast<size_t>(n));
  ::close(fds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (WIFSIGNALED(status))
    return WTERMSIG(status) == SIGALRM
               ? "(child timed out)"
               : "(child ended by signal " + std::to_string(WTERMSIG(status)) + ")";
  return out;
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
