// Program files are looked up beside the running executable, never through
// PATH or a shell.
#include "console/terminal/programs.h"

#include <unistd.h>

#include <cstring>

#include "console/types.h"
#include "posix/executable.h"

namespace console::terminal {

// Refuses names that could lead out of the folder, gets the executable's directory, then joins the
// two and tests the result; each failure throws, so a returned path named something that existed
// at the check.
std::string programPath(const std::string& name) {
  if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos)
    throw SystemError("Bad file name");
  int error = 0;
  const std::string dir = posix::executableDir(&error);
  if (error != 0)
    throw SystemError("Cannot find the program folder", "/proc/self/exe",
                      std::string("The programs start one another from their own folder, which "
                                  "the system names in /proc/self/exe: ") +
                          std::strerror(error) + " (is /proc mounted?).");
  // The root already ends in a slash: "/" and "menu" give "/menu", not "//menu".
  const std::string path = (dir == "/" ? dir : dir + "/") + name;
  if (access(path.c_str(), F_OK) != 0) throw SystemError("File not found", name);
  return path;
}

}  // namespace console::terminal
