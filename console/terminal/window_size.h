// The terminal's window size: read from the system (never from LINES and
// COLUMNS), bounded for drawing, and the request that asks a terminal
// emulator for room for the 40 x 25 screen. The size a window had before a
// program asked for more is given back when the last program of the package
// ends; a program handing over to the next one passes it on in the
// environment (kOldWindowVariable), bound to the chain of programs that
// recorded it, so a value from anywhere else is never given back.
#pragma once

#include <optional>
#include <string>

namespace console::terminal {

struct WindowSize {
  int rows = 0;
  int cols = 0;
  bool operator==(const WindowSize&) const = default;
};

// The largest side the programs draw on; a larger window is drawn as if it
// were this large (the rest of it is left alone), so memory and the bytes of
// a full redraw stay bounded.
constexpr int kMaxWindowSide = 1000;

// The window size of the terminal on fd, if the system knows one.
std::optional<WindowSize> readWindowSize(int fd);
// Each side cut to kMaxWindowSide.
WindowSize boundedSize(WindowSize size);

// Whether a window of this size is too small for the 40 x 25 screen.
bool needsMoreRoom(WindowSize size);
// The size asked for: at least 40 x 25, otherwise as it is.
WindowSize roomFor(WindowSize size);
// The control that asks the terminal for a window size ("CSI 8 ; rows ; cols t").
std::string sizeRequest(WindowSize size);

// The environment variable that carries the size to give back from one
// program of the package to the next.
constexpr const char* kOldWindowVariable = "QAV_OLD_WINDOW";
// "ROWSxCOLS:MARK", MARK being this process's posix::processMark(): the
// programs of one chain exec one another, so the next one has the same mark.
std::string formatOldWindow(WindowSize size);
// The size from the variable's value; nothing unless it is well formed, a
// size the programs would have asked more room for, and marked by this very
// chain (not by a parent, a shell or another window).
std::optional<WindowSize> parseOldWindow(const char* value);

}  // namespace console::terminal
