// Where a user's own copies of the data files live: the qav-rummy folder in
// the user's data folder of the XDG base directories.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace launcher {

// The parts of the process's environment the choice depends on.
struct Environment {
  std::optional<std::string> xdgDataHome;  // XDG_DATA_HOME; nullopt when unset
  std::optional<std::string> home;         // HOME; nullopt when unset
  // The home folder the user database gives for this user (nullopt: none).
  std::function<std::optional<std::string>()> accountHome;
};

// $XDG_DATA_HOME/qav-rummy; ~/.local/share/qav-rummy when XDG_DATA_HOME is
// unset, empty or relative (a relative one is invalid and ignored); ~ is HOME,
// or the user database's home folder when HOME is unset or empty. Throws
// LauncherError when no home folder can be found.
std::filesystem::path userFolder(const Environment& env);

// This process's environment and user database.
Environment processEnvironment();

}  // namespace launcher
