// Makes, checks and fills the per-user folder.
#include "launcher/user_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "launcher/error.h"
#include "launcher/files.h"
#include "posix/fnv1a.h"
#include "posix/resolved_name.h"
#include "posix/safe_text.h"
#include "posix/unique_fd.h"

namespace launcher {

namespace fs = std::filesystem;

namespace {

std::string shown(const fs::path& path) {
  return posix::terminalSafe(path.string());
}

std::string me() {
  return posix::terminalSafe(posix::userName(::geteuid()));
}

std::string nameOf(uid_t user) {
  return posix::terminalSafe(posix::userName(user));
}

// The folder is named, with the way out.
std::string folderError(const std::string& what, const fs::path& folder, int error) {
  return what + " " + shown(folder) + ": " + std::strerror(error) +
         "\nThe game keeps its options and documentation there; set XDG_DATA_HOME to a "
         "folder you can write in, or make that one writable.";
}

// The way out of a folder that is another user's.
std::string startAs(uid_t owner) {
  return "\nStart qav-rummy as " + nameOf(owner) +
         ", or set XDG_DATA_HOME to a folder of your own.";
}

// Opens folder step by step, following the user's links, and makes each
// missing folder on the way (mode 0700), but only inside a folder of the
// user's. An O_PATH descriptor of the folder; -1 for a missing one when
// nothing is to be made.
int openMaking(const fs::path& folder, bool make) {
  posix::UniqueFd current(
      ::open(folder.is_absolute() ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (current.get() < 0) throw LauncherError(folderError("cannot make the folder", folder, errno));
  fs::path reached = folder.is_absolute() ? fs::path("/") : fs::path(".");
  for (const fs::path& part : folder.relative_path()) {
    const std::string step = part.string();
    if (step.empty() || step == ".") continue;
    const fs::path parent = reached;
    reached /= part;
    int next = ::openat(current.get(), step.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (next < 0 && errno == ENOENT && !make) return -1;
    if (next < 0 && errno == ENOENT) {
      struct stat st {};
      if (::fstat(current.get(), &st) != 0)
        throw LauncherError(folderError("cannot make the folder", folder, errno));
      if (st.st_uid != ::geteuid())
        throw LauncherError("will not make the folder " + shown(reached) + " in " + shown(parent) +
                            ", which belongs to " + nameOf(st.st_uid) + ", not to you (" + me() +
                            "): the game makes folders only in folders of your own." +
                            startAs(st.st_uid));
      if (::mkdirat(current.get(), step.c_str(), 0700) != 0 && errno != EEXIST)
        throw LauncherError(folderError("cannot make the folder", folder, errno));
      next = ::openat(current.get(), step.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    }
    if (next < 0) throw LauncherError(folderError("cannot make the folder", folder, errno));
    current.reset(next);
  }
  return current.release();
}

bool isEmpty(int folder) {
  const int copy = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (copy < 0) return false;
  DIR* dir = ::fdopendir(copy);
  if (dir == nullptr) {
    ::close(copy);
    return false;
  }
  bool empty = true;
  while (const dirent* e = ::readdir(dir)) {
    const std::string name = e->d_name;
    if (name != "." && name != "..") empty = false;
  }
  ::closedir(dir);
  return empty;
}

// Whether the group is the user's own: the primary group of the user, of
// the user's name, with no other member.
bool isOwnGroup(gid_t gid) {
  const passwd* user = ::getpwuid(::geteuid());
  if (user == nullptr || user->pw_gid != gid || user->pw_name == nullptr) return false;
  const std::string name = user->pw_name;
  const group* g = ::getgrgid(gid);
  if (g == nullptr || g->gr_name == nullptr || name != g->gr_name) return false;
  for (char** member = g->gr_mem; member != nullptr && *member != nullptr; ++member)
    if (name != *member) return false;
  return true;
}

std::string groupName(gid_t gid) {
  const group* g = ::getgrgid(gid);
  return posix::terminalSafe(g != nullptr && g->gr_name != nullptr ? g->gr_name
                                                                   : "gid " + std::to_string(gid));
}

// Who besides the user may write in a folder of the user's: "" when nobody.
std::string otherWriters(const struct stat& st) {
  if (st.st_mode & S_IWOTH) return "every user";
  if ((st.st_mode & S_IWGRP) && !isOwnGroup(st.st_gid)) return "the group " + groupName(st.st_gid);
  return "";
}

// FNV-1a over the bytes, with their count: tells one text from an edited
// one, which is all the note is for.
std::string fingerprint(const std::string& bytes) {
  const uint64_t hash = posix::fnv1a(bytes);
  char text[64];
  std::snprintf(text, sizeof text, "%016" PRIx64 " %zu\n", hash, bytes.size());
  return text;
}

std::string shippedFile(const fs::path& shipped, const char* name) {
  const fs::path path = shipped / name;
  std::optional<std::string> bytes = readFile(path);
  if (!bytes)
    throw LauncherError("the shipped file " + shown(path) +
                        " is missing: the installation is incomplete");
  return std::move(*bytes);
}

// The note is only a record: a note that cannot be read or written leaves
// the documentation as it is and stops nothing.
class DocNote {
 public:
  DocNote(const UserFolder& folder, std::vector<std::string>& notices)
      : folder_(folder), notices_(notices), path_(folder.path() / kDocNote) {}

  // What it says: nullopt when there is none; usable() is false from then
  // on when it is there but cannot be read.
  std::optional<std::string> read() {
    if (!hasEntry(folder_.fd(), kDocNote)) return std::nullopt;
    if (!isRegularEntry(folder_.fd(), kDocNote)) {
      unusable("the note " + shown(path_) + " is not a regular file");
      return std::nullopt;
    }
    try {
      return readEntry(folder_.fd(), kDocNote, path_);
    } catch (const LauncherError& e) {
      unusable(e.what());
      return std::nullopt;
    }
  }

  bool usable() const { return usable_; }

  void write(const std::string& doc) {
    if (!usable_) return;
    try {
      writeEntry(folder_.fd(), kDocNote, fingerprint(doc), path_);
    } catch (const LauncherError& e) {
      unusable(e.what());
    }
  }

 private:
  void unusable(const std::string& why) {
    if (!usable_) return;
    usable_ = false;
    notices_.push_back(why + ", so " + kDocFile +
                       " there is not kept up to date with the package.");
  }

  const UserFolder& folder_;
  std::vector<std::string>& notices_;
  fs::path path_;
  bool usable_ = true;
};

void putDoc(const UserFolder& folder, const std::string& doc, DocNote& note) {
  // The documentation first: a start killed in between finds it equal to the
  // shipped one and writes the note then.
  writeEntry(folder.fd(), kDocFile, doc, folder.path() / kDocFile);
  note.write(doc);
}

void followShippedDoc(const fs::path& shipped, const UserFolder& folder, DocNote& note) {
  const std::string doc = shippedFile(shipped, kDocFile);
  const std::optional<std::string> noted = note.read();
  if (!hasEntry(folder.fd(), kDocFile)) {
    putDoc(folder, doc, note);
    return;
  }
  // A link or anything else in its place is the user's own arrangement.
  if (!isRegularEntry(folder.fd(), kDocFile) || !note.usable()) return;
  const std::optional<std::string> current =
      readEntry(folder.fd(), kDocFile, folder.path() / kDocFile);
  if (current == doc) {
    if (noted != fingerprint(doc)) note.write(doc);
    return;
  }
  if (current && noted == fingerprint(*current)) putDoc(folder, doc, note);
}

}  // namespace

UserFolder::UserFolder(const fs::path& path, Use use) : path_(path) {
  const posix::UniqueFd walked(openMaking(path, use == Use::kPlay));
  if (walked.get() < 0) return;
  posix::UniqueFd folder(::openat(walked.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.get() < 0) throw LauncherError(folderError("cannot read the folder", path, errno));
  struct stat st {};
  if (::fstat(folder.get(), &st) != 0)
    throw LauncherError(folderError("cannot read the folder", path, errno));
  if (st.st_uid != ::geteuid())
    throw LauncherError(
        "the folder " + shown(path) + " belongs to " + nameOf(st.st_uid) + ", not to you (" + me() +
        "): another user could change what the game reads and writes there." + startAs(st.st_uid));
  // A folder that holds nothing yet (made by hand or by an install) becomes
  // the user's alone, as one this command makes; once it holds anything,
  // its mode is the user's choice.
  if (use == Use::kPlay && (st.st_mode & 077) != 0 && isEmpty(folder.get()) &&
      ::fchmod(folder.get(), 0700) == 0) {
    const bool othersCouldWrite = !otherWriters(st).empty();
    if (::fstat(folder.get(), &st) != 0)
      throw LauncherError(folderError("cannot read the folder", path, errno));
    if (othersCouldWrite && !isEmpty(folder.get()))
      throw LauncherError("the folder " + shown(path) +
                          " was changed by another user while it was being made private; "
                          "look at what it holds before you use it.");
  }
  const std::string writers = otherWriters(st);
  if (!writers.empty()) {
    char mode[8];
    std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(st.st_mode & 07777));
    throw LauncherError("the folder " + shown(path) + " can be written by " + writers + " (mode " +
                        mode +
                        "): another user could change what the game reads and writes there.\n"
                        "Make it yours alone (chmod go-w " +
                        shown(path) + "), or set XDG_DATA_HOME to a folder of your own.");
  }
  // A read-only file system, say: only the system can tell.
  if (use == Use::kPlay && ::faccessat(folder.get(), ".", W_OK, 0) != 0)
    throw LauncherError(folderError("cannot write in the folder", path, errno));
  fd_ = std::move(folder);
}

void UserFolder::enter() const {
  if (::fchdir(fd_.get()) != 0)
    throw LauncherError("cannot change to the folder " + shown(path_) + ": " +
                        std::strerror(errno));
}

std::vector<std::string> fillFolder(const fs::path& shipped, const UserFolder& folder) {
  std::vector<std::string> notices;
  if (!hasEntry(folder.fd(), kOptionsFile))
    writeEntry(folder.fd(), kOptionsFile, shippedFile(shipped, kOptionsFile),
               folder.path() / kOptionsFile);
  DocNote note(folder, notices);
  followShippedDoc(shipped, folder, note);
  return notices;
}

}  // namespace launcher
