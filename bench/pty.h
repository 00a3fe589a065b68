// A pseudo-terminal of 40 x 25 for the benchmarks: the terminal backend
// writes to its slave side and reads keys from it; drain() counts what
// arrived on the master side since the last call.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>

#include "console/terminal/terminal.h"
#include "console/types.h"

class BenchPty {
 public:
  BenchPty() {
    winsize size{};
    size.ws_row = console::kRows;
    size.ws_col = console::kCols;
    int slave = -1;
    if (openpty(&master_, &slave, nullptr, nullptr, &size) != 0) std::perror("openpty");
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    out_ = fdopen(slave, "w");
    in_ = fdopen(dup(slave), "r");
  }
  ~BenchPty() {
    std::fclose(out_);
    std::fclose(in_);
    close(master_);
  }
  BenchPty(const BenchPty&) = delete;
  BenchPty& operator=(const BenchPty&) = delete;

  FILE* out() const { return out_; }
  FILE* in() const { return in_; }
  // Backend options for this terminal of the given type, signals left alone.
  console::terminal::TerminalOptions options(const char* term) const {
    console::terminal::TerminalOptions o;
    o.out = out_;
    o.in = in_;
    o.term = term;
    o.signals = false;
    return o;
  }
  // The bytes written since the last call.
  size_t drain() {
    size_t total = 0;
    char buf[8192];
    pollfd p{master_, POLLIN, 0};
    while (poll(&p, 1, 5) > 0) {
      const ssize_t n = read(master_, buf, sizeof buf);
      if (n <= 0) break;
      total += static_cast<size_t>(n);
    }
    return total;
  }

 private:
  int master_ = -1;
  FILE* out_ = nullptr;
  FILE* in_ = nullptr;
};
