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
  explicit DataFile(const std::string& path);
  ~DataFile();
  DataFile(const DataFile&) = delete;
  DataFile& operator=(const DataFile&) = delete;

  // The next bytes of the file, at most limit of them; fewer only at its end.
  std::string read(size_t limit);

 private:
  std::string path_;
  int fd_ = -1;
};

}  // namespace qav
