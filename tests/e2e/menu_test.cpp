// The menu program in a real terminal: the menu, viewing and paging the
// delivered documentation, leaving, printing through a stand-in print client,
// a failing printer the menu goes on after, a missing program file and the
// way to the options program and back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/e2e/harness.h"
#include "tests/menu/doc_fixture.h"

namespace {

namespace fs = std::filesystem;
using console::ext;
using e2e::Terminal;
using e2e::TerminalOptions;

std::string slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void spit(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

const std::string kData = std::string(QAV_SOURCE_DIR) + "/data/";

// A run folder with the delivered files.
struct RunDir {
  menutest::Scratch dir;
  RunDir() {
    fs::copy_file(kData + "QAV!.DOC", dir.file("QAV!.DOC"));
    fs::copy_file(kData + "QAV!.OPT", dir.file("QAV!.OPT"));
  }
  std::string path() const { return fs::path(dir.file("x")).parent_path().string(); }
};

// Installs a stand-in print client named lp in a folder put first on PATH.
TerminalOptions withPrinter(const RunDir& run, const std::string& script) {
  const std::string lp = run.dir.file("lp");
  spit(lp, "#!/bin/sh\n" + script);
  fs::permissions(lp, fs::perms::owner_all);
  TerminalOptions options;
  options.cwd = run.path();
  options.env = {{"PATH", run.path() + ":" + std::string(getenv("PATH"))}};
  return options;
}

bool atMainMenu(Terminal& t) {
  return t.waitText(10, 7, "1. Play QAV!") && t.waitText(18, 10, "Enter Selection No.");
}

// The delivered documentation's lines.
std::vector<std::string> docLines() {
  std::vector<std::string> lines;
  const std::string text = slurp(kData + "QAV!.DOC");
  for (size_t at = 0, end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
    lines.push_back(text.substr(at, end - at));
  return lines;
}

TEST(MenuEndToEnd, ViewsAndPagesTheDocumentationAndLeaves) {
  RunDir run;
  TerminalOptions options;
  options.cwd = run.path();
  Terminal t(e2e::binPath("qavmenu"), options);
  ASSERT_TRUE(atMainMenu(t)) << t.dump();
  EXPECT_EQ(t.cell(4, 4).code, 201);
  EXPECT_EQ(t.cell(16, 37).code, 188);
  EXPECT_EQ(t.cell(10, 7).fg, 11);
  EXPECT_EQ(t.cell(10, 7).bg, 1);
  EXPECT_FALSE(t.cursorVisible());

  t.sendText("4");
  ASSERT_TRUE(t.waitText(6, 13, "View Documentation")) << t.dump();
  t.sendText("c");
  ASSERT_TRUE(t.waitText(1, 1, "RULES OF THE GAME")) << t.dump();
  ASSERT_TRUE(t.waitText(25, 2, " Available Keys:   PgUp   PgDn   ESC ")) << t.dump();
  EXPECT_EQ(t.cell(25, 3).fg, 1);
  EXPECT_EQ(t.cell(25, 3).bg, 0);

  const std::vector<std::string> lines = docLines();
  size_t heading = 0;
  while (heading < lines.size() && lines[heading] != "RULES OF THE GAME") ++heading;
  ASSERT_LT(heading + 23, lines.size());
  const std::string& secondPage = lines[heading + 22];
  t.sendKey(ext(console::sc::kPgDn));
  ASSERT_TRUE(t.waitText(1, 1, secondPage)) << t.dump();
  t.sendKey(ext(console::sc::kPgUp));
  ASSERT_TRUE(t.waitText(1, 1, "RULES OF THE GAME")) << t.dump();
  ASSERT_TRUE(t.waitText(22, 1, lines[heading + 21])) << t.dump();
  t.sendKey(ext(console::sc::kPgUp));  // already on the first page
  ASSERT_TRUE(t.waitFor([&] { return t.bells() == 1; })) << t.bells();

  t.sendKey(console::ch('\x1b'));
  ASSERT_TRUE(t.waitText(6, 13, "View Documentation")) << t.dump();
  t.sendText("j");
  ASSERT_TRUE(atMainMenu(t)) << t.dump();
  t.sendText("5");
  EXPECT_EQ(t.waitExit(), 0);
  EXPECT_EQ(t.notRestored(), "") << t.dump();
}

TEST(MenuEndToEnd, PrintsThroughThePrintClient) {
  RunDir run;
  const std::string doc =
      menutest::sectionedDoc({4, 4, 4, 4, 4, 4, 3, 1}, {"Preface", ""}, "not printed\r\n");
  spit(run.dir.file("QAV!.DOC"), doc);
  const std::string job = run.dir.file("job");
  const std::string args = run.dir.file("args");
  TerminalOptions options =
      withPrinter(run, "printf '%s\\n' \"$@\" > '" + args + "'\ncat > '" + job + "'\n");
  Terminal t(e2e::binPath("qavmenu"), options);
  ASSERT_TRUE(atMainMenu(t)) << t.dump();
  t.sendText("3");
  ASSERT_TRUE(t.waitText(10, 5, "Turn on your printer.  Align the")) << t.dump();
  t.sendText("p");
  ASSERT_TRUE(t.waitText(10, 5, "The document went to the printer.")) << t.dump();
  t.sendText("x");
  ASSERT_TRUE(atMainMenu(t)) << t.dump();
  EXPECT_EQ(slurp(job), slurp(std::string(QAV_SOURCE_DIR) + "/tests/menu/golden/print30.prn"));
  EXPECT_EQ(slurp(args), "-o\nraw\n");
  EXPECT_EQ(t.bells(), 0);
  t.sendText("5");
  EXPECT_EQ(t.waitExit(), 0);
}

TEST(MenuEndToEnd, AFailingPrinterIsShownAndTheMenuGoesOn) {
  RunDir run;
  Terminal t(e2e::binPath("qavmenu"), withPrinter(run, "cat > /dev/null\nexit 1\n"));
  ASSERT_TRUE(atMainMenu(t)) << t.dump();
  t.sendText("3");
  ASSERT_TRUE(t.waitText(14, 5, "Press any other key to print.")) << t.dump();
  t.sendText("p");
  ASSERT_TRUE(t.waitText(10, 5, "Printing failed: Device Fault")) << t.dump();
  t.sendText("x");
  ASSERT_TRUE(atMainMenu(t)) << t.dump();
  t.sendText("5");
  EXPECT_EQ(t.waitExit(), 0);
  EXPECT_EQ(t.notRestored(), "") << t.dump();
}

TEST(MenuEndToEnd, AMissingProgramFileStopsTheMenu) {
  RunDir run;
  // A copy of the menu alone in a folder: the game is not beside it.
  const std::string menu = run.dir.file("qavmenu");
  fs::copy_file(e2e::binPath("qavmenu"), menu);
  TerminalOptions options;
  options.cwd = run.path();
  Terminal t(menu, options);
  ASSERT_TRUE(atMainMenu(t)) << t.dump();
  t.sendText("1");
  EXPECT_EQ(t.waitExit(), 1);
  EXPECT_NE(t.dump().find("File not found"), std::string::npos) << t.dump();
}

TEST(MenuEndToEnd, TheOptionsProgramComesBackToTheMenu) {
  if (!fs::exists(e2e::binPath("qavopt"))) GTEST_SKIP() << "qavopt is not built";
  RunDir run;
  TerminalOptions options;
  options.cwd = run.path();
  Terminal t(e2e::binPath("qavmenu"), options);
  ASSERT_TRUE(atMainMenu(t)) << t.dump();
  t.sendText("2");
  ASSERT_TRUE(t.waitText(1, 13, "Options Program")) << t.dump();
  t.sendText(" ");
  ASSERT_TRUE(t.waitText(1, 13, "Color Options")) << t.dump();
  t.sendKey(console::ch('\x1b'));
  ASSERT_TRUE(atMainMenu(t)) << t.dump();
  t.sendText("5");
  EXPECT_EQ(t.waitExit(), 0);
}

}  // namespace
