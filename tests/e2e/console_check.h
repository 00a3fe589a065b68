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

inline bool consoleCheckReady(const Terminal& t) {
  return t.text(23, 1, 10) == "Press keys" && t.cell(25, 40).code == '!';
}

inline void waitConsoleCheckReady(Terminal& t) {
  ASSERT_TRUE(t.waitFor([&] { return consoleCheckReady(t); })) << t.dump();
}

}  // namespace e2e
