// Where a file's name leads, resolved once: the folder with every link
// resolved and the entry in it, so that the read and the later save reach the
// very same file, and a link changed in between cannot steer either of them.
// Also whose links a process may follow: root follows no link by which
// another user could lead it to a file that user may not read or write.
#pragma once

#include <sys/types.h>

#include <string>

namespace posix {

// A name as it leads now.
struct ResolvedName {
  int error = 0;         // errno of the resolution (ENOENT: a link leads nowhere, or no folder)
  std::string folder;    // every link resolved; "" for the current folder
  std::string entry;     // the file's name in that folder, never a link when resolved
  bool viaLink = false;  // the name itself was a symbolic link
  uid_t linkOwner = 0;   // that link's owner
  bool exists = false;   // the entry was there (false for a new file)

  // The file as one name: folder/entry, or entry in the current folder.
  std::string target() const {
    return folder.empty() ? entry : (folder == "/" ? "" : folder) + "/" + entry;
  }
};

// Resolves path: a symbolic link to the file it finally leads to, the folder
// part to its real folder. A name that does not exist resolves to itself in
// its (resolved) folder, for a write to make.
ResolvedName resolveName(const std::string& path);

// Opens a folder as resolveName gives it, one step at a time without
// following a link: a link met on the way means the folder changed since it
// was resolved, and the open fails (ENOTDIR or ELOOP). An O_PATH descriptor
// for the *at calls, or -1 with errno set.
int openResolvedFolder(const std::string& folder);

// Whether this process may follow a symbolic link of linkOwner to a file of
// fileOwner. Root follows its own links, and another user's only to that
// user's own files; every other user follows any link (the system's
// permissions then bound what it reaches).
bool mayFollowLink(uid_t linkOwner, uid_t fileOwner);

// Why a read does not follow such a link, for a message: "it is a link of
// <linkOwner> to a file of <fileOwner>, which root does not follow".
std::string refusedLink(uid_t linkOwner, uid_t fileOwner);

// A user for a message: the login name, or "uid N".
std::string userName(uid_t uid);

}  // namespace posix
