// Program files are looked up beside the running executable, never through
// PATH or a shell.
#include "console/terminal/programs.h"

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

#include "console/types.h"

namespace console::terminal {

std::string programPath(const std::string& name) {
  if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos)
    throw SystemError("Bad file name");
  char self[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0)
    throw SystemError("Cannot find the program folder", "/proc/self/exe",
                      std::string("The programs start one another from their own folder, which "
                                  "the system names in /proc/self/exe: ") +
                          std::strerror(errno) + " (is /proc mounted?).");
  std::string dir(self, static_cast<size_t>(n));
  dir.erase(dir.rfind('/') + 1);
  std::string path = dir + name;
  if (access(path.c_str(), F_OK) != 0) throw SystemError("File not found", name);
  return path;
}

}  // namespace console::terminal
