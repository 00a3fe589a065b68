// Print jobs through the print client, spawned with an argument list (never a
// shell). Its output goes to /dev/null so it never lands on the screen; its
// error output comes back through a pipe, for the hint of the error stop.
// Every wait here also watches the keyboard and a deadline, so neither a
// client that hangs nor one that stops reading can hold the program.
#include "console/terminal/printer.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "console/types.h"
#include "posix/retry.h"
#include "posix/safe_text.h"

extern char** environ;

namespace console::terminal {

namespace {

using Clock = std::chrono::steady_clock;

// How much of the client's error output is kept, and how long a client has
// to end after SIGTERM before SIGKILL follows.
constexpr size_t kErrorsKept = 1024;
constexpr std::chrono::milliseconds kTermGrace{500};
// Without a process descriptor the client's end is looked for this often.
constexpr int kReapSliceMs = 20;

// A descriptor that becomes readable when the process ends; -1 where the
// system has none.
int processFd(pid_t pid) {
#ifdef SYS_pidfd_open
  const long fd = ::syscall(SYS_pidfd_open, pid, 0);
  if (fd >= 0) return static_cast<int>(fd);
#endif
  (void)pid;
  return -1;
}

int msUntil(Clock::time_point deadline) {
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
  return static_cast<int>(std::clamp<long long>(left.count(), 0, 1 << 30));
}

void closeFd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

// How much of the first line of the client's error output goes into the hint.
constexpr size_t kErrorLineKept = 200;

// The command and the client's words go into the hint made safe for a
// terminal line: the hint is written to the terminal as it is.
std::string commandLine(const std::vector<std::string>& command) {
  std::string out;
  for (const auto& a : command) out += (out.empty() ? "" : " ") + a;
  return posix::terminalSafe(out);
}

std::string firstLine(const std::string& errors) {
  std::string line = errors.substr(0, errors.find('\n'));
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (line.size() <= kErrorLineKept) return posix::terminalSafe(line);
  return posix::terminalSafe(line.substr(0, kErrorLineKept)) + "...";
}

// The system's default search path, for a process started without PATH.
std::string defaultSearchPath() {
  const size_t n = ::confstr(_CS_PATH, nullptr, 0);
  if (n == 0) return "/bin:/usr/bin";
  std::string path(n, '\0');
  ::confstr(_CS_PATH, path.data(), n);
  path.resize(n - 1);
  return path;
}

}  // namespace

std::optional<std::string> findPrintClient(const std::string& name, const char* searchPath) {
  if (name.find('/') != std::string::npos) return name;
  if (name.empty()) return std::nullopt;
  const std::string path = searchPath != nullptr ? searchPath : defaultSearchPath();
  for (size_t at = 0; at <= path.size();) {
    size_t end = path.find(':', at);
    if (end == std::string::npos) end = path.size();
    const std::string folder = path.substr(at, end - at);
    at = end + 1;
    if (folder.empty() || folder[0] != '/') continue;
    const std::string file = folder + "/" + name;
    struct stat st {};
    if (::stat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(file.c_str(), X_OK) == 0)
      return file;
  }
  return std::nullopt;
}

namespace {

// The program file of the print client, or the error stop that says why
// there is none.
std::string clientFile(const std::vector<std::string>& command) {
  const std::optional<std::string> file = findPrintClient(command[0], std::getenv("PATH"));
  if (!file)
    throw SystemError("Device Timeout", "",
                      "The print client " + posix::terminalSafe(command[0]) +
                          " could not be started: it is in none of the absolute folders of PATH "
                          "(relative ones are not searched).");
  return *file;
}

// The pipes to the client's input and from its error output, or the error stop.
void openPipes(int in[2], int err[2]) {
  if (pipe2(in, O_CLOEXEC) != 0) throw SystemError("Device Timeout");
  if (pipe2(err, O_CLOEXEC) != 0) {
    ::close(in[0]);
    ::close(in[1]);
    throw SystemError("Device Timeout");
  }
}

// Starts the client with its input from inRead, its output to /dev/null and
// its error output into errWrite; posix_spawn's result.
int spawnClient(const std::string& file, std::vector<std::string>& command, int inRead,
                int errWrite, pid_t& pid) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, inRead, STDIN_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, errWrite, STDERR_FILENO);

