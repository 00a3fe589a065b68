// The terminal backend's services that need no terminal: print jobs through a
// print client, and where program files are found.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "console/terminal/printer.h"
#include "console/terminal/programs.h"
#include "console/types.h"

namespace console::terminal {
namespace {

std::string tempPath(const char* name) {
  return testing::TempDir() + name + std::to_string(getpid());
}

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string errorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const SystemError& e) {
    return e.what();
  }
  return "";
}

TEST(Printer, BytesReachTheClientUnchangedJobByJob) {
  const std::string out = tempPath("printed");
  Printer printer({"tee", "-a", out});
  EXPECT_FALSE(printer.open());
  const std::string bytes("line 1\r\n\x0c\r\n\0\xff", 12);
  printer.write(bytes);
  EXPECT_TRUE(printer.open());
  printer.write("more\r\n");
  printer.close();
  EXPECT_FALSE(printer.open());
  EXPECT_EQ(slurp(out), bytes + "more\r\n");
  // The next byte starts a new job.
  printer.write("second\r\n");
  printer.close();
  EXPECT_EQ(slurp(out), bytes + "more\r\nsecond\r\n");
  std::remove(out.c_str());
}

TEST(Printer, FailuresBecomeDeviceErrors) {
  EXPECT_EQ(errorOf([] { Printer({"no-such-print-client-here"}).write("x"); }), "Device Timeout");
  EXPECT_EQ(errorOf([] {
              Printer p({"false"});
              p.write("x");
              p.close();
            }),
            "Device Fault");
  // A client that stops reading breaks the pipe.
  EXPECT_EQ(errorOf([] {
              Printer p({"head", "-c", "1"});
              const std::string block(1 << 16, 'x');
              for (int i = 0; i < 64; ++i) p.write(block);
              p.close();
            }),
            "Device Fault");
  // Nothing printed, nothing to fail; an abandoned job reports nothing, even
  // from a client that reads it all and then fails.
  EXPECT_EQ(errorOf([] { Printer({"false"}).close(); }), "");
  EXPECT_EQ(errorOf([] { Printer({"sh", "-c", "cat >/dev/null; exit 1"}).write("x"); }), "");
}

TEST(Programs, FoundBesideTheRunningProgramOnly) {
  const std::string self = programPath("test_console");
  EXPECT_EQ(self, std::string(QAV_BIN_DIR) + "/test_console");
  EXPECT_EQ(errorOf([] { programPath("no-such-program"); }), "File not found");
  for (const char* name : {"", ".", "..", "../bin/test_console", "/bin/sh", "sub/x"})
    EXPECT_EQ(errorOf([&] { programPath(name); }), "Bad file name") << name;
}

}  // namespace
}  // namespace console::terminal
