// The folder of the running program's file: where the package's programs and
// the command find one another, wherever the tree was unpacked.
#pragma once

#include <string>

namespace posix {

// The folder of the running program's file, every link resolved, as the
// system names it in /proc/self/exe ("/" for a program in the root). "" when
// the system does not say; error, when given, then gets its errno (ENOENT:
// /proc is not mounted), else 0.
std::string executableDir(int* error = nullptr);

}  // namespace posix
