// Wrappers over tigetstr, tiparm and tputs that treat "absent" and
// "cancelled" alike and collect the output in a string instead of curses'
// own output buffer.
#include "console/terminal/terminfo.h"

#include "console/terminal/wide_curses.h"

namespace console::terminal {
namespace {

const char* capability(const char* name) {
  const char* s = tigetstr(const_cast<char*>(name));
  if (s == nullptr || s == reinterpret_cast<char*>(-1)) return nullptr;
  return s;
}

// tputs hands its output to a function of one character, with no room for a
// destination: it is this string for the time of one call.
std::string* padOutput = nullptr;

int collect(int c) {
  padOutput->push_back(static_cast<char>(c));
  return c;
}

std::string padded(const char* s) {
  std::string out;
  if (s == nullptr) return out;
  padOutput = &out;
  tputs(s, 1, collect);
  padOutput = nullptr;
  return out;
}

}  // namespace

std::string terminfoString(const char* name) {
  return padded(capability(name));
}

std::string terminfoTemplate(const char* name) {
  const char* s = capability(name);
  return s != nullptr ? std::string(s) : std::string();
}

std::string terminfoParam(const std::string& capability, int value) {
  if (capability.empty()) return {};
  return padded(tiparm(capability.c_str(), value));
}

std::string terminfoParam(const std::string& capability, int value1, int value2) {
  if (capability.empty()) return {};
  return padded(tiparm(capability.c_str(), value1, value2));
}

bool terminfoCanAddressCursor() {
  return capability("cup") != nullptr;
}

}  // namespace console::terminal
