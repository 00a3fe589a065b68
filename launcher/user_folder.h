// The per-user folder the menu runs in: made on the first start, checked to
// be the user's alone at every start, then kept holding the options file and
// the documentation.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "posix/unique_fd.h"

namespace launcher {

// The data file names, as the programs read them from their current folder.
inline constexpr const char* kOptionsFile = "QAV!.OPT";
inline constexpr const char* kDocFile = "QAV!.DOC";
// Beside the documentation: the fingerprint of the shipped copy last put there.
inline constexpr const char* kDocNote = ".QAV!.DOC.shipped";

// The folder, made where missing and open. As ssh and gpg do with their
// folders, it is used only when it is the user's alone: another user could
// otherwise change what the game reads and writes there, or swap a file for
// a link that a save then writes through.
// - The folder must belong to the user running the command, and no other
//   user may write in it: not others, and not its group unless that is the
//   user's own private group.
// - A missing folder, and any missing folder on the way to it, is made (mode
//   0700, as the XDG base directories ask) only inside a folder of the
//   user's: root never makes folders in another user's home, which would
//   then be root's and of no use to that user.
// - A folder of the user's that holds nothing yet is made 0700 whatever mode
//   it was made with; one that holds anything keeps its mode.
// - A file must be writable in it.
// Every check is made on the folder opened once, and the files are then
// reached through that descriptor. Throws LauncherError naming the folder
// and what is wrong; the command then starts nothing.
// Opened only to read from it (qav-rummy --history), nothing is made or
// changed: a missing folder, or a missing folder on the way, leaves exists()
// false; the folder must be the user's alone as above, but need not be
// writable.
class UserFolder {
 public:
  enum class Use { kPlay, kRead };
  explicit UserFolder(const std::filesystem::path& path, Use use = Use::kPlay);

  const std::filesystem::path& path() const { return path_; }
  bool exists() const { return fd_.get() >= 0; }
  int fd() const { return fd_.get(); }
  // Makes it the current folder. Throws LauncherError when it cannot.
  void enter() const;

 private:
  std::filesystem::path path_;
  posix::UniqueFd fd_;
};

// Brings the shipped files into the folder:
// - QAV!.OPT is copied only when the folder has none; a user's options file
//   is never touched.
// - QAV!.DOC is copied when the folder has none, and replaced by a newer
//   shipped one only while it is the very copy an earlier start put there
//   (its fingerprint is the one noted in .QAV!.DOC.shipped); a documentation
//   the user changed, or put there by hand, stays as it is.
// Throws LauncherError when a needed shipped file is missing or a copy fails.
// A note that cannot be read or written stops nothing: the documentation is
// then left as it is, and the returned notices say why, for the user.
std::vector<std::string> fillFolder(const std::filesystem::path& shipped, const UserFolder& folder);

}  // namespace launcher
