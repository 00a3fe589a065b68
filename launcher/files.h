// Whole-file reads and writes for the per-user folder. A write goes to a
// temporary file in the same folder that is then renamed into place, so a
// start killed half-way leaves either the old file or the whole new one.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace launcher {

// Files this command reads are small; of a larger one only this much is read,
// which is enough to tell it from any file the command wrote.
constexpr size_t kMaxReadBytes = size_t{4} << 20;

// The file's bytes (at most kMaxReadBytes + 1 of them); nullopt when it does not
// exist or is no regular file (a pipe or a device is never opened for long, so
// it cannot block the start). Throws LauncherError when it cannot be read.
std::optional<std::string> readFile(const std::filesystem::path& path);

// Puts bytes at folder/name, replacing what is there. Throws LauncherError
// naming the file when it cannot be written.
void writeFileAtomically(const std::filesystem::path& folder, const std::string& name,
                         const std::string& bytes);

// Whether the folder holds an entry of that name, of any kind (a symbolic
// link that leads nowhere counts: it is the user's, not ours to replace).
bool hasEntry(const std::filesystem::path& folder, const std::string& name);

}  // namespace launcher
