// Whole-file reads and safe replacements in the per-user folder, through a
// descriptor of the folder, so that nothing after the folder's own checks can
// be steered elsewhere by a link or a renamed folder on the way to it. A
// write goes through the programs' safe replace: a temporary file beside the
// target renamed into place with the catchable signals held back, so a start
// killed half-way leaves either the old file or the whole new one, and the
// next start clears the temporary file a kill left.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace launcher {

// Files this command reads are small; of a larger one only this much is read,
// which is enough to tell it from any file the command wrote.
constexpr size_t kMaxReadBytes = size_t{4} << 20;

// The bytes of the folder's entry name (at most kMaxReadBytes + 1 of them;
// a link of the user's is followed); nullopt when there is no such entry or
// it is no regular file (a pipe or a device is never opened for long, so it
// cannot block the start). Throws LauncherError naming shown when it cannot
// be read.
std::optional<std::string> readEntry(int folder, const std::string& name,
                                     const std::filesystem::path& shown);
// The same for a file by its path.
std::optional<std::string> readFile(const std::filesystem::path& path);

// Puts bytes at the folder's entry name, replacing what is there (never a
// link: that is the user's). Throws LauncherError naming shown when it
// cannot be written.
void writeEntry(int folder, const std::string& name, const std::string& bytes,
                const std::filesystem::path& shown);

// Whether the folder holds an entry of that name, of any kind (a symbolic
// link that leads nowhere counts: it is the user's, not ours to replace).
bool hasEntry(int folder, const std::string& name);
// Whether that entry is a regular file itself (not a link to one).
bool isRegularEntry(int folder, const std::string& name);

}  // namespace launcher
