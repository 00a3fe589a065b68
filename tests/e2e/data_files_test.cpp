// The three programs in a real terminal with a pipe or a device where a data
// file should be: each refuses it at once with a clear message, instead of
// waiting on a blank screen or reading without end.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>

#include "tests/e2e/harness.h"
#include "tests/menu/doc_fixture.h"

namespace {

namespace fs = std::filesystem;
using e2e::Terminal;
using e2e::TerminalOptions;

const std::string kData = std::string(QAV_SOURCE_DIR) + "/data/";

// The row that starts with the text, 0 when none does.
int rowStarting(const Terminal& t, const std::string& text) {
  for (int r = 1; r <= t.rows(); ++r)
    if (t.text(r, 1, static_cast<int>(text.size())) == text) return r;
  return 0;
}

TEST(DataFilesEndToEnd, APipeOrADeviceAsADataFileIsRefusedAtOnce) {
  struct Case {
    const char* what;
    const char* program;
    const char* file;
    std::function<void(const std::string&)> make;
    const char* keys;  // what leads the program to read the file
  };
  const auto fifo = [](const std::string& p) { ::mkfifo(p.c_str(), 0644); };
  const auto zero = [](const std::string& p) { fs::create_symlink("/dev/zero", p); };
  const Case cases[] = {
      {"viewing a documentation that is /dev/zero", "qavmenu", "QAV!.DOC", zero, "4"},
      {"printing a documentation that is a pipe", "qavmenu", "QAV!.DOC", fifo, "3"},
      {"the game with an options file that is a pipe", "qav", "QAV!.OPT", fifo, ""},
      {"the options program with an options file that is /dev/zero", "qavopt", "QAV!.OPT", zero,
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    menutest::Scratch dir;
    for (const char* file : {"QAV!.OPT", "QAV!.DOC"})
      if (std::string(file) != c.file) fs::copy_file(kData + file, dir.file(file));
    c.make(dir.file(c.file));
    TerminalOptions options;
    options.cwd = dir.path().string();
    Terminal t(e2e::binPath(c.program), options);
    if (*c.keys != 0) {
      ASSERT_TRUE(t.waitText(18, 10, "Enter Selection No.")) << t.dump();
      t.sendText(c.keys);
    }
    EXPECT_EQ(t.waitExit(), 1) << t.dump();
    const int row = rowStarting(t, std::string("Not a regular file: ") + c.file);
    EXPECT_NE(row, 0) << t.dump();
    EXPECT_EQ(rowStarting(t, "The programs read QAV!.OPT and QAV!.DOC"), row + 1) << t.dump();
    EXPECT_TRUE(t.echoOn());
  }
}

}  // namespace
