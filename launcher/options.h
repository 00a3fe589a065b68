// The command line of qav-rummy: no argument plays; -h (or --help) and
// --version print and end; anything else is a usage error.
#pragma once

#include <string>
#include <vector>

namespace launcher {

enum class Action { kPlay, kHelp, kVersion, kUsageError };

struct Parsed {
  Action action = Action::kPlay;
  std::string error;  // for kUsageError: what was wrong, in one line
};

// The arguments after the command's name. The first one decides: a later
// argument does not turn --help into an error.
Parsed parseArguments(const std::vector<std::string>& args);

// The text of --help; folder is the per-user folder as this user's
// environment names it (or how it is chosen, when it cannot be named).
std::string usageText(const std::string& folder);

// The exit status of a usage error, as command-line tools have it.
constexpr int kUsageStatus = 2;

}  // namespace launcher
