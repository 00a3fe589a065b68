// qavopt on a real terminal: a user changes a colour, a point value and the
// name, leaves with Esc, and the options file holds exactly those values; a
// missing or damaged file stops it with a clear message and a restored terminal.
#include <gtest/gtest.h>

#include <string>

#include "console/types.h"
#include "tests/e2e/harness.h"
#include "tests/options/test_files.h"

namespace {

using console::ext;
namespace sc = console::sc;

const std::string kStartFile = "1,3,3,15,15,15\r\n100,25,10,25,100,100\r\n0,0,\"Player \"\r\n\x1a";

e2e::Terminal startIn(const qavtest::TempDir& dir) {
  e2e::TerminalOptions options;
  options.cwd = dir.path().string();
  return e2e::Terminal(e2e::binPath("qavopt"), options);
}

bool markerAt(const e2e::Terminal& t, int row) {
  return t.cell(row, 39).code == 27;
}

TEST(QavoptE2E, ChangesAColourPointsAndTheNameAndEscWritesThem) {
  qavtest::TempDir dir;
  qavtest::spit(dir.optionsFile(), kStartFile);
  e2e::Terminal t = startIn(dir);

  ASSERT_TRUE(t.waitText(1, 13, "Options Program")) << t.dump();
  t.sendText("x");
  ASSERT_TRUE(t.waitText(1, 13, "Color Options")) << t.dump();
  EXPECT_FALSE(t.cursorVisible());

  // Each key waits for what the one before it did: keys typed ahead are dropped.
  t.sendKey(ext(sc::kRight));
  ASSERT_TRUE(t.waitText(4, 25, "Green     ")) << t.dump();
  EXPECT_TRUE(t.waitFor([&] { return t.cell(16, 20).bg == 2 && t.cell(16, 20).fg == 15; }))
      << "the sample's table takes the new colour";
  EXPECT_EQ(t.cell(4, 5).bg, 1) << "the program's own colours stay";

  t.sendKey(ext(sc::kPgDn));
  ASSERT_TRUE(t.waitText(1, 10, "Print Scoring Options")) << t.dump();
  t.sendKey(ext(sc::kLeft));
  ASSERT_TRUE(t.waitText(4, 34, "  90")) << t.dump();

  t.sendKey(ext(sc::kPgDn));
  ASSERT_TRUE(t.waitText(1, 14, "Play Options")) << t.dump();
  t.sendKey(ext(sc::kDown));
  ASSERT_TRUE(t.waitFor([&] { return markerAt(t, 5); })) << t.dump();
  t.sendKey(ext(sc::kDown));
  ASSERT_TRUE(t.waitFor([&] {
    return t.cursorVisible() && t.cursorRow() == 9 && t.cursorCol() == 25;
  })) << "the name is edited as soon as the marker reaches it\n"
      << t.dump();
  EXPECT_TRUE(t.waitFor([&] { return t.cursorShape() == e2e::CursorShape::kUnderline; }))
      << "overwrite mode shows an underline cursor";
  t.sendText("Ann");
  ASSERT_TRUE(t.waitText(9, 25, "Annyer ")) << t.dump();
  t.sendKey(console::ch(13));
  ASSERT_TRUE(t.waitFor([&] { return markerAt(t, 3) && !t.cursorVisible(); })) << t.dump();

  t.sendKey(console::ch(27));
  const std::string expected = "2,3,3,15,15,15\r\n90,25,10,25,100,100\r\n0,0,\"Annyer \"\r\n\x1a";
  EXPECT_TRUE(t.waitFor([&] { return qavtest::slurp(dir.optionsFile()) == expected; }))
      << qavtest::slurp(dir.optionsFile());
}

TEST(QavoptE2E, AMissingFileSaysWhereTheFilesAreReadFromAndHowToGetThem) {
  qavtest::TempDir dir;
  e2e::Terminal t = startIn(dir);
  EXPECT_EQ(t.waitExit(), 1);
  // Lines wrap at 40 columns: compare the text without its blanks.
  const auto squeezed = [&] {
    std::string s = t.dump();
    std::erase_if(s, [](char c) { return c == ' ' || c == '\n'; });
    return s;
  };
  std::string folder = dir.path().string();
  std::erase(folder, ' ');
  EXPECT_TRUE(t.waitFor([&] { return squeezed().find("Startqav-rummy") != std::string::npos; }))
      << t.dump();
  EXPECT_NE(squeezed().find("Filenotfound"), std::string::npos) << t.dump();
  EXPECT_NE(squeezed().find(folder), std::string::npos) << t.dump();
}

TEST(QavoptE2E, MissingOrDamagedFileStopsWithAMessageAndARestoredTerminal) {
  struct Case {
    const char* what;
    const char* file;  // none: no options file
    std::string message;
  };
  const Case cases[] = {
      {"missing", nullptr, "File not found"},
      {"short", "1,3,3,15,15,15\r\n100,", "Input past end"},
      {"not a number", "1,3,3,15,15,15\r\nlots,", "Bad QAV!.OPT: GAMEPTS (item 7)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    qavtest::TempDir dir;
    if (c.file) qavtest::spit(dir.optionsFile(), c.file);
    e2e::Terminal t = startIn(dir);
    EXPECT_EQ(t.waitExit(), 1);
    EXPECT_TRUE(t.waitFor([&] { return t.dump().find(c.message) != std::string::npos; }))
        << t.dump();
    EXPECT_TRUE(t.echoOn());
    EXPECT_TRUE(t.canonicalOn());
    EXPECT_TRUE(t.cursorVisible());
    if (c.file) {
      EXPECT_EQ(qavtest::slurp(dir.optionsFile()), c.file) << "the file was changed";
    }
  }
}

}  // namespace
