// The safe replacement of a small file: the name resolved once, its folder
// opened without following links, the existing file checked as an open for
// writing would check it, a locked temporary file written and synced with the
// catchable signals held back, then renamed over the target (or, for a file
// of several hard links, copied into it in place).
#include "posix/replace_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>

#include "posix/io.h"
#include "posix/lock.h"
#include "posix/resolved_name.h"
#include "posix/retry.h"
#include "posix/unique_fd.h"

namespace posix {

namespace {

// The largest temporary file a write of a small file leaves; anything
// bigger beside the file is not ours. A file written larger than half this
// (a long history, say) leaves leftovers about its own size, so a write
// sweeps up to twice its own size (see leftoverBound).
constexpr off_t kMaxLeftoverBytes = 1 << 16;
// The temporary file's name: a dot, the file's name, this marker and six
// letters or digits, e.g. ".QAV!.OPT.tmp-a1B2c3": hidden, and no name a
// person would give a file of their own.
constexpr std::string_view kTempMarker = ".tmp-";
constexpr size_t kTempSuffix = 6;
constexpr char kTempLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
// How long a save waits for another save in the same folder to get its
// temporary file made and locked (a matter of microseconds); a folder held
// longer than this is held by something else, and the save says so.
constexpr auto kFolderLockWait = std::chrono::seconds(5);

// Why a write did not happen, unwound to the public functions.
struct Refused {
  std::string why;
};

[[noreturn]] void refuse(int err) {
  throw Refused{std::strerror(err)};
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

// The folder's lock, held by a save from its sweep until its own temporary
// file is made and locked: a sweep therefore never meets the temporary file
// of another save before that file is locked, which is what tells a sweep to
// leave it. Taken on a descriptor of the folder opened for reading; without
// one there is neither a sweep nor a lock.
class FolderLock {
 public:
  explicit FolderLock(int listing) : fd_(listing) {
    if (fd_ < 0) return;
    const int err = lockWithin(fd_, kFolderLockWait);
    if (err == EWOULDBLOCK) throw Refused{"its folder is held locked by another program"};
    if (err != 0) refuse(err);
    held_ = true;
  }
  ~FolderLock() { release(); }
  void release() {
    if (held_) ::flock(fd_, LOCK_UN);
    held_ = false;
  }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  int fd_;
  bool held_ = false;
};

std::string tempPrefix(const std::string& name) {
  return "." + name + std::string(kTempMarker);
}

bool isTempName(std::string_view entry, const std::string& prefix) {
  if (entry.size() != prefix.size() + kTempSuffix || !entry.starts_with(prefix)) return false;
  for (char c : entry.substr(prefix.size()))
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  return true;
}

// The largest leftover a write of size bytes sweeps: an earlier write of the
// same file was about as large (up to twice as large, for a file that shrank
// since); for a small file the bound stays kMaxLeftoverBytes.
off_t leftoverBound(size_t size) {
  return std::max(kMaxLeftoverBytes, static_cast<off_t>(2 * size));
}

// Removes the temporary files that earlier writes of this file left when
// they were killed. A file goes only when all of this holds: its name is the
// temporary name of this file (a dot, the name, ".tmp-" and exactly six
// letters or digits); it is a regular file, not a link, with one name only;
// it belongs to this user or to the file's owner (whom a write gives it to);
// it is no larger than bound (what a write of this file makes); and no
// running write holds its lock (every write locks its temporary file for as
// long as it lives). The caller holds the folder's lock, so no write is
// between making its temporary file and locking it.
void removeLeftovers(int listing, const std::string& name, uid_t fileOwner, off_t bound) {
  const int copy = ::fcntl(listing, F_DUPFD_CLOEXEC, 0);
  if (copy < 0) return;
  DIR* dir = ::fdopendir(copy);
  if (dir == nullptr) {
    ::close(copy);
    return;
  }
  const std::string prefix = tempPrefix(name);
  while (const dirent* e = ::readdir(dir)) {
    if (!isTempName(e->d_name, prefix)) continue;
    UniqueFd fd(
        ::openat(listing, e->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0) continue;
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink != 1 ||
        (st.st_uid != ::geteuid() && st.st_uid != fileOwner) || st.st_size > bound)
      continue;
    if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) continue;  // a write in progress
    // Remove that very file, not one that took its name meanwhile.
    struct stat now {};
    if (::fstatat(listing, e->d_name, &now, AT_SYMLINK_NOFOLLOW) == 0 && now.st_dev == st.st_dev &&
        now.st_ino == st.st_ino)
      ::unlinkat(listing, e->d_name, 0);
  }
  ::closedir(dir);
}

// Makes the temporary file under a fresh name and locks it; its name goes
// to temp.
int makeTemp(int folder, const std::string& name, std::string& temp) {
  const std::string prefix = tempPrefix(name);
  for (int attempt = 0; attempt < 100; ++attempt) {
    unsigned char random[kTempSuffix];
    if (::getrandom(random, sizeof random, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof random)) {
      // No entropy yet this early in the system's life: a clock is enough
      // to pick a name, which O_EXCL makes sure is new.
      auto seed = static_cast<unsigned long long>(
                      std::chrono::steady_clock::now().time_since_epoch().count()) +
                  static_cast<unsigned long long>(::getpid()) * 7919u + attempt;
      for (unsigned char& r : random) r = static_cast<unsigned char>(seed >>= 5);
    }
    temp = prefix;
    for (unsigned char r : random) temp += kTempLetters[r % (sizeof kTempLetters - 1)];
    const int fd = ::openat(folder, temp.c_str(),
                            O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0600);
    if (fd >= 0) {
      // The lock tells a later sweep that this file is no leftover; it lasts
      // until the file is renamed or removed.
      ::flock(fd, LOCK_EX);
      return fd;
    }
    if (errno != EEXIST) refuse(errno);
  }
  refuse(EEXIST);
}

// The file a write replaces, opened for writing, which checks the right to
// write it exactly as the system would (root may, a read-only file system
// may not) and writes nothing.
struct Existing {
  UniqueFd fd;
  struct stat st {};
  bool exists() const { return fd.get() >= 0; }
};

void openExisting(int folder, const std::string& name, Existing& e) {
  struct stat st {};
  if (::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
    if (errno == ENOENT) return;  // a new file
    refuse(errno);
  }
  if (S_ISLNK(st.st_mode)) throw Refused{"a symbolic link took its place"};
  // A pipe or a device is never opened, let alone replaced by a plain file.
  if (!S_ISREG(st.st_mode)) throw Refused{"not a regular file"};
  const int fd =
      ::openat(folder, name.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0 && errno == ELOOP) throw Refused{"a symbolic link took its place"};
  if (fd < 0) refuse(errno);
  e.fd.reset(fd);
  if (::fstat(fd, &e.st) != 0) refuse(errno);
  if (!S_ISREG(e.st.st_mode)) throw Refused{"not a regular file"};
}

// The permissions and owner of the new file: those of the file replaced
// where the process may give them (the set-id bits only with both owner and
// group kept), else the usual ones of a new file.
int takeOver(int fd, const Existing& e) {
  if (!e.exists()) {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return ::fchmod(fd, 0666 & ~mask) == 0 ? 0 : errno;
  }
  const bool kept = ::fchown(fd, e.st.st_uid, e.st.st_gid) == 0;
  const mode_t mode = e.st.st_mode & (kept ? 07777 : 0777);
  return ::fchmod(fd, mode) == 0 ? 0 : errno;
}

bool endsWithMark(std::string_view bytes, char endMark) {
  return !bytes.empty() && bytes.size() <= kMostInPlace && bytes.back() == endMark;
}

// The bytes of the file e (at most kMostInPlace), read through a read-only
// open of the same entry (the open for writing cannot read); nothing when it
// cannot be read or is no longer that file.
std::optional<std::string> oldBytes(int folder, const std::string& name, const Existing& e) {
  if (e.st.st_size > static_cast<off_t>(kMostInPlace)) return std::nullopt;
  UniqueFd fd(
      ::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  struct stat st {};
  if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0 || st.st_dev != e.st.st_dev ||
      st.st_ino != e.st.st_ino)
    return std::nullopt;
  std::string bytes;
  if (readAtMost(fd.get(), kMostInPlace + 1, bytes) != 0 || bytes.size() > kMostInPlace)
    return std::nullopt;
  return bytes;
}

// Writes bytes over the start of the file fd in one write, then cuts off
// what is left of its old bytes. A write that fails puts the old bytes back.
int rewriteInPlace(int fd, std::string_view bytes, const std::string& old) {
  const ssize_t n = retryInterrupted([&] { return ::pwrite(fd, bytes.data(), bytes.size(), 0); });
  if (n != static_cast<ssize_t>(bytes.size())) {
    const int err = n < 0 ? errno : ENOSPC;
    if (n > 0) (void)!::pwrite(fd, old.data(), old.size(), 0);
    return err;
  }
  if (::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0) return errno;
  return ::fsync(fd) != 0 ? errno : 0;
}

// Replaces the entry name of the folder; linkOwner is the owner of the
// link the name was reached through, if it was.
void replaceIn(int folder, const std::string& name, std::string_view bytes,
               std::optional<uid_t> linkOwner, std::optional<char> endMark) {
  Existing old;
  openExisting(folder, name, old);
  if (old.exists()) {
    if (linkOwner && !mayFollowLink(*linkOwner, old.st.st_uid))
      throw Refused{"it is a link of " + userName(*linkOwner) + " to a file of " +
                    userName(old.st.st_uid)};
    // Root keeps out of other users' files: a file that another user can
    // swap for a link must not lead root's write anywhere.
    if (::geteuid() == 0 && old.st.st_uid != 0)
      throw Refused{"it belongs to " + userName(old.st.st_uid) +
                    ", not to root (root saves only its own files)"};
  }

  UniqueFd listing(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  FolderLock lock(listing.get());
  if (listing.get() >= 0)
    removeLeftovers(listing.get(), name, old.exists() ? old.st.st_uid : ::geteuid(),
                    leftoverBound(bytes.size()));

  // A file of several names in a format with an end mark is rewritten in
  // place, its old bytes kept to put back should the write fail.
  std::optional<std::string> before;
  if (old.exists() && old.st.st_nlink > 1 && endMark && endsWithMark(bytes, *endMark))
    before = oldBytes(folder, name, old);

  SignalsHeld held;
  std::string temp;
  UniqueFd fd(makeTemp(folder, name, temp));
  lock.release();

  // Both descriptors are fresh, so each write starts at the file's beginning.
  int err = writeAll(fd.get(), bytes);
  if (!err) err = takeOver(fd.get(), old);
  if (!err && ::fsync(fd.get()) != 0) err = errno;
  if (!err && before) {
    // Every name of the file shows the new bytes: they go into it now that
    // they are safely on disk.
    err = rewriteInPlace(old.fd.get(), bytes, *before);
    ::unlinkat(folder, temp.c_str(), 0);
  } else if (!err && ::renameat(folder, temp.c_str(), folder, name.c_str()) != 0) {
    err = errno;
  }
  if (err) {
    ::unlinkat(folder, temp.c_str(), 0);
    refuse(err);
  }
}

}  // namespace

std::string replaceFile(const std::string& path, std::string_view bytes,
                        const std::optional<std::string>& readFrom, std::optional<char> endMark) {
  try {
    const ResolvedName r = resolveName(path);
    if (r.error != 0) refuse(r.error);
    if (readFrom && r.target() != *readFrom)
      throw Refused{"it leads to another file than when it was read"};
    UniqueFd folder(openResolvedFolder(r.folder));
    if (folder.get() < 0) refuse(errno);
    replaceIn(folder.get(), r.entry, bytes,
              r.viaLink ? std::optional<uid_t>(r.linkOwner) : std::nullopt, endMark);
  } catch (const Refused& refused) {
    return refused.why;
  }
  return "";
}

std::string replaceEntry(int folder, const std::string& name, std::string_view bytes) {
  try {
    replaceIn(folder, name, bytes, std::nullopt, std::nullopt);
  } catch (const Refused& refused) {
    return refused.why;
  }
  return "";
}

}  // namespace posix
