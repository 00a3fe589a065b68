// The error stop for a data file (QAV!.OPT, QAV!.DOC) missing from the current
// folder: the screen shows "File not found" and the file, as always; standard
// error then says where the programs look for their files and how to get them.
#pragma once

#include <string>

#include "console/types.h"

namespace console {

// The "File not found" error for the data file at path, with that hint.
SystemError dataFileNotFound(const std::string& path);

}  // namespace console
