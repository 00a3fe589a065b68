// Opens a data file without blocking, refuses anything but a regular file and
// reads it in capped pieces; saves it through the safe replace. The system
// work is posix/'s; the messages of the error stop are made here.
#include "shared/data_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "console/types.h"
#include "posix/io.h"
#include "posix/read_file.h"
#include "posix/replace_file.h"
#include "posix/resolved_name.h"
#include "posix/safe_text.h"

namespace qav {

namespace {

[[noreturn]] void cannotRead(const std::string& path, const std::string& why) {
  throw console::SystemError("Cannot read " + path + ": " + why);
}

[[noreturn]] void cannotRead(const std::string& path, int err) {
  cannotRead(path, std::strerror(err));
}

// The "File not found" stop for the data file at path, with a hint built from
// the folder the program runs in, or from the link that stands where the
// file should be.
console::SystemError notFound(const std::string& path) {
  using posix::terminalSafe;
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
    return console::SystemError("File not found", path, std::move(hint));
  }
  const std::filesystem::path here = std::filesystem::current_path(ec);
  const std::string folder =
      ec ? std::string("the current folder") : "the current folder, " + terminalSafe(here.string());
  std::string hint = "The programs read QAV!.OPT and QAV!.DOC from " + folder + ".\n" +
                     "Start qav-rummy to play from your own folder (it makes both files there), "
                     "or copy the files of the package's data folder here.";
  return console::SystemError("File not found", path, std::move(hint));
}

}  // namespace

DataFile::DataFile(const std::string& path) : path_(path) {
  // The name is resolved once and its folder opened without following a
  // link, so target() is the very file read, for a save to go back to.
  const posix::ResolvedName r = posix::resolveName(path);
  if (r.error == ENOENT) throw notFound(path);
  if (r.error != 0) cannotRead(path, r.error);
  // The open returns at once for a pipe with no writer or a terminal line;
  // the file type is looked at before any read.
  posix::ReachedFile file = posix::openResolved(r);
  if (!file.refusal.empty()) cannotRead(path, file.refusal);
  if (file.gone) throw notFound(path);
  if (!S_ISREG(file.opened.st.st_mode)) {
    throw console::SystemError(
        "Not a regular file", path,
        "The programs read QAV!.OPT and QAV!.DOC as ordinary files; a pipe, a device or a "
        "folder cannot stand in for them.");
  }
  fd_ = std::move(file.opened.fd);
  target_ = r.target();
}

std::string DataFile::read(size_t limit) {
  std::string bytes;
  const int err = posix::readAtMost(fd_.get(), limit, bytes);
  if (err != 0) cannotRead(path_, err);
  return bytes;
}

void writeDataFile(const std::string& path, std::string_view bytes,
                   const std::optional<std::string>& readFrom, std::optional<char> endMark) {
  const std::string why = posix::replaceFile(path, bytes, readFrom, endMark);
  if (!why.empty()) throw console::SystemError("Cannot write " + path + ": " + why);
}

}  // namespace qav
