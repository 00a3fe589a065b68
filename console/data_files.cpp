// Builds the hint of a missing data file from the folder the program runs in,
// or from the link that stands where the file should be.
#include "console/data_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "console/safe_text.h"

namespace console {

SystemError dataFileNotFound(const std::string& path) {
  std::error_code ec;
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    // Starting qav-rummy would not help: it leaves a link of the user's alone.
    const std::filesystem::path target = std::filesystem::read_symlink(path, ec);
    const std::string leads = ec ? "a file that" : terminalSafe(target.string()) + ", which";
    std::string hint = terminalSafe(path) + " is a symbolic link to " + leads +
                       " does not exist.\n" +
                       "Make the link lead to the file, or remove the link: qav-rummy then puts "
                       "a fresh copy in its place.";
    return SystemError("File not found", path, std::move(hint));
  }
  const std::filesystem::path here = std::filesystem::current_path(ec);
  const std::string folder =
      ec ? std::string("the current folder") : "the current folder, " + terminalSafe(here.string());
  std::string hint = "The programs read QAV!.OPT and QAV!.DOC from " + folder + ".\n" +
                     "Start qav-rummy to play from your own folder (it makes both files there), "
                     "or copy the files of the package's data folder here.";
  return SystemError("File not found", path, std::move(hint));
}

}  // namespace console
