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

namespace qav {

namespace {

[[noreturn]] void cannotRead(const std::string& path, int err) {
  throw console::SystemError(std::string("Cannot read ") + path + ": " + std::strerror(err));
}

}  // namespace

DataFile::DataFile(const std::string& path) : path_(path) {
  // O_NONBLOCK: opening a pipe with no writer, or a terminal line, returns at
  // once instead of waiting; the file type is looked at before any read.
  fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd_ < 0) {
    if (errno == ENOENT) throw console::dataFileNotFound(path);
    cannotRead(path, errno);
  }
  struct stat st {};
  if (::fstat(fd_, &st) != 0) {
    const int err = errno;
    ::close(fd_);
    cannotRead(path, err);
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd_);
    throw console::SystemError(
        "Not a regular file", path,
        "The programs read QAV!.OPT and QAV!.DOC as ordinary files; a pipe, a device or a "
        "folder cannot stand in for them.");
  }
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
