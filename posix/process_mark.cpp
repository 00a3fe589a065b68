// processMark: the start time is the 22nd field of /proc/self/stat, counted
// after the command name in parentheses (which may hold blanks and
// parentheses of its own, so the fields are counted from its last ')').
#include "posix/process_mark.h"

#include <unistd.h>

#include <sstream>
#include <string>

#include "posix/read_file.h"

namespace posix {

namespace {

// The fields after the command name: state is field 3, start time field 22.
constexpr int kStartTimeAfterName = 22 - 3;

}  // namespace

std::optional<std::string> processMark() {
  const FileRead stat = readRegularFile("/proc/self/stat", 4096);
  if (stat.error != 0 || stat.notRegular) return std::nullopt;
  const size_t nameEnd = stat.bytes.rfind(')');
  if (nameEnd == std::string::npos) return std::nullopt;
  std::istringstream fields(stat.bytes.substr(nameEnd + 1));
  std::string field;
  for (int i = 0; i <= kStartTimeAfterName; ++i)
    if (!(fields >> field)) return std::nullopt;
  if (field.empty() || field.find_first_not_of("0123456789") != std::string::npos)
    return std::nullopt;
  return std::to_string(::getpid()) + "." + field;
}

}  // namespace posix
