// Program entry on the real terminal: every way out of the program's body
// gives the terminal back before the process ends. When the terminal's input
// ends, the program ends as a hang-up ends it, by SIGHUP.
#include "console/run.h"

#include <cstdio>
#include <memory>
#include <new>
#include <string>

#include "console/terminal/signals.h"
#include "console/terminal/terminal.h"

namespace console {

int runProgram(const std::function<void(Console&)>& body) {
  std::unique_ptr<Console> con;
  int status = 0;
  std::string message;
  std::string hint;
  bool lost = false;
  try {
    con = std::make_unique<Console>(std::make_unique<terminal::TerminalBackend>());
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
  if (!message.empty()) std::fprintf(stderr, "%s\n", message.c_str());
  if (!hint.empty()) std::fprintf(stderr, "%s\n", hint.c_str());
  return status;
}

}  // namespace console
