// Program entry on the real terminal: every way out of the program's body
// gives the terminal back before the process ends. When the terminal's input
// ends, the program ends as a hang-up ends it, by SIGHUP.
#include "console/run.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <new>
#include <string>

#include "console/terminal/signals.h"
#include "console/terminal/terminal.h"
#include "posix/safe_text.h"

namespace console {

namespace {

// Whether the process has no file descriptor left to open, which is what
// makes setting up the terminal fail when its description cannot be read.
bool outOfDescriptors() {
  const int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  if (fd >= 0) {
    ::close(fd);
    return false;
  }
  return errno == EMFILE || errno == ENFILE;
}

// The terminal could not be set up: say so, unless the cause is the limit of
// open files, which is then what the message names.
std::unique_ptr<Console> openConsole() {
  try {
    return std::make_unique<Console>(std::make_unique<terminal::TerminalBackend>());
  } catch (const SystemError&) {
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO) || !outOfDescriptors()) throw;
    throw SystemError("Too many open files", {},
                      "The terminal cannot be set up without a free file descriptor; raise the "
                      "limit of open files (ulimit -n) or close some.");
  }
}

}  // namespace

int runProgram(const std::function<void(Console&)>& body) {
  std::unique_ptr<Console> con;
  int status = 0;
  std::string message;
  std::string hint;
  bool lost = false;
  try {
    con = openConsole();
    body(*con);
  } catch (const SystemError& e) {
    message = e.line();
    hint = e.hint();
    status = 1;
  } catch (const ProgramLeft& left) {
    status = left.status;
  } catch (const terminal::TerminalLost&) {
    lost = true;
  } catch (const std::bad_alloc&) {
    message = "Out of memory";
    status = 1;
  } catch (const std::exception& e) {
    message = std::string("Internal error: ") + e.what();
    status = 1;
  } catch (...) {
    message = "Internal error";
    status = 1;
  }
  con.reset();  // restores the terminal
  if (lost) terminal::endAsHangUp();
  // The message may name a file or a folder from outside: it goes out as one
  // line and safe for the terminal; the hint's outside parts are made safe
  // where it is written.
  if (!message.empty()) std::fprintf(stderr, "%s\n", posix::terminalSafe(message).c_str());
  if (!hint.empty()) std::fprintf(stderr, "%s\n", hint.c_str());
  return status;
}

}  // namespace console
