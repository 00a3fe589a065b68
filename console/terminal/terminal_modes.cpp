// The start and end bytes of the terminal's modes, from its description.
#include "console/terminal/terminal_modes.h"

#include "console/terminal/terminfo.h"
#include "console/terminal/wide_curses.h"

namespace console::terminal {

void TerminalModes::init() {
  enter_.clear();
  leave_.clear();
  // "Meta off" makes a terminal with a meta key send Esc before the key.
  const std::string metaOff = terminfoString("rmm");
  const std::string metaOn = terminfoString("smm");
  if (tigetflag(const_cast<char*>("km")) > 0 && !metaOff.empty() && !metaOn.empty()) {
    enter_ += metaOff;
    leave_ += metaOn;
  }
  // Without an alternate screen the shell would go on below the last page.
  if (terminfoTemplate("smcup").empty() || terminfoTemplate("rmcup").empty()) {
    const std::string clear = terminfoString("clear");
    if (!clear.empty()) leave_ += terminfoString("sgr0") + clear;
  }
}

}  // namespace console::terminal
