// Resolves a file's name with realpath and opens its folder step by step
// with O_NOFOLLOW, so nothing after the resolution follows a link again.
#include "posix/resolved_name.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace posix {

namespace {

// realpath as a string; "" with errno set when it fails.
std::string realPath(const std::string& path) {
  // Given a null buffer, realpath allocates the result itself, so it is freed once copied.
  char* real = ::realpath(path.c_str(), nullptr);
  if (real == nullptr) return {};
  std::string out(real);
  std::free(real);
  return out;
}

}  // namespace

ResolvedName resolveName(const std::string& path) {
  ResolvedName r;
  std::string file = path;
  struct stat st {};
  // lstat looks at the name itself, so a link is seen as a link; stat would report the file behind
  // it.
  if (::lstat(path.c_str(), &st) == 0) {
    r.exists = true;
    if (S_ISLNK(st.st_mode)) {
      r.viaLink = true;
      r.linkOwner = st.st_uid;
      // ENOENT for a link that leads nowhere, ELOOP for a loop of links.
      file = realPath(path);
      if (file.empty()) {
        r.error = errno;
        return r;
      }
    }
  } else if (errno != ENOENT) {
    r.error = errno;
    return r;
  }
  const size_t slash = file.rfind('/');
  r.entry = slash == std::string::npos ? file : file.substr(slash + 1);
  // A path ending in a slash leaves an empty entry, so "logs/" is refused as a folder, like "."
  // and "..".
  if (r.entry.empty() || r.entry == "." || r.entry == "..") {
    r.error = EISDIR;
    return r;
  }
  if (slash != std::string::npos) {
    const std::string folder = slash == 0 ? "/" : file.substr(0, slash);
    // A link's target already came out of realpath whole; a plain name has had nothing resolved
    // yet, so its folder part is resolved here.
    r.folder = r.viaLink ? folder : realPath(folder);
    if (r.folder.empty()) {
      r.error = errno;
      return r;
    }
  }
  return r;
}

int openResolvedFolder(const std::string& folder) {
  const bool absolute = !folder.empty() && folder[0] == '/';
  int fd = ::open(absolute ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC);
  size_t at = 0;
  while (fd >= 0 && at < folder.size()) {
    size_t end = folder.find('/', at);
    if (end == std::string::npos) end = folder.size();
    const std::string step = folder.substr(at, end - at);
    at = end + 1;
    // The leading slash of "/srv/data" gives an empty first step, skipped because the walk already
    // starts at "/"; then come "srv" and "data".
    if (step.empty() || step == ".") continue;
    const int next = ::openat(fd, step.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    // close may change errno, so the value openat left is kept across it for the caller to read
    // when the step failed.
    const int err = errno;
    ::close(fd);
    fd = next;
    errno = err;
  }
  return fd;
}

bool mayFollowLink(uid_t linkOwner, uid_t fileOwner) {
  // For root, a link of uid 1000 to a file of uid 1000 passes, but one to a file of uid 0 or 1001
  // does not.
  return ::geteuid() != 0 || linkOwner == 0 || linkOwner == fileOwner;
}

std::string refusedLink(uid_t linkOwner, uid_t fileOwner) {
  return "it is a link of " + userName(linkOwner) + " to a file of " + userName(fileOwner) +
         ", which root does not follow";
}

std::string userName(uid_t uid) {
  passwd entry{};
  passwd* found = nullptr;
  std::vector<char> buffer(16384);
  // getpwuid_r also returns 0 when no such user exists and then leaves found null, so both are
  // checked.
  if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
      found->pw_name != nullptr && found->pw_name[0] != '\0')
    return found->pw_name;
  return "uid " + std::to_string(uid);
}

}  // namespace posix
