// Opens without waiting, looks at the file's type on the open descriptor,
// then reads up to the limit.
#include "posix/read_file.h"

#include <fcntl.h>

#include <cerrno>
#include <cstring>

#include "posix/io.h"

namespace posix {

// Opens files for reading and reports failure as an errno or, for resolved names, as a refusal
// text. Type and owner are taken from the open descriptor, so they belong to the very file that is
// read even if its name is replaced meanwhile.
OpenedFile openForReading(int folder, const std::string& name, Links links) {
  OpenedFile f;
  // Without O_NONBLOCK, opening a FIFO that has no writer would hang before its type could be
  // looked at.
  const int flags =
      O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (links == Links::kRefuse ? O_NOFOLLOW : 0);
  f.fd.reset(::openat(folder, name.c_str(), flags));
  if (f.fd.get() < 0) {
    f.error = errno;
  } else if (::fstat(f.fd.get(), &f.st) != 0) {
    // errno is saved before the reset, as closing may change it.
    f.error = errno;
    f.fd.reset();
  }
  return f;
}

ReachedFile openResolved(const ResolvedName& name) {
  ReachedFile out;
  const UniqueFd folder(openResolvedFolder(name.folder));
  if (folder.get() < 0) {
    out.refusal = std::strerror(errno);
    return out;
  }
  out.opened = openForReading(folder.get(), name.entry, Links::kRefuse);
  const OpenedFile& f = out.opened;
  if (f.error == ENOENT)
    out.gone = true;
  else if (f.error == ELOOP)
    out.refusal = "a symbolic link took its place";
  else if (f.error != 0)
    out.refusal = std::strerror(f.error);
  else if (name.viaLink && !mayFollowLink(name.linkOwner, f.st.st_uid))
    out.refusal = refusedLink(name.linkOwner, f.st.st_uid);
  // An owner mismatch leaves error at 0, so callers must look at refusal too.
  if (!out.refusal.empty()) out.opened.fd.reset();
  return out;
}

FileRead readRegularFile(const std::string& path, size_t limit, Links links) {
  return readRegularEntry(AT_FDCWD, path, limit, links);
}

// A file longer than limit is cut there with error 0.
FileRead readRegularEntry(int folder, const std::string& name, size_t limit, Links links) {
  FileRead out;
  const OpenedFile f = openForReading(folder, name, links);
  if (f.error != 0)
    out.error = f.error;
  else if (!S_ISREG(f.st.st_mode))
    out.notRegular = true;
  else
    out.error = readAtMost(f.fd.get(), limit, out.bytes);
  return out;
}

}  // namespace posix
