// Window sizes: the system's, bounded, asked for and passed on.
#include "console/terminal/window_size.h"

#include <sys/ioctl.h>

#include <algorithm>

#include "console/types.h"
#include "posix/process_mark.h"
#include "posix/retry.h"

namespace console::terminal {

std::optional<WindowSize> readWindowSize(int fd) {
  winsize ws{};
  const int r = posix::retryInterrupted([&] { return ioctl(fd, TIOCGWINSZ, &ws); });
  if (r != 0 || ws.ws_row == 0 || ws.ws_col == 0) return std::nullopt;
  return WindowSize{ws.ws_row, ws.ws_col};
}

WindowSize boundedSize(WindowSize size) {
  return WindowSize{std::min(size.rows, kMaxWindowSide), std::min(size.cols, kMaxWindowSide)};
}

bool needsMoreRoom(WindowSize size) {
  return size.rows < kRows || size.cols < kCols;
}

WindowSize roomFor(WindowSize size) {
  return WindowSize{std::max(size.rows, kRows), std::max(size.cols, kCols)};
}

std::string sizeRequest(WindowSize size) {
  return "\x1b[8;" + std::to_string(size.rows) + ";" + std::to_string(size.cols) + "t";
}

std::string formatOldWindow(WindowSize size) {
  // Without a mark the next program believes nothing: the size is not given
  // back, which is better than giving back a size not ours.
  return std::to_string(size.rows) + "x" + std::to_string(size.cols) + ":" +
         posix::processMark().value_or("");
}

namespace {

// A decimal number of 1 to 5 digits from 1 to 65535 (a window side), moving
// p past it.
std::optional<int> side(const char*& p) {
  int value = 0;
  int digits = 0;
  while (*p >= '0' && *p <= '9' && digits < 6) {
    value = value * 10 + (*p - '0');
    ++digits;
    ++p;
  }
  if (digits == 0 || digits > 5 || value < 1 || value > 65535) return std::nullopt;
  return value;
}

}  // namespace

std::optional<WindowSize> parseOldWindow(const char* value) {
  if (value == nullptr) return std::nullopt;
  const char* p = value;
  const auto rows = side(p);
  if (!rows || *p++ != 'x') return std::nullopt;
  const auto cols = side(p);
  if (!cols || *p++ != ':') return std::nullopt;
  const std::optional<std::string> mark = posix::processMark();
  if (!mark || *mark != p) return std::nullopt;
  const WindowSize size{*rows, *cols};
  if (!needsMoreRoom(size)) return std::nullopt;
  return size;
}

}  // namespace console::terminal