  // This process ignores SIGPIPE to see a broken pipe as an error and SIGXFSZ
  // to see a file over the size limit as a write error; the client starts with
  // the defaults, and with no signal held back.
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t defaults, none;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  sigaddset(&defaults, SIGXFSZ);
  sigemptyset(&none);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

  std::vector<char*> argv;
  for (auto& a : command) argv.push_back(a.data());
  argv.push_back(nullptr);

  const int rc = posix_spawn(&pid, file.c_str(), &actions, &attr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  return rc;
}

}  // namespace

Printer::Printer(std::vector<std::string> command, std::chrono::milliseconds timeout,
                 std::chrono::milliseconds stopGrace)
    : command_(std::move(command)), timeout_(timeout), stopGrace_(stopGrace) {}

Printer::~Printer() {
  abandon();
}

void Printer::start() {
  const std::string file = clientFile(command_);
  int in[2], err[2];
  openPipes(in, err);
  std::signal(SIGPIPE, SIG_IGN);  // a client that stops reading is an error, not a kill

  pid_t pid = -1;
  const int rc = spawnClient(file, command_, in[0], err[1], pid);
  ::close(in[0]);
  ::close(err[1]);
  if (rc != 0) {
    ::close(in[1]);
    ::close(err[0]);
    throw SystemError("Device Timeout", "",
                      "The print client " + posix::terminalSafe(command_[0]) +
                          " could not be started: " + std::strerror(rc));
  }
  pid_ = pid;
  fd_ = in[1];
  errFd_ = err[0];
  ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) | O_NONBLOCK);
  ::fcntl(errFd_, F_SETFL, ::fcntl(errFd_, F_GETFL) | O_NONBLOCK);
  pidFd_ = processFd(pid);
  status_ = 0;
  errors_.clear();
}

bool Printer::write(std::string_view bytes) {
  if (ended_) return false;
  if (bytes.empty()) return !stopping_;
  if (!open()) start();
  auto deadline = stopping_ ? stopBy_ : Clock::now() + timeout_;
  while (!bytes.empty()) {
    const ssize_t n =
        posix::retryInterrupted([&] { return ::write(fd_, bytes.data(), bytes.size()); });
    if (n > 0) {
      bytes.remove_prefix(static_cast<size_t>(n));
      if (!stopping_) deadline = Clock::now() + timeout_;  // the client is taking its input
      continue;
    }
    if (n == 0 || errno != EAGAIN) fault();  // EPIPE: the client stopped reading
    switch (wait(true, deadline, true)) {
      case Event::kKey:
        if (!keyStops(deadline)) return false;
        break;
      case Event::kTimeout:
        timedOut();
      case Event::kReady:
        break;
    }
  }
  return !stopping_;
}

bool Printer::close() {
  return finish(stopping_ ? stopBy_ : Clock::now() + timeout_);
}

bool Printer::stop() {
  if (open() && !stopping_) {
    stopping_ = true;
    stopBy_ = Clock::now() + stopGrace_;
  }
  return finish(stopBy_);
}

bool Printer::keyStops(Clock::time_point& deadline) {
  if (keys_.take) keys_.take();
  if (stopping_) {
    abandon();
    ended_ = true;
    return false;
  }
  stopping_ = true;
  stopBy_ = Clock::now() + stopGrace_;
  deadline = std::min(deadline, stopBy_);
  return true;
}

bool Printer::finish(Clock::time_point deadline) {
  if (ended_ || !open()) {
    const bool took = !ended_;
    endJob();
    return took;
  }
  closeFd(fd_);  // the end of what the client gets
  while (!reaped()) {
    switch (wait(false, deadline, true)) {
      case Event::kKey:
        if (!keyStops(deadline)) {
          endJob();
          return false;
        }
        break;
      case Event::kTimeout:
        timedOut();
      case Event::kReady:
        break;
    }
  }
  readErrors();
  if (!WIFEXITED(status_) || WEXITSTATUS(status_) != 0) fault();
  endJob();
  return true;
}

void Printer::endJob() {
  closeFds();
  stopping_ = false;
  ended_ = false;
}

