// Makes and fills the per-user folder.
#include "launcher/user_folder.h"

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

namespace launcher {

namespace fs = std::filesystem;

namespace {

// The folder is named, with the way out.
std::string folderError(const std::string& what, const fs::path& folder, int error) {
  return what + " " + folder.string() + ": " + std::strerror(error) +
         "\nThe game keeps its options and documentation there; set XDG_DATA_HOME to a "
         "folder you can write in, or make that one writable.";
}

// mkdir -p with mode 0700 for every folder it makes.
void makeMissing(const fs::path& folder) {
  fs::path made;
  for (const fs::path& part : folder) {
    made /= part;
    if (::mkdir(made.c_str(), 0700) != 0 && errno != EEXIST)
      throw LauncherError(folderError("cannot make the folder", folder, errno));
  }
  struct stat st;
  if (::stat(folder.c_str(), &st) != 0)
    throw LauncherError(folderError("cannot make the folder", folder, errno));
  if (!S_ISDIR(st.st_mode))
    throw LauncherError(folderError("cannot make the folder", folder, ENOTDIR));
}

// Makes and removes a file, since only a write shows that writing works (a
// read-only file system, or a folder that is not the user's).
void checkWritable(const fs::path& folder) {
  std::string probe = (folder / ".qav-rummy-probe-XXXXXX").string();
  const int fd = ::mkstemp(probe.data());
  if (fd < 0) throw LauncherError(folderError("cannot write in the folder", folder, errno));
  ::close(fd);
  ::unlink(probe.c_str());
}

// FNV-1a over the bytes, with their count: tells one text from an edited
// one, which is all the note is for.
std::string fingerprint(const std::string& bytes) {
  uint64_t hash = 14695981039346656037ull;
  for (const char c : bytes) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  char text[64];
  std::snprintf(text, sizeof text, "%016" PRIx64 " %zu\n", hash, bytes.size());
  return text;
}

std::string shippedFile(const fs::path& shipped, const char* name) {
  const fs::path path = shipped / name;
  std::optional<std::string> bytes = readFile(path);
  if (!bytes)
    throw LauncherError("the shipped file " + path.string() +
                        " is missing: the installation is incomplete");
  return std::move(*bytes);
}

bool isRegularFile(const fs::path& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

void putDoc(const fs::path& folder, const std::string& doc) {
  // The documentation first: a start killed in between finds it equal to the
  // shipped one and writes the note then.
  writeFileAtomically(folder, kDocFile, doc);
  writeFileAtomically(folder, kDocNote, fingerprint(doc));
}

void followShippedDoc(const fs::path& shipped, const fs::path& folder) {
  const std::string doc = shippedFile(shipped, kDocFile);
  if (!hasEntry(folder, kDocFile)) {
    putDoc(folder, doc);
    return;
  }
  // A link or anything else in its place is the user's own arrangement.
  if (!isRegularFile(folder / kDocFile)) return;
  const std::optional<std::string> current = readFile(folder / kDocFile);
  const std::optional<std::string> note = readFile(folder / kDocNote);
  if (current == doc) {
    if (note != fingerprint(doc)) writeFileAtomically(folder, kDocNote, fingerprint(doc));
    return;
  }
  if (current && note == fingerprint(*current)) putDoc(folder, doc);
}

}  // namespace

void makeFolder(const fs::path& folder) {
  makeMissing(folder);
  checkWritable(folder);
}

void fillFolder(const fs::path& shipped, const fs::path& folder) {
  if (!hasEntry(folder, kOptionsFile))
    writeFileAtomically(folder, kOptionsFile, shippedFile(shipped, kOptionsFile));
  followShippedDoc(shipped, folder);
}

}  // namespace launcher
