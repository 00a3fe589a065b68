// The safe replacement of a small file: the target resolved and checked as an
// open for writing would check it, a locked temporary file written and synced
// with the catchable signals held back, then renamed over the target (or, for
// a file of several hard links, copied into it in place).
#include "shared/replace_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "console/types.h"

namespace qav {

namespace {

// The largest temporary file a write of ours leaves; anything bigger beside
// the file is not ours.
constexpr off_t kMaxLeftoverBytes = 1 << 16;
// The temporary file's name: the file's name, a dot and six letters or digits.
constexpr size_t kTempSuffix = 6;

[[noreturn]] void cannotWrite(const std::string& path, int err) {
  throw console::SystemError("Cannot write " + path + ": " + std::strerror(err));
}

// Holds back every signal that can be caught, from before the temporary file
// is made until it is renamed or removed: a signal then ends the program only
// after the file is gone, and the old file is whole either way. Faults of the
// program itself stay deliverable, so their handlers still run at once.
class SignalsHeld {
 public:
  SignalsHeld() {
    sigset_t held;
    sigfillset(&held);
    for (int fault : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS, SIGABRT})
      sigdelset(&held, fault);
    sigprocmask(SIG_BLOCK, &held, &saved_);
  }
  ~SignalsHeld() { sigprocmask(SIG_SETMASK, &saved_, nullptr); }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t saved_;
};

class Fd {
 public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// The file a write replaces: path itself, or the file its link leads to.
struct Target {
  std::string file;
  bool exists = false;
  struct stat st {};  // of the existing file
};

Target resolve(const std::string& path) {
  Target t;
  t.file = path;
  if (::lstat(path.c_str(), &t.st) != 0) {
    if (errno != ENOENT) cannotWrite(path, errno);
    return t;  // a new file
  }
  if (S_ISLNK(t.st.st_mode)) {
    // ENOENT for a link that leads nowhere, ELOOP for a loop of links.
    char* real = ::realpath(path.c_str(), nullptr);
    if (real == nullptr) cannotWrite(path, errno);
    t.file = real;
    std::free(real);
    if (::stat(t.file.c_str(), &t.st) != 0) cannotWrite(path, errno);
  }
  // A pipe or a device is never opened, let alone replaced by a plain file.
  if (!S_ISREG(t.st.st_mode))
    throw console::SystemError("Cannot write " + path + ": not a regular file");
  t.exists = true;
  return t;
}

bool isTempName(std::string_view entry, std::string_view base) {
  if (entry.size() != base.size() + 1 + kTempSuffix || entry.substr(0, base.size()) != base ||
      entry[base.size()] != '.')
    return false;
  for (char c : entry.substr(base.size() + 1))
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  return true;
}

// Removes the temporary files that earlier writes of this file left when
// they were killed. A file goes only when all of this holds: its name is the
// file's name, a dot and exactly six letters or digits (the template of the
// temporary file); it is a regular file, not a link, with one name only; it
// belongs to this user or to the file's owner (whom a write gives it to); it
// is no larger than a write of ours makes; and no running write holds its
// lock (every write locks its temporary file for as long as it lives). A
// user's own file that happened to look like one would have to pass all of it.
void removeLeftovers(const std::string& file, uid_t fileOwner) {
  namespace fs = std::filesystem;
  const fs::path p(file);
  const std::string base = p.filename().string();
  const std::string folder = p.has_parent_path() ? p.parent_path().string() : ".";
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return;
  const int dfd = ::dirfd(dir);
  while (const dirent* e = ::readdir(dir)) {
    if (!isTempName(e->d_name, base)) continue;
    Fd fd(::openat(dfd, e->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0) continue;
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink != 1 ||
        (st.st_uid != ::geteuid() && st.st_uid != fileOwner) || st.st_size > kMaxLeftoverBytes)
      continue;
    if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) continue;  // a write in progress
    // Remove that very file, not one that took its name meanwhile.
    struct stat now {};
    if (::fstatat(dfd, e->d_name, &now, AT_SYMLINK_NOFOLLOW) == 0 && now.st_dev == st.st_dev &&
        now.st_ino == st.st_ino)
      ::unlinkat(dfd, e->d_name, 0);
  }
  ::closedir(dir);
}

int writeAll(int fd, std::string_view bytes, off_t at) {
  while (!bytes.empty()) {
    const ssize_t n = ::pwrite(fd, bytes.data(), bytes.size(), at);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    bytes.remove_prefix(static_cast<size_t>(n));
    at += n;
  }
  return 0;
}

// The permissions and owner of the new file: those of the file replaced
// where the process may give them (the set-id bits only with both owner and
// group kept), else the usual ones of a new file.
int takeOver(int fd, const Target& t) {
  if (!t.exists) {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return ::fchmod(fd, 0666 & ~mask) == 0 ? 0 : errno;
  }
  const bool kept = ::fchown(fd, t.st.st_uid, t.st.st_gid) == 0;
  const mode_t mode = t.st.st_mode & (kept ? 07777 : 0777);
  return ::fchmod(fd, mode) == 0 ? 0 : errno;
}

// Opens the existing file for writing, which checks the right to write it
// exactly as the system would (root may, a read-only file system may not)
// and writes nothing; the file's state is taken again from what was opened.
int openForCheck(const std::string& path, Target& t) {
  if (!t.exists) return -1;
  const int fd = ::open(t.file.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) cannotWrite(path, errno);
  if (::fstat(fd, &t.st) != 0 || !S_ISREG(t.st.st_mode)) {
    ::close(fd);
    throw console::SystemError("Cannot write " + path + ": not a regular file");
  }
  return fd;
}

}  // namespace

void replaceFile(const std::string& path, std::string_view bytes) {
  Target t = resolve(path);
  Fd old(openForCheck(path, t));
  removeLeftovers(t.file, t.exists ? t.st.st_uid : ::geteuid());

  SignalsHeld held;
  std::string temp = t.file + "." + std::string(kTempSuffix, 'X');
  Fd fd(::mkostemp(temp.data(), O_CLOEXEC));
  if (fd.get() < 0) cannotWrite(path, errno);
  // The lock tells a later write that this file is no leftover; it lasts
  // until the file is renamed or removed.
  ::flock(fd.get(), LOCK_EX);

  int err = writeAll(fd.get(), bytes, 0);
  if (!err) err = takeOver(fd.get(), t);
  if (!err && ::fsync(fd.get()) != 0) err = errno;
  if (!err && t.exists && t.st.st_nlink > 1) {
    // Every name of the file must show the new bytes: copy them into it now
    // that they are safely on disk. The bytes end with the options file's end
    // byte, so even a copy stopped before the truncation reads as the new values.
    err = writeAll(old.get(), bytes, 0);
    if (!err && ::ftruncate(old.get(), static_cast<off_t>(bytes.size())) != 0) err = errno;
    if (!err && ::fsync(old.get()) != 0) err = errno;
    ::unlink(temp.c_str());
  } else if (!err && ::rename(temp.c_str(), t.file.c_str()) != 0) {
    err = errno;
  }
  if (err) {
    ::unlink(temp.c_str());
    cannotWrite(path, err);
  }
}

}  // namespace qav
