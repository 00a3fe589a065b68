// Reads and safe replacements with the error of the launcher.
#include "launcher/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "console/safe_text.h"
#include "launcher/error.h"
#include "shared/replace_file.h"

namespace launcher {

namespace {

std::string failure(const std::string& what, const std::filesystem::path& path,
                    const std::string& why) {
  return what + " " + console::terminalSafe(path.string()) + ": " + why;
}

}  // namespace

std::optional<std::string> readEntry(int folder, const std::string& name,
                                     const std::filesystem::path& shown) {
  // O_NONBLOCK: opening a pipe must not wait for a writer.
  const int fd = ::openat(folder, name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    if (errno == ENOENT) return std::nullopt;
    throw LauncherError(failure("cannot read", shown, std::strerror(errno)));
  }
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  std::string bytes;
  char buffer[1 << 14];
  while (bytes.size() <= kMaxReadBytes) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int error = errno;
      ::close(fd);
      throw LauncherError(failure("cannot read", shown, std::strerror(error)));
    }
    if (n == 0) break;
    bytes.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  return bytes;
}

std::optional<std::string> readFile(const std::filesystem::path& path) {
  return readEntry(AT_FDCWD, path.string(), path);
}

void writeEntry(int folder, const std::string& name, const std::string& bytes,
                const std::filesystem::path& shown) {
  const std::string why = qav::replaceEntry(folder, name, bytes);
  if (!why.empty()) throw LauncherError(failure("cannot write", shown, why));
}

bool hasEntry(int folder, const std::string& name) {
  struct stat st;
  return ::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

bool isRegularEntry(int folder, const std::string& name) {
  struct stat st;
  return ::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode);
}

}  // namespace launcher
