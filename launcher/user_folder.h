// The per-user folder the menu runs in: made on the first start, then kept
// holding the options file and the documentation.
#pragma once

#include <filesystem>

namespace launcher {

// The data file names, as the programs read them from their current folder.
inline constexpr const char* kOptionsFile = "QAV!.OPT";
inline constexpr const char* kDocFile = "QAV!.DOC";
// Beside the documentation: the fingerprint of the shipped copy last put there.
inline constexpr const char* kDocNote = ".QAV!.DOC.shipped";

// Makes the folder and any missing parents (mode 0700, as the XDG base
// directories ask) and checks that a file can be made in it. Throws
// LauncherError naming the folder when it cannot be made or written.
void makeFolder(const std::filesystem::path& folder);

// Brings the shipped files into the folder:
// - QAV!.OPT is copied only when the folder has none; a user's options file
//   is never touched.
// - QAV!.DOC is copied when the folder has none, and replaced by a newer
//   shipped one only while it is the very copy an earlier start put there
//   (its fingerprint is the one noted in .QAV!.DOC.shipped); a documentation
//   the user changed, or put there by hand, stays as it is.
// Throws LauncherError when a needed shipped file is missing or a copy fails.
void fillFolder(const std::filesystem::path& shipped, const std::filesystem::path& folder);

}  // namespace launcher
