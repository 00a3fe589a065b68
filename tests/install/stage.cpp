// Runs cmake --install with DESTDIR set, its output kept for the failure message.
#include "tests/install/stage.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

extern char** environ;

namespace installtest {

namespace {

// Runs cmake --install with the prefix and DESTDIR (none when empty); its
// output goes to the log, which a failure shows.
void install(const std::string& prefix, const std::string& destdir, const std::string& log) {
  std::vector<std::string> args = {QAV_CMAKE_COMMAND, "--install", QAV_BUILD_DIR, "--prefix",
                                   prefix};
  std::vector<std::string> env;
  if (!destdir.empty()) env.push_back("DESTDIR=" + destdir);
  for (char** e = environ; *e != nullptr; ++e)
    if (std::string(*e).rfind("DESTDIR=", 0) != 0) env.emplace_back(*e);

  std::vector<char*> argv, envp;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = -1;
  const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) throw std::runtime_error("cannot start " + args[0]);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    throw std::runtime_error("cmake --install failed:\n" + slurp(log));
  std::filesystem::remove(log);
}

}  // namespace

Stage::Stage() {
  install("/usr", root().string(), dir_.file("install.log"));
}

void Stage::installInto(const std::filesystem::path& prefix) {
  std::filesystem::create_directories(prefix);
  install(prefix.string(), "", (prefix / "install.log").string());
}

std::string slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void spit(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace installtest
