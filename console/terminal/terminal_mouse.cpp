// The terminal backend's mouse set-up.
#include "console/terminal/terminal.h"

namespace console::terminal {

void TerminalBackend::setUpMouse() {
  mouse_.setUp();
  // The reset bytes a fatal signal sends turn the reports off from now on,
  // before they are asked for.
  if (restoreOnSignal_) armSignalRestore(fd_, shellModes_, resetBytes());
  send(mouse_.on());
}

}  // namespace console::terminal
