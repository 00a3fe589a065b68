// The key legend beside the screen: in the right margin of a wide terminal, in
// the border colour, never over the 40 x 25 screen, whose cells are the same
// with and without it; absent where the margin is too narrow and with
// QAV_LEGEND=0.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/e2e/console_check.h"
#include "tests/e2e/harness.h"
#include "tests/options/test_files.h"

namespace e2e {
namespace {

// The console check's legend, as it sets it.
const char* const kLines[] = {"Ins  cursor shape", "Tab  cursor on/off", "^B  beep", "^O  print",
                              "Esc Esc  quit"};

bool legendShown(const Terminal& t) {
  return t.dump().find("cursor shape") != std::string::npos;
}

TEST(Legend, BesideTheScreenAtEightyColumnsAndTheScreenUnchanged) {
  Terminal with(consoleCheck(), TerminalOptions().withSize(25, 80));
  Terminal without(consoleCheck(), TerminalOptions().withSize(25, 80).withEnv("QAV_LEGEND", "0"));
  ASSERT_TRUE(with.waitFor([&] { return consoleCheckReadyAt(with, 0, 20); })) << with.dump();
  ASSERT_TRUE(without.waitFor([&] { return consoleCheckReadyAt(without, 0, 20); }))
      << without.dump();

  for (int i = 0; i < 5; ++i) {
    const std::string line = kLines[i];
    EXPECT_EQ(with.text(1 + i, 62, 61 + static_cast<int>(line.size())), line) << with.dump();
    const ScreenCell first = with.cell(1 + i, 62);
    EXPECT_EQ(first.bg, 1) << "in the border colour";
    EXPECT_EQ(first.fg, 15);
  }
  EXPECT_EQ(with.cell(1, 61).glyph, U' ') << "a blank column after the screen";
  EXPECT_FALSE(legendShown(without)) << without.dump();
  for (int r = 1; r <= 25; ++r)
    for (int c = 61; c <= 80; ++c) ASSERT_EQ(without.cell(r, c).bg, 1) << r << "," << c;

  // The screen's own cells are the same; the blinking ones may be caught in
  // different phases, and a cell in its dark phase is a blank whose
  // foreground the terminal keeps from whatever came before, so only their
  // background is compared.
  for (int r = 1; r <= 25; ++r) {
    for (int c = 21; c <= 60; ++c) {
      const ScreenCell a = with.cell(r, c);
      const ScreenCell b = without.cell(r, c);
      SCOPED_TRACE("row " + std::to_string(r) + " column " + std::to_string(c - 20));
      ASSERT_EQ(a.bg, b.bg);
      const bool blinking = r == 10 && c - 20 >= 8 && c - 20 <= 16;
      if (!blinking) {
        ASSERT_EQ(a.fg, b.fg);
        ASSERT_EQ(a.glyph, b.glyph);
      }
    }
  }
}

TEST(Legend, OnlyWhereTheMarginHasRoom) {
  Terminal t(consoleCheck());
  waitConsoleCheckReady(t);
  EXPECT_FALSE(legendShown(t)) << t.dump();
  // A margin of 16 columns: the lines cut to fit, a blank column at the edge.
  t.resize(25, 72);
  const std::string cut = "Ins  cursor sh";
  ASSERT_TRUE(t.waitFor([&] { return consoleCheckReadyAt(t, 0, 16) && t.text(1, 58, 71) == cut; }))
      << t.dump();
  EXPECT_EQ(t.text(1, 72, 72), " ");
  t.resize(25, 70);
  ASSERT_TRUE(t.waitFor([&] { return consoleCheckReadyAt(t, 0, 15); })) << t.dump();
  EXPECT_FALSE(legendShown(t)) << t.dump();
  t.resize(30, 100);
  ASSERT_TRUE(t.waitFor([&] { return consoleCheckReadyAt(t, 2, 30); })) << t.dump();
  EXPECT_EQ(t.text(3, 72, 88), "Ins  cursor shape") << t.dump();
}

// The menu's own legend, from its key table: the five choices at the main
// menu, something else at the viewer's menu; the screen the same without it.
TEST(Legend, TheMenusOwnLegendFollowsItsWaits) {
  qavtest::TempDir dir;
  for (const char* name : {"QAV!.OPT", "QAV!.DOC"})
    std::filesystem::copy_file(std::string(QAV_SOURCE_DIR) + "/data/" + name, dir.file(name));
  const auto options = [&] {
    return TerminalOptions().withSize(25, 80).inDir(dir.path().string());
  };
  Terminal with(binPath("qavmenu"), options());
  Terminal without(binPath("qavmenu"), options().withEnv("QAV_LEGEND", "0"));
  const auto margin = [](const Terminal& t) {
    std::string lines;
    for (int r = 1; r <= 25; ++r) {
      std::string line = t.text(r, 61, 80);
      line.erase(line.find_last_not_of(' ') + 1);
      if (!line.empty()) lines += line.substr(1) + "\n";
    }
    return lines;
  };
  const auto sameScreen = [&] {
    for (int r = 1; r <= 25; ++r)
      if (with.text(r, 21, 60) != without.text(r, 21, 60)) return false;
    return true;
  };
  for (Terminal* t : {&with, &without})
    ASSERT_TRUE(t->waitText(10, 27, "1. Play QAV!")) << t->dump();
  const std::string mainMenu = margin(with);
  for (const char* choice : {"1", "2", "3", "4", "5"})
    EXPECT_NE(("\n" + mainMenu).find(std::string("\n") + choice), std::string::npos) << mainMenu;
  EXPECT_EQ(margin(without), "");
  EXPECT_TRUE(sameScreen()) << with.dump() << without.dump();

  for (Terminal* t : {&with, &without}) {
    t->send("4");
    ASSERT_TRUE(t->waitText(6, 33, "View Documentation")) << t->dump();
  }
  ASSERT_TRUE(with.waitFor([&] { return margin(with) != mainMenu && !margin(with).empty(); }))
      << with.dump();
  EXPECT_EQ(margin(without), "");
  EXPECT_TRUE(sameScreen()) << with.dump() << without.dump();
}

}  // namespace
}  // namespace e2e
