// Gives the terminal back when the program is ended by a signal (Ctrl-C,
// kill, a closed terminal): the handler writes the prepared reset bytes and
// the saved terminal modes (both safe inside a signal handler), then lets the
// signal end the program as usual.
#pragma once

#include <termios.h>

#include <string_view>

namespace console::terminal {

// Installs the handlers for SIGINT, SIGTERM, SIGHUP and SIGQUIT.
void armSignalRestore(int fd, const termios& modes, std::string_view resetBytes);
// The terminal has been given back the ordinary way: the handlers only end
// the program from now on.
void disarmSignalRestore();

}  // namespace console::terminal
