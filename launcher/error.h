// The one error of the launcher: a sentence for the user, printed after the
// command's name; the command then ends with status 1 and starts nothing.
#pragma once

#include <stdexcept>
#include <string>

namespace launcher {

class LauncherError : public std::runtime_error {
 public:
  explicit LauncherError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace launcher
