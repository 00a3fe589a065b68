// Window sizes: the request for room, the bound, and the size passed on from
// one program to the next, believed only when it is well formed and marked by
// the same chain of programs.
#include "console/terminal/window_size.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <string>

#include "posix/process_mark.h"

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

// This process's mark, as a program of the chain puts it after the size.
std::string ours() {
  return ":" + posix::processMark().value();
}

TEST(WindowSize, OldSizeFromTheEnvironment) {
  // The size part of the value, with this process's mark after it.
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
  for (const Case& c : cases) {
    const std::string marked = c.value ? c.value + ours() : "";
    EXPECT_EQ(parseOldWindow(c.value ? marked.c_str() : nullptr), c.expected)
        << (c.value ? marked : "(unset)");
  }
  EXPECT_EQ(parseOldWindow(formatOldWindow({24, 80}).c_str()), (WindowSize{24, 80}));
}

TEST(WindowSize, AnOldSizeNotMarkedByThisChainIsNotBelieved) {
  const std::string mark = posix::processMark().value();
  const std::string pid = mark.substr(0, mark.find('.'));
  const std::string start = mark.substr(mark.find('.') + 1);
  // A program started from this one (not exec'd in its place) is no part of
  // its chain: it believes none of its values.
  const std::string parents = formatOldWindow({24, 80});
  if (const pid_t child = ::fork(); child == 0) {
    ::_exit(parseOldWindow(parents.c_str()) ? 1 : 0);
  } else {
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_EQ(status, 0) << "a child believed its parent's size";
  }
  const std::string foreign[] = {
      "24x80",  // no mark: set by hand or by an older program
      "1x1",
      "20x30",
      "24x80:",
      "24x80:" + pid,
      "24x80:" + pid + ".",
      "24x80:" + pid + "." + start + "0",
      "24x80:" + pid + "." + std::to_string(std::stoull(start) + 1),
      "24x80:" + std::to_string(std::stol(pid) + 1) + "." + start,
      "24x80:" + std::to_string(::getppid()) + "." + start,
      "24x80:" + mark + " ",
      "24x80::" + mark,
  };
  for (const std::string& value : foreign)
    EXPECT_EQ(parseOldWindow(value.c_str()), std::nullopt) << value;
  EXPECT_EQ(parseOldWindow(("24x80:" + mark).c_str()), (WindowSize{24, 80}));
}

}  // namespace
}  // namespace console::terminal
