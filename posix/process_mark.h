// What tells this process from every other one since the system started: its
// id and the moment it started. A program that execs another keeps both, so
// the programs of one chain share the mark, and a value carrying it can be
// told from one that came from anywhere else (a parent, a user's shell).
#pragma once

#include <optional>
#include <string>

namespace posix {

// "PID.START": the process id and its start time in clock ticks after boot
// (/proc/self/stat); nothing when /proc cannot say.
std::optional<std::string> processMark();

}  // namespace posix
