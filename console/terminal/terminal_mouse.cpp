// The terminal backend's mouse set-up.
#include "console/terminal/terminal.h"

namespace console::terminal {

void TerminalBackend::setUpMouse() {
  mouse_.setUp();
  // The reset bytes a fatal signal sends now turn the reports off too.
  if (restoreOnSignal_) armSignalRestore(fd_, shellModes_, resetBytes());
}

}  // namespace console::terminal
