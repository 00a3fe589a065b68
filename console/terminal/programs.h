// Where the package's program files are: beside the running program.
#pragma once

#include <string>

namespace console::terminal {

// The path of the named program file in the running program's directory
// (found through /proc/self/exe); throws SystemError "File not found" naming
// the program when there is no such file, "Cannot find the program folder" when
// /proc/self/exe cannot be read, "Bad file name" for a name that is not a
// plain name.
std::string programPath(const std::string& name);

}  // namespace console::terminal
