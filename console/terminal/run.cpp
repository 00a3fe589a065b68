// Temporary entry until the ncursesw backend lands: runs the body headless.
#include "console/run.h"

#include <cstdio>

#include "console/headless/headless.h"

namespace console {

int runProgram(const std::function<void(Console&)>& body) {
  HeadlessConsole h;
  try {
    body(h.con);
  } catch (const SystemError& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  } catch (const ProgramLeft& l) {
    return l.status;
  } catch (...) {
    return 1;
  }
  return 0;
}

}  // namespace console
