// The main menu on the headless console: its screen, the keys it takes, the
// programs it starts and the way back from the documentation choices.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "doc_fixture.h"
#include "menu_run.h"

namespace menu {
namespace {

using console::Key;
using menutest::MenuRun;
using menutest::rowText;

const uint8_t kMenuAttr = console::makeAttr(11, 1);

TEST(MainMenu, DrawsTheBoxAndTheChoices) {
  MenuRun r("unused");
  EXPECT_FALSE(r.run());
  ASSERT_EQ(r.screens.size(), 1u);
  const auto& m = r.screens[0];
  struct Text {
    int row, col;
    std::string text;
  };
  for (const Text& t : std::vector<Text>{{6, 17, "QAV!"},
                                         {8, 10, "Menu"},
                                         {10, 7, "1. Play QAV!"},
                                         {11, 7, "2. Set Gin Program Options"},
                                         {12, 7, "3. Print Documentation"},
                                         {13, 7, "4. View Documentation"},
                                         {14, 7, "5. Exit to DOS"},
                                         {18, 10, "Enter Selection No."}})
    EXPECT_EQ(rowText(m, t.row, t.col, t.col + static_cast<int>(t.text.size()) - 1), t.text);
  // The frame: rows 4-16, columns 4-37, in double lines.
  const auto ch = [&](int row, int col) { return menutest::cellAt(m, row, col).ch; };
  EXPECT_EQ(ch(4, 4), 201);
  EXPECT_EQ(ch(4, 37), 187);
  EXPECT_EQ(ch(16, 4), 200);
  EXPECT_EQ(ch(16, 37), 188);
  for (int col = 5; col <= 36; ++col) {
    EXPECT_EQ(ch(4, col), 205) << col;
    EXPECT_EQ(ch(16, col), 205) << col;
  }
  for (int row = 5; row <= 15; ++row) {
    EXPECT_EQ(ch(row, 4), 186) << row;
    EXPECT_EQ(ch(row, 37), 186) << row;
    EXPECT_EQ(rowText(m, row, 1, 3), "   ");
    EXPECT_EQ(rowText(m, row, 38, 40), "   ");
  }
  EXPECT_EQ(ch(3, 4), ' ');
  EXPECT_EQ(ch(17, 4), ' ');
  for (int row = 1; row <= console::kRows; ++row)
    for (int col = 1; col <= console::kCols; ++col)
      ASSERT_EQ(menutest::cellAt(m, row, col).attr, kMenuAttr) << row << "," << col;
  EXPECT_EQ(m.border, 1);
  EXPECT_FALSE(m.cursorVisible);
}

TEST(MainMenu, TakesOnlyTheDigitsOneToFive) {
  MenuRun r("unused");
  r.text("a0+6 Q").key(console::ext(console::sc::kUp)).key(console::ext(console::sc::kF1));
  r.key(console::ch('\x1b')).key(console::ch('\r')).text("5");
  EXPECT_TRUE(r.run());
  EXPECT_EQ(r.beeps(), 10);
  EXPECT_EQ(r.h.backend->sounds.size(), 10u);
  EXPECT_TRUE(r.h.backend->started.empty());
}

TEST(MainMenu, StartsTheGameAndTheOptionsProgram) {
  const std::vector<std::pair<char, std::string>> cases = {{'1', "qav"}, {'2', "qavopt"}};
  for (const auto& [key, program] : cases) {
    MenuRun r("unused");
    r.text(std::string(1, key));
    try {
      r.run();
      ADD_FAILURE() << "no program started for " << key;
    } catch (const console::ProgramStarted& p) {
      EXPECT_EQ(p.name, program);
    }
    EXPECT_EQ(r.h.backend->started, std::vector<std::string>{program});
  }
}

TEST(MainMenu, OnlyTheFirstKeyTypedAheadCounts) {
  MenuRun r("unused");
  r.h.backend->typeAhead = true;
  r.text("71");  // 7 is refused; the 1 typed after it is dropped with the type-ahead
  EXPECT_FALSE(r.run());
  EXPECT_EQ(r.beeps(), 1);
  EXPECT_TRUE(r.h.backend->started.empty());
}

TEST(MainMenu, ComesBackWholeFromTheViewerAndFromThePrintPrompt) {
  menutest::Scratch dir;
  MenuRun r(dir.doc(menutest::sectionedDoc({1, 1, 1, 1, 1, 1, 1, 1})));
  r.text("4j3").key(console::ch('\x1b')).text("5");
  EXPECT_TRUE(r.run());
  ASSERT_EQ(r.screens.size(), 5u);
  // Waits: main menu, viewer menu, main menu, print prompt, main menu.
  EXPECT_EQ(r.screens[2].pages, r.screens[0].pages);
  EXPECT_EQ(r.screens[4].pages, r.screens[0].pages);
  EXPECT_EQ(rowText(r.screens[1], 6, 13, 30), "View Documentation");
  EXPECT_EQ(r.beeps(), 0);
  EXPECT_TRUE(r.h.backend->printed.empty());
}

TEST(MainMenu, AMissingDocumentationFileStopsTheProgram) {
  for (const char* choice : {"3", "4"}) {
    menutest::Scratch dir;
    MenuRun r(dir.file("QAV!.DOC"));
    r.text(choice);
    try {
      r.run();
      ADD_FAILURE() << "no error stop for choice " << choice;
    } catch (const console::SystemError& e) {
      EXPECT_STREQ(e.what(), "File not found");
    }
  }
}

TEST(MainMenu, LoadsTheDocumentationOncePerRun) {
  menutest::Scratch dir;
  const std::string path = dir.doc(menutest::sectionedDoc({1, 1, 1, 1, 1, 1, 1, 1}));
  MenuRun r(path);
  int waitScreens = 0;
  r.h.backend->onWait = [&](const console::ScreenModel& m) {
    // Remove the file once it has been read: a second read would stop the menu.
    if (r.state.loaded) std::filesystem::remove(path);
    r.screens.push_back(m);
    ++waitScreens;
  };
  r.text("4j4j3").key(console::ch('\x1b')).text("5");
  EXPECT_TRUE(r.run());
  EXPECT_EQ(waitScreens, 7);
  EXPECT_EQ(rowText(r.screens[3], 6, 13, 30), "View Documentation");
}

}  // namespace
}  // namespace menu