void Printer::abandon() {
  closeFd(fd_);
  if (pid_ > 0 && !reaped()) {
    ::kill(pid_, SIGTERM);
    const auto deadline = Clock::now() + kTermGrace;
    while (!reaped() && Clock::now() < deadline) wait(false, deadline, false);
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      posix::retryInterrupted([&] { return ::waitpid(pid_, &status_, 0); });
      pid_ = -1;
    }
  }
  endJob();
}

Printer::Event Printer::wait(bool writing, Clock::time_point deadline, bool watchKeys) {
  for (;;) {
    if (!writing && reaped()) return Event::kReady;
    // A key may already be read and kept, with nothing left on the descriptor.
    if (watchKeys && keyPressed()) return Event::kKey;
    const int ms = msUntil(deadline);
    if (ms == 0) return Event::kTimeout;
    pollfd fds[4];
    nfds_t n = 0;
    const auto add = [&](int fd, short events) {
      if (fd < 0) return -1;
      fds[n] = pollfd{fd, events, 0};
      return static_cast<int>(n++);
    };
    const int out = writing ? add(fd_, POLLOUT) : -1;
    const int key = watchKeys && keyFdLive_ ? add(keys_.fd, POLLIN) : -1;
    const int err = add(errFd_, POLLIN);
    if (!writing) add(pidFd_, POLLIN);  // its end is seen by reaped() at the top
    const int slice = !writing && pidFd_ < 0 ? std::min(ms, kReapSliceMs) : ms;
    if (::poll(fds, n, slice) < 0) {
      // A signal (a resize, say): the key check lets the terminal catch up.
      if (watchKeys && keyPressed()) return Event::kKey;
      continue;
    }
    if (err >= 0 && fds[err].revents != 0) readErrors();
    if (key >= 0 && fds[key].revents != 0) {
      if (keyPressed()) return Event::kKey;
      // Input that is gone for good is watched no more (the terminal
      // backend deals with it at its next read).
      if (fds[key].revents & (POLLHUP | POLLERR | POLLNVAL)) keyFdLive_ = false;
    }
    if (out >= 0 && fds[out].revents != 0) return Event::kReady;
  }
}

void Printer::readErrors() {
  char buf[4096];
  while (errFd_ >= 0) {
    const ssize_t n = posix::retryInterrupted([&] { return ::read(errFd_, buf, sizeof buf); });
    if (n > 0) {
      const size_t room = kErrorsKept - std::min(kErrorsKept, errors_.size());
      errors_.append(buf, std::min(room, static_cast<size_t>(n)));
      continue;
    }
    if (n == 0) closeFd(errFd_);  // every writer is gone
    return;
  }
}

bool Printer::reaped() {
  if (pid_ <= 0) return true;
  if (::waitpid(pid_, &status_, WNOHANG) != pid_) return false;
  pid_ = -1;
  return true;
}

void Printer::fault() {
  // The client failed or stopped reading: give it a moment to end and say why.
  closeFd(fd_);
  const auto deadline = Clock::now() + kTermGrace;
  while (!reaped() && Clock::now() < deadline) wait(false, deadline, false);
  readErrors();
  std::string hint = firstLine(errors_);
  if (hint.empty()) {
    const std::string client = "The print client " + commandLine(command_);
    if (pid_ > 0)
      hint = client + " stopped taking the document.";
    else if (WIFSIGNALED(status_))
      hint = client + " was ended by signal " + std::to_string(WTERMSIG(status_)) + ".";
    else if (WEXITSTATUS(status_) != 0)
      hint = client + " ended with status " + std::to_string(WEXITSTATUS(status_)) + ".";
    else
      hint = client + " ended before taking the whole document.";
  }
  abandon();
  throw SystemError("Device Fault", "", hint);
}

void Printer::timedOut() {
  const bool stopped = stopping_;
  abandon();
  const auto seconds = [](std::chrono::milliseconds t) {
    return std::to_string(std::chrono::ceil<std::chrono::seconds>(t).count()) + " s";
  };
  const std::string client = "The print client " + commandLine(command_);
  throw SystemError(
      "Device Timeout", "",
      stopped ? client + " did not finish within " + seconds(stopGrace_) +
                    " of the key that stopped the printing."
              : client + " neither took the document nor ended within " + seconds(timeout_) + ".");
}

void Printer::closeFds() {
  closeFd(fd_);
  closeFd(errFd_);
  closeFd(pidFd_);
}

}  // namespace console::terminal
