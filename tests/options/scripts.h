// Key scripts for the headless console, and the message of an error stop.
#pragma once

#include <initializer_list>
#include <string>
#include <variant>
#include <vector>

#include "console/headless/headless.h"
#include "console/types.h"

namespace qavtest {

using Keys = std::vector<console::Key>;
using Sounds = std::vector<console::HeadlessBackend::Sound>;

inline const console::Key kEnter = console::ch(13), kEsc = console::ch(27), kBs = console::ch(8),
                          kTab = console::ch(9);
inline const console::Key kUp = console::ext(72), kDown = console::ext(80),
                          kPgUp = console::ext(73), kPgDn = console::ext(81),
                          kIns = console::ext(82), kDel = console::ext(83),
                          kLeft = console::ext(75), kRight = console::ext(77),
                          kShiftTab = console::ext(15), kF1 = console::ext(59),
                          kShiftF1 = console::ext(84);
inline const console::HeadlessBackend::Sound kTone{500, 2}, kBeep{800, 4};

// Typed characters and other keys, in order.
inline Keys keys(std::initializer_list<std::variant<const char*, console::Key>> parts) {
  Keys out;
  for (const auto& p : parts) {
    if (const console::Key* k = std::get_if<console::Key>(&p))
      out.push_back(*k);
    else
      for (const char* c = std::get<const char*>(p); *c; ++c) out.push_back(console::ch(*c));
  }
  return out;
}

// The message of the error stop a call ends with, or "" when it returns.
template <typename F>
std::string stopMessage(F&& f) {
  try {
    f();
  } catch (const console::SystemError& e) {
    return e.what();
  }
  return "";
}

}  // namespace qavtest
