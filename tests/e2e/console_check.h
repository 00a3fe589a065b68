// The console check program as the end-to-end tests of the terminal backend
// start it, and the sign that its test pattern is drawn whole, down to the
// last cell of the screen.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/harness.h"

namespace e2e {

inline std::string consoleCheck() {
  return binPath("conscheck");
}

// With the screen at (top, left) of a larger terminal, 0-based.
inline bool consoleCheckReadyAt(const Terminal& t, int top, int left) {
  return t.text(top + 23, left + 1, left + 10) == "Press keys" &&
         t.cell(top + 25, left + 40).code == '!';
}

inline bool consoleCheckReady(const Terminal& t) {
  return consoleCheckReadyAt(t, 0, 0);
}

inline void waitConsoleCheckReady(Terminal& t) {
  ASSERT_TRUE(t.waitFor([&] { return consoleCheckReady(t); })) << t.dump();
}

}  // namespace e2e
