// The printer: a print job is a pipe into the standard print client, started
// without a shell when the first byte is printed and ended by close(). Errors
// become the error stop's messages: a client that cannot be started is
// "Device Timeout", a client that fails or stops reading is "Device Fault".
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

namespace console::terminal {

class Printer {
 public:
  // The command of the print client and its arguments (found through PATH).
  explicit Printer(std::vector<std::string> command = {"lp", "-o", "raw"});
  ~Printer();
  Printer(const Printer&) = delete;
  Printer& operator=(const Printer&) = delete;

  void write(std::string_view bytes);
  // Ends the job and waits for the client; throws when it failed.
  void close();
  // Ends the job without reporting errors (on the way out of a program).
  void abandon();
  bool open() const { return pid_ > 0; }

 private:
  void start();
  int finish();

  std::vector<std::string> command_;
  pid_t pid_ = -1;
  int fd_ = -1;
};

}  // namespace console::terminal
