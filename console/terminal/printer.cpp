// Print jobs through the print client, spawned with an argument list (never a
// shell); its own output goes to /dev/null so it never lands on the screen.
#include "console/terminal/printer.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <utility>

#include "console/types.h"

extern char** environ;

namespace console::terminal {

Printer::Printer(std::vector<std::string> command) : command_(std::move(command)) {}

Printer::~Printer() {
  abandon();
}

void Printer::start() {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) throw SystemError("Device Timeout");
  std::signal(SIGPIPE, SIG_IGN);  // a client that stops reading is an error, not a kill

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[0], STDIN_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

  // This process ignores SIGPIPE to see a broken pipe as an error; the client
  // starts with the default.
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF);

  std::vector<char*> argv;
  for (auto& a : command_) argv.push_back(a.data());
  argv.push_back(nullptr);

  pid_t pid = -1;
  const int rc = posix_spawnp(&pid, argv[0], &actions, &attr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  ::close(fds[0]);
  if (rc != 0) {
    ::close(fds[1]);
    throw SystemError("Device Timeout");
  }
  pid_ = pid;
  fd_ = fds[1];
}

void Printer::write(std::string_view bytes) {
  if (bytes.empty()) return;
  if (!open()) start();
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      abandon();
      throw SystemError("Device Fault");
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
}

int Printer::finish() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  int status = 0;
  if (pid_ > 0) {
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
  }
  pid_ = -1;
  return status;
}

void Printer::close() {
  if (!open()) return;
  const int status = finish();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw SystemError("Device Fault");
}

void Printer::abandon() {
  if (open()) finish();
}

}  // namespace console::terminal
