// Reading a small file whole without letting it hold the program: only a
// regular file is read (a pipe or a device could block or never end), it is
// opened so that the open itself never waits, and no more than a limit is
// read, so any file costs bounded memory and time.
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <string>

#include "posix/resolved_name.h"
#include "posix/unique_fd.h"

namespace posix {

// Whether a symbolic link in the name's last place is followed.
enum class Links { kFollow, kRefuse };

// A file opened for reading without waiting (O_NONBLOCK: a pipe without a
// writer or a terminal line returns at once) and its status, taken from the
// open descriptor; nothing is read.
struct OpenedFile {
  UniqueFd fd;
  struct stat st {};
  int error = 0;  // errno of the open or the stat (fd is then closed); ELOOP for a refused link
};

// Opens the folder's entry name (AT_FDCWD: a path from the current folder).
OpenedFile openForReading(int folder, const std::string& name, Links links = Links::kFollow);

// A file reached by its name as resolveName resolved it once.
struct ReachedFile {
  OpenedFile opened;    // the file and its status, when it was opened
  bool gone = false;    // no file at the name any more: removed since it was resolved
  std::string refusal;  // why it cannot be read, in words ("" when opened or gone)
};

// Opens for reading the file the resolved name leads to: its folder one step
// at a time without following a link (openResolvedFolder), the entry itself
// refused when a link took its place since, and a link that root may not
// follow (mayFollowLink) refused; what the file is, the caller looks at.
ReachedFile openResolved(const ResolvedName& name);

// What a bounded read of a regular file found.
struct FileRead {
  std::string bytes;        // at most the limit
  int error = 0;            // errno of what failed; ENOENT: nothing of that name
  bool notRegular = false;  // a folder, pipe, device or socket stands there; nothing was read
  bool ok() const { return error == 0 && !notRegular; }
};

// The first limit bytes of the file at path (all of it when shorter).
FileRead readRegularFile(const std::string& path, size_t limit, Links links = Links::kFollow);
// The same for the entry name of an open folder.
FileRead readRegularEntry(int folder, const std::string& name, size_t limit,
                          Links links = Links::kFollow);

}  // namespace posix
