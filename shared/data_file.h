// Reading the data files QAV!.OPT and QAV!.DOC: only a regular file is taken
// (a pipe or a device would block the program or never end), it is opened so
// that the open itself never waits, and each read is capped, so any file is
// handled in bounded memory and time.
#pragma once

#include <cstddef>
#include <string>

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
  ~DataFile();
  DataFile(const DataFile&) = delete;
  DataFile& operator=(const DataFile&) = delete;

  // The next bytes of the file, at most limit of them; fewer only at its end.
  std::string read(size_t limit);
  // The file read, as the name led to it (see ResolvedName::target): where a
  // save of the same name must go (replaceFile's readFrom).
  const std::string& target() const { return target_; }

 private:
  std::string path_;
  std::string target_;
  int fd_ = -1;
};

}  // namespace qav
