// What /proc says about the program under the fuzzer beyond its state (the
// harness's processState): which program file it runs now, the processor time
// it used, where it waits.
#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace keyfuzz {

// The fields of /proc/PID/stat after the command name, or "" when it is gone.
inline std::string statFields(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(in, line);
  const size_t close = line.rfind(')');
  return close == std::string::npos ? std::string() : line.substr(close + 2);
}

// User and system time in milliseconds.
inline long long cpuMs(pid_t pid) {
  std::istringstream in(statFields(pid));
  std::string field;
  long long utime = 0, stime = 0;
  // State is field 3 of the line; utime and stime are fields 14 and 15.
  for (int n = 3; n <= 15 && in >> field; ++n) {
    if (n == 14) utime = std::stoll(field);
    if (n == 15) stime = std::stoll(field);
  }
  return (utime + stime) * 1000 / sysconf(_SC_CLK_TCK);
}

// The file name of the program the process runs ("" when it is gone).
inline std::string programName(pid_t pid) {
  std::error_code ec;
  const auto target = std::filesystem::read_symlink("/proc/" + std::to_string(pid) + "/exe", ec);
  return ec ? std::string() : target.filename().string();
}

// Where the process sleeps in the kernel and in which system call, for a
// report of a hang.
inline std::string waitChannel(pid_t pid) {
  const std::string dir = "/proc/" + std::to_string(pid);
  std::ifstream wchan(dir + "/wchan");
  std::string where;
  std::getline(wchan, where);
  std::ifstream syscall(dir + "/syscall");
  std::string call;
  syscall >> call;
  return where + ", system call " + call;
}

}  // namespace keyfuzz
