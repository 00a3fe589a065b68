// Thin wrappers over tigetstr and tiparm that treat "absent" and "cancelled"
// alike and copy the result out of curses' static buffer.
#include "console/terminal/terminfo.h"

#include "console/terminal/wide_curses.h"

namespace console::terminal {

std::string terminfoString(const char* name) {
  const char* s = tigetstr(const_cast<char*>(name));
  if (s == nullptr || s == reinterpret_cast<char*>(-1)) return {};
  return s;
}

std::string terminfoParam(const std::string& capability, int value) {
  if (capability.empty()) return {};
  const char* s = tiparm(capability.c_str(), value);
  return s != nullptr ? std::string(s) : std::string();
}

std::string terminfoParam(const std::string& capability, int value1, int value2) {
  if (capability.empty()) return {};
  const char* s = tiparm(capability.c_str(), value1, value2);
  return s != nullptr ? std::string(s) : std::string();
}

}  // namespace console::terminal
