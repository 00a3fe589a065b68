// FolderClaim: a shared lock of one byte of the folder itself, taken on the
// folder's own open file (an open-file-description lock, so two claims of one
// process count as two, and flock, which the safe replace takes on the same
// folder, is not disturbed), then a test of whether another open file holds a
// lock there too. The folder is opened for reading, so only a shared lock can
// be had; that the lock is another's is what the test tells.
#include "posix/folder_claim.h"

#include <fcntl.h>
#include <unistd.h>

namespace posix {

namespace {

struct flock byteLock(short type, off_t slot) {
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = slot;
  lock.l_len = 1;
  return lock;
}

}  // namespace

FolderClaim::FolderClaim(const char* folder, off_t slot)
    : fd_(::open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
  if (fd_.get() < 0) return;
  struct flock lock = byteLock(F_RDLCK, slot);
  if (::fcntl(fd_.get(), F_OFD_SETLK, &lock) != 0) {
    fd_.reset(-1);
    return;
  }
  // Any lock of another open file conflicts with a write lock.
  struct flock test = byteLock(F_WRLCK, slot);
  if (::fcntl(fd_.get(), F_OFD_GETLK, &test) != 0) {
    fd_.reset(-1);
    return;
  }
  if (test.l_type == F_UNLCK) {
    state_ = State::kOurs;
    return;
  }
  // Another holds it: give ours up, so that once that one ends the next
  // program finds the claim free.
  fd_.reset(-1);
  state_ = State::kElsewhere;
}

}  // namespace posix
