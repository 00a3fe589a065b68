// Chooses the per-user folder from the environment.
#include "launcher/data_home.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "launcher/error.h"

namespace launcher {

namespace {

constexpr const char* kFolderName = "qav-rummy";

std::optional<std::string> variable(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

}  // namespace

std::filesystem::path userFolder(const Environment& env) {
  if (env.xdgDataHome && std::filesystem::path(*env.xdgDataHome).is_absolute())
    return std::filesystem::path(*env.xdgDataHome) / kFolderName;
  std::optional<std::string> home = env.home;
  if (!home || home->empty()) home = env.accountHome ? env.accountHome() : std::nullopt;
  if (!home || home->empty())
    throw LauncherError(
        "cannot find your home folder: HOME is not set and the user database has none");
  return std::filesystem::path(*home) / ".local" / "share" / kFolderName;
}

Environment processEnvironment() {
  Environment env;
  env.xdgDataHome = variable("XDG_DATA_HOME");
  env.home = variable("HOME");
  env.accountHome = []() -> std::optional<std::string> {
    const passwd* entry = getpwuid(getuid());
    if (entry == nullptr || entry->pw_dir == nullptr) return std::nullopt;
    return std::string(entry->pw_dir);
  };
  return env;
}

}  // namespace launcher
