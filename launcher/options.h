// The command line of qav-rummy: no argument plays; -h (or --help),
// --version and --history [N] print and end; anything else is a usage error.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace launcher {

enum class Action { kPlay, kHelp, kVersion, kHistory, kUsageError };

struct Parsed {
  Action action = Action::kPlay;
  std::string error;  // for kUsageError: what was wrong, in one line
  size_t shown = 0;   // for kHistory: how many of the last matches to list
};

// The arguments after the command's name. The first one decides; -h,
// --help and --version take nothing after them, --history one more, the
// number of matches to list (1 to 10000; 10 when none is given), also as
// --history=N. Any argument beyond those is an error, the same for each.
Parsed parseArguments(const std::vector<std::string>& args);

// The text of --help; folder is the per-user folder as this user's
// environment names it (or how it is chosen, when it cannot be named).
std::string usageText(const std::string& folder);

// The exit status of a usage error, as command-line tools have it.
constexpr int kUsageStatus = 2;

}  // namespace launcher
