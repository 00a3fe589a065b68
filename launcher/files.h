// Whole-file reads and writes for the per-user folder. A write goes to a
// temporary file in the same folder that is then renamed into place, so a
// start killed half-way leaves either the old file or the whole new one.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace launcher {

// The file's bytes; nullopt when it does not exist. Throws LauncherError when
// it exists but cannot be read.
std::optional<std::string> readFile(const std::filesystem::path& path);

// Puts bytes at folder/name, replacing what is there. Throws LauncherError
// naming the file when it cannot be written.
void writeFileAtomically(const std::filesystem::path& folder, const std::string& name,
                         const std::string& bytes);

// Whether the folder holds an entry of that name, of any kind (a symbolic
// link that leads nowhere counts: it is the user's, not ours to replace).
bool hasEntry(const std::filesystem::path& folder, const std::string& name);

}  // namespace launcher
