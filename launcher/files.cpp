// Reads and safe replacements (posix/) with the error of the launcher.
#include "launcher/files.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "launcher/error.h"
#include "posix/read_file.h"
#include "posix/replace_file.h"
#include "posix/safe_text.h"

namespace launcher {

namespace {

std::string failure(const std::string& what, const std::filesystem::path& path,
                    const std::string& why) {
  return what + " " + posix::terminalSafe(path.string()) + ": " + why;
}

}  // namespace

std::optional<std::string> readEntry(int folder, const std::string& name,
                                     const std::filesystem::path& shown) {
  posix::FileRead read = posix::readRegularEntry(folder, name, kMaxReadBytes + 1);
  if (read.error == ENOENT || read.notRegular) return std::nullopt;
  if (read.error != 0)
    throw LauncherError(failure("cannot read", shown, std::strerror(read.error)));
  return std::move(read.bytes);
}

std::optional<std::string> readFile(const std::filesystem::path& path) {
  return readEntry(AT_FDCWD, path.string(), path);
}

void writeEntry(int folder, const std::string& name, const std::string& bytes,
                const std::filesystem::path& shown) {
  const std::string why = posix::replaceEntry(folder, name, bytes);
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
