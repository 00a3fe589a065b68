// executableDir: the link /proc/self/exe, read once, up to its last slash.
#include "posix/executable.h"

#include <unistd.h>

#include <cerrno>
#include <climits>

namespace posix {

std::string executableDir(int* error) {
  char self[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
  // A link that is no absolute path is not one the system would give.
  const int err = n < 0 ? errno : n == 0 || self[0] != '/' ? ENOENT : 0;
  if (error != nullptr) *error = err;
  if (err != 0) return "";
  const std::string_view file(self, static_cast<size_t>(n));
  const size_t slash = file.rfind('/');
  return std::string(slash == 0 ? file.substr(0, 1) : file.substr(0, slash));
}

}  // namespace posix
