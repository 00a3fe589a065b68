// Builds the hint of a missing data file from the folder the program runs in.
#include "console/data_files.h"

#include <filesystem>
#include <system_error>

namespace console {

SystemError dataFileNotFound(const std::string& path) {
  std::error_code ec;
  const std::filesystem::path here = std::filesystem::current_path(ec);
  const std::string folder =
      ec ? std::string("the current folder") : "the current folder, " + here.string();
  std::string hint = "The programs read QAV!.OPT and QAV!.DOC from " + folder + ".\n" +
                     "Start qav-rummy to play from your own folder (it makes both files there), "
                     "or copy the files of the package's data folder here.";
  return SystemError("File not found", path, std::move(hint));
}

}  // namespace console
