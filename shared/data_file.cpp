// Opens a data file without blocking, refuses anything but a regular file and
// reads it in capped pieces.
#include "shared/data_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "console/data_files.h"
#include "console/types.h"
#include "shared/resolved_name.h"

namespace qav {

namespace {

[[noreturn]] void cannotRead(const std::string& path, const std::string& why) {
  throw console::SystemError("Cannot read " + path + ": " + why);
}

[[noreturn]] void cannotRead(const std::string& path, int err) {
  cannotRead(path, std::strerror(err));
}

}  // namespace

DataFile::DataFile(const std::string& path) : path_(path) {
  // The name is resolved once and its folder opened without following a
  // link, so target() is the very file read, for a save to go back to.
  const ResolvedName r = resolveName(path);
  if (r.error == ENOENT) throw console::dataFileNotFound(path);
  if (r.error != 0) cannotRead(path, r.error);
  const int folder = openResolvedFolder(r.folder);
  if (folder < 0) cannotRead(path, errno);
  // O_NONBLOCK: opening a pipe with no writer, or a terminal line, returns at
  // once instead of waiting; the file type is looked at before any read.
  fd_ =
      ::openat(folder, r.entry.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC);
  const int openError = errno;
  ::close(folder);
  if (fd_ < 0) {
    if (openError == ENOENT) throw console::dataFileNotFound(path);
    if (openError == ELOOP) cannotRead(path, "a symbolic link took its place");
    cannotRead(path, openError);
  }
  try {
    struct stat st {};
    if (::fstat(fd_, &st) != 0) cannotRead(path, errno);
    if (r.viaLink && !mayFollowLink(r.linkOwner, st.st_uid))
      cannotRead(path, "it is a link of " + userName(r.linkOwner) + " to a file of " +
                           userName(st.st_uid) + ", which root does not follow");
    if (!S_ISREG(st.st_mode)) {
      throw console::SystemError(
          "Not a regular file", path,
          "The programs read QAV!.OPT and QAV!.DOC as ordinary files; a pipe, a device or a "
          "folder cannot stand in for them.");
    }
  } catch (...) {
    ::close(fd_);
    throw;
  }
  target_ = r.target();
}

DataFile::~DataFile() {
  if (fd_ >= 0) ::close(fd_);
}

std::string DataFile::read(size_t limit) {
  std::string bytes;
  char buf[16384];
  while (bytes.size() < limit) {
    const size_t want = std::min(sizeof buf, limit - bytes.size());
    const ssize_t n = ::read(fd_, buf, want);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) cannotRead(path_, errno);
    if (n == 0) break;
    bytes.append(buf, static_cast<size_t>(n));
  }
  return bytes;
}

}  // namespace qav
