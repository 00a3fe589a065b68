// Replacing a small file whole, so that it holds either its old bytes or its
// new ones, whatever happens: a failed write, a full disk, a signal or a kill
// at any step (for a file of several names rewritten in place, the new bytes
// up to their end mark: see below).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace posix {

// Writes bytes as the file at path: into a temporary file beside it, made
// durable, then renamed over it in one step. Returns "" when the file was
// replaced; else why not (a phrase such as "Permission denied" or "not a
// regular file", for the caller's own message), and the old file is left as
// it was.
//
// What is replaced is what opening the file for writing would have changed:
// - a symbolic link stays and the file it leads to gets the bytes (a link
//   that leads nowhere, or round in a loop, is refused as opening it is);
// - readFrom, when given, is where the name led when the program read the
//   file (ResolvedName::target()): a name that leads elsewhere now is
//   refused, so a link changed in between cannot steer the save to another file;
// - a file the process may not write is refused ("Permission denied"), and
//   root writes only root's files, through root's links;
// - anything but a regular file is refused;
// - a file with several hard links: the name given is replaced like any
//   other, and the other names keep the old bytes, whole. Only where the
//   bytes end with endMark (a byte every reader of the format stops at,
//   reading nothing after it) and are no longer than kMostInPlace is the file
//   rewritten in place instead, so every name shows the new bytes: in one
//   write, so a kill leaves the old bytes, or the new ones followed, until
//   the truncation, by a rest of the old ones past the new end mark;
// - the owner, the group and the permissions stay where the process may keep them.
// Nothing after the name's one resolution follows a link. Catchable signals
// are held back while the temporary file exists, and temporary files that an
// earlier, killed write left beside the file are removed (see
// replace_file.cpp for which); no other file is ever removed.
[[nodiscard]] std::string replaceFile(const std::string& path, std::string_view bytes,
                                      const std::optional<std::string>& readFrom = std::nullopt,
                                      std::optional<char> endMark = std::nullopt);

// The most bytes rewritten in place (one page, which one write puts down
// whole whatever signal comes).
constexpr size_t kMostInPlace = 4096;

// The same for the entry name of an open folder (a descriptor of it; the
// entry must not be a symbolic link).
[[nodiscard]] std::string replaceEntry(int folder, const std::string& name, std::string_view bytes);

}  // namespace posix
