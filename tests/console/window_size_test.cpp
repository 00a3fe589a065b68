// Window sizes: the request for room, the bound, and the size passed on from
// one program to the next, believed only when it is well formed.
#include "console/terminal/window_size.h"

#include <gtest/gtest.h>

#include <optional>

namespace console::terminal {
namespace {

TEST(WindowSize, RoomAskedForAndBound) {
  EXPECT_TRUE(needsMoreRoom({24, 80}));
  EXPECT_TRUE(needsMoreRoom({30, 39}));
  EXPECT_FALSE(needsMoreRoom({25, 40}));
  EXPECT_EQ(roomFor({24, 80}), (WindowSize{25, 80}));
  EXPECT_EQ(roomFor({10, 20}), (WindowSize{25, 40}));
  EXPECT_EQ(sizeRequest({25, 80}), "\x1b[8;25;80t");
  EXPECT_EQ(boundedSize({32767, 3000}), (WindowSize{1000, 1000}));
  EXPECT_EQ(boundedSize({50, 100}), (WindowSize{50, 100}));
}

TEST(WindowSize, OldSizeFromTheEnvironment) {
  struct Case {
    const char* value;
    std::optional<WindowSize> expected;
  };
  const Case cases[] = {
      {"24x80", WindowSize{24, 80}}, {"30x39", WindowSize{30, 39}},
      {"1x1", WindowSize{1, 1}},     {"24x65535", WindowSize{24, 65535}},
      {nullptr, std::nullopt},       {"", std::nullopt},
      {"25x80", std::nullopt},  // no program asks a window this large for room
      {"24x80 ", std::nullopt},      {" 24x80", std::nullopt},
      {"24X80", std::nullopt},       {"24x", std::nullopt},
      {"x80", std::nullopt},         {"0x80", std::nullopt},
      {"24x65536", std::nullopt},    {"24x000080", std::nullopt},
      {"-24x80", std::nullopt},      {"24x80x2", std::nullopt},
      {"24;80", std::nullopt},       {"99999999999999999999x1", std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(parseOldWindow(c.value), c.expected) << (c.value ? c.value : "(unset)");
  EXPECT_EQ(parseOldWindow(formatOldWindow({24, 80}).c_str()), (WindowSize{24, 80}));
}

}  // namespace
}  // namespace console::terminal
