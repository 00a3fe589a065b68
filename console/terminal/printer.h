// The printer: a print job is a pipe into the standard print client, started
// without a shell when the first byte is printed and ended by close(). The
// keyboard is watched all the while: a key stops the job at once. Errors
// become the error stop's messages: a client that cannot be started, or that
// neither takes its input nor ends in time, is "Device Timeout"; a client
// that fails or stops reading is "Device Fault", with the first line of its
// error output as the hint.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace console::terminal {

// How long a client may go without taking input or, once all is given, without ending.
constexpr std::chrono::milliseconds kPrintTimeout{30000};

// How the printer learns of a key: the descriptor the keys arrive on, and a
// check that says whether a whole key is waiting (it may read the descriptor
// and keep the key for later; the key must stay waiting).
struct KeyWatch {
  int fd = -1;
  std::function<bool()> pressed;
};

class Printer {
 public:
  // The command of the print client and its arguments (found through PATH).
  explicit Printer(std::vector<std::string> command = {"lp", "-o", "raw"},
                   std::chrono::milliseconds timeout = kPrintTimeout);
  ~Printer();
  Printer(const Printer&) = delete;
  Printer& operator=(const Printer&) = delete;

  void watchKeys(KeyWatch keys) {
    keys_ = std::move(keys);
    keyFdLive_ = keys_.fd >= 0;
  }

  // Gives the bytes to the client, starting it for the first bytes of a job.
  // Returns false, giving nothing more, as soon as a key is waiting; the key
  // is left waiting. Throws SystemError for a fault or a timeout.
  bool write(std::string_view bytes);
  // Ends the job: the client's input is closed and the client waited for. A
  // key waiting, or one that comes before the client ends, stops the job
  // instead (returns false, the key left waiting). Throws SystemError for a
  // failed client or a timeout.
  bool close();
  // Stops the job at once: nothing more is given, a running client is ended
  // (SIGTERM, then SIGKILL if it does not end soon). Never throws.
  void abandon();
  bool open() const { return pid_ > 0; }

 private:
  void start();
  bool keyPressed() const { return keys_.pressed && keys_.pressed(); }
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
  KeyWatch keys_;
  bool keyFdLive_ = false;  // the key descriptor is still worth watching
  pid_t pid_ = -1;
  int fd_ = -1;         // the client's input
  int errFd_ = -1;      // the client's error output
  int pidFd_ = -1;      // becomes readable when the client ends (-1: not available)
  int status_ = 0;      // the client's wait status once reaped
  std::string errors_;  // the start of the client's error output
};

}  // namespace console::terminal
