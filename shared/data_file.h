// Reading and saving the data files QAV!.OPT and QAV!.DOC with the programs'
// own messages: only a regular file is taken (a pipe or a device would block
// the program or never end), it is opened so that the open itself never
// waits, and each read is capped, so any file is handled in bounded memory
// and time. A file that is missing gets a hint on where the programs look.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "posix/unique_fd.h"

namespace qav {

class DataFile {
 public:
  // Opens path for reading. A missing file is the "File not found" stop; a
  // pipe, a device, a folder or any other file that is not a regular file is
  // the "Not a regular file" stop; any other failure stops with its reason.
  // Run as root, a link of another user is followed only to that user's own
  // file, so no other user's link leads root to read (or print) a file they
  // could not read themselves.
  explicit DataFile(const std::string& path);

  // The next bytes of the file, at most limit of them; fewer only at its end.
  std::string read(size_t limit);
  // The file read, as the name led to it (see posix::ResolvedName::target):
  // where a save of the same name must go (writeDataFile's readFrom).
  const std::string& target() const { return target_; }

 private:
  std::string path_;
  std::string target_;
  posix::UniqueFd fd_;
};

// Replaces the data file at path with bytes by the safe replace
// (posix::replaceFile, which says what is kept and what is refused), going
// only where readFrom says the name led at the read, when it is given; bytes
// that end with the format's endMark may be rewritten in place in a file of
// several names (posix::replaceFile). Throws console::SystemError "Cannot
// write <path>: <why>" when it did not.
void writeDataFile(const std::string& path, std::string_view bytes,
                   const std::optional<std::string>& readFrom = std::nullopt,
                   std::optional<char> endMark = std::nullopt);

}  // namespace qav
