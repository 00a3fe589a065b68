// A program file of the package run by a benchmark in a pseudo-terminal of
// its own (40 x 25, TERM=xterm-256color), and what it used once ended.
#pragma once

#include <pty.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>

// A program file started in a pseudo-terminal of 40 x 25 under
// TERM=xterm-256color, in the given folder; pid is -1 when it could not be.
struct PtyProgram {
  pid_t pid = -1;
  int master = -1;
};

inline PtyProgram startInPty(const char* program, const char* folder) {
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 40;
  PtyProgram p;
  p.pid = forkpty(&p.master, nullptr, nullptr, &size);
  if (p.pid == 0) {
    setenv("TERM", "xterm-256color", 1);
    if (chdir(folder) != 0) _exit(126);
    execl(program, program, static_cast<char*>(nullptr));
    _exit(127);
  }
  return p;
}

// Ends the program and gives what it used (peak memory, processor time).
inline rusage endInPty(const PtyProgram& p) {
  rusage usage{};
  if (p.pid > 0) {
    kill(p.pid, SIGKILL);
    int status = 0;
    wait4(p.pid, &status, 0, &usage);
  }
  if (p.master >= 0) close(p.master);
  return usage;
}
