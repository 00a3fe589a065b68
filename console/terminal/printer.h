// The printer: a print job is a pipe into the standard print client, started
// without a shell when the first byte is printed and ended by close() or
// stop(). The client is looked for in the absolute folders of PATH only. The
// keyboard is watched whenever the client holds the program up: a first key
// stops the job after the bytes in hand and leaves the client a few seconds
// to finish, a second key ends it at once. Errors become the error stop's
// messages: a client that cannot be started, or that neither takes its input
// nor ends in time, is "Device Timeout"; a client that fails or stops
// reading is "Device Fault", with the first line of its error output (made
// safe for a terminal line) as the hint.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace console::terminal {

// How long a client may go without taking input or, once all is given, without ending.
constexpr std::chrono::milliseconds kPrintTimeout{30000};
// How long a client has to finish once a key has stopped the printing.
constexpr std::chrono::milliseconds kStopGrace{3000};

// How the printer learns of a key: the descriptor the keys arrive on, a
// check that says whether a whole key is waiting (it may read the descriptor
// and keep the key for later; the key must stay waiting), and a way to take
// the waiting key, which a stop uses up.
struct KeyWatch {
  int fd = -1;
  std::function<bool()> pressed;
  std::function<void()> take;
};

// The program file of a print client: a name with a slash as it is; a bare
// name only from the absolute folders of the search path (the system's
// default path when it is unset), never from an empty or relative entry,
// which would run whatever lies in the current folder.
std::optional<std::string> findPrintClient(const std::string& name, const char* searchPath);

class Printer {
 public:
  // The command of the print client and its arguments.
  explicit Printer(std::vector<std::string> command = {"lp", "-o", "raw"},
                   std::chrono::milliseconds timeout = kPrintTimeout,
                   std::chrono::milliseconds stopGrace = kStopGrace);
  ~Printer();
  Printer(const Printer&) = delete;
  Printer& operator=(const Printer&) = delete;

  void watchKeys(KeyWatch keys) {
    keys_ = std::move(keys);
    keyFdLive_ = keys_.fd >= 0;
  }

  // Gives the bytes to the client, starting it for the first bytes of a job.
  // A key while the client holds them up asks for a stop: the key is taken,
  // the bytes are still given (within the stop's few seconds), and false
  // comes back; the caller then gives no more but calls stop(). A second key
  // ends the job at once (false). Throws SystemError for a fault or a timeout.
  bool write(std::string_view bytes);
  // Ends a complete job: the client's input is closed and the client waited
  // for. True when it took the job; a key meanwhile leaves it the stop's few
  // seconds, a second key ends it at once (false). Throws SystemError for a
  // failed client or a timeout.
  bool close();
  // Ends a job a key stopped: as close(), but the client has only the stop's
  // few seconds (counted from the key) to finish with what it was given.
  bool stop();
  // Ends the job at once: nothing more is given, a running client is ended
  // (SIGTERM, then SIGKILL if it does not end soon). Never throws.
  void abandon();
  bool open() const { return pid_ > 0; }

 private:
  void start();
  bool keyPressed() const { return keys_.pressed && keys_.pressed(); }
  // A key while the client holds the program up: the first starts the stop
  // (the deadline moves up to the stop's), the second ends the job. False
  // when the job is ended.
  bool keyStops(std::chrono::steady_clock::time_point& deadline);
  // Closes the client's input and waits for it to end by the deadline.
  bool finish(std::chrono::steady_clock::time_point deadline);
  void endJob();
  // Waits for one of: the pipe taking bytes (when writing), the client ending
  // (when not), a key (when watched), the deadline. Reads the client's error
  // output meanwhile.
  enum class Event { kReady, kKey, kTimeout };
  Event wait(bool writing, std::chrono::steady_clock::time_point deadline, bool watchKeys);
  void readErrors();
  // Reaps the client if it has ended; true then, with its status in status_.
  bool reaped();
  [[noreturn]] void fault();
  [[noreturn]] void timedOut();
  void closeFds();

  std::vector<std::string> command_;
  std::chrono::milliseconds timeout_;
  std::chrono::milliseconds stopGrace_;
  KeyWatch keys_;
  bool keyFdLive_ = false;  // the key descriptor is still worth watching
  pid_t pid_ = -1;
  int fd_ = -1;         // the client's input
  int errFd_ = -1;      // the client's error output
  int pidFd_ = -1;      // becomes readable when the client ends (-1: not available)
  int status_ = 0;      // the client's wait status once reaped
  std::string errors_;  // the start of the client's error output
  // A key has stopped the job; the client has until stopBy_.
  bool stopping_ = false;
  std::chrono::steady_clock::time_point stopBy_{};
  bool ended_ = false;  // a second key ended the job; nothing more is given
};

}  // namespace console::terminal
