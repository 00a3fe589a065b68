// The documentation viewer on the headless console: its menu, the pages with
// the key bar, the keys it takes and what a file outside the form shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "doc_fixture.h"
#include "menu_run.h"

namespace menu {
namespace {

using console::Key;
using menutest::MenuRun;
using menutest::rowText;

const Key kPgDn = console::ext(console::sc::kPgDn);
const Key kPgUp = console::ext(console::sc::kPgUp);
const Key kEsc = console::ch('\x1b');

TEST(Viewer, DrawsItsMenu) {
  menutest::Scratch dir;
  MenuRun r(dir.doc(menutest::sectionedDoc({1, 1, 1, 1, 1, 1, 1, 1})));
  r.text("4");
  EXPECT_FALSE(r.run());
  const auto& m = r.screens.back();
  const std::vector<std::string> entries = {"A. All Documentation",
                                            "B. Introduction",
                                            "C. Rules of the Game",
                                            "D. Scoring",
                                            "E. Play Options",
                                            "F. Gin Rummy with the PC",
                                            "G. Keys to Play",
                                            "H. Function Keys",
                                            "I. Customize your Gin Rummy",
                                            "J. Return to Main Menu"};
  for (size_t i = 0; i < entries.size(); ++i)
    EXPECT_EQ(rowText(m, 8 + static_cast<int>(i), 7, 6 + static_cast<int>(entries[i].size())),
              entries[i]);
  EXPECT_EQ(rowText(m, 6, 13, 30), "View Documentation");
  EXPECT_EQ(rowText(m, 21, 10, 28), "Enter Selection No.");
  EXPECT_EQ(menutest::cellAt(m, 4, 4).ch, 201);
  EXPECT_EQ(menutest::cellAt(m, 19, 37).ch, 188);
  EXPECT_EQ(menutest::cellAt(m, 20, 4).ch, ' ');
}

TEST(Viewer, ShowsAPageWithTheKeyBar) {
  menutest::Scratch dir;
  MenuRun r(dir.doc(menutest::sectionedDoc({1, 30, 1, 1, 1, 1, 1, 1}, {"preface"})));
  r.text("4c");
  EXPECT_FALSE(r.run());
  const auto& m = r.screens.back();
  EXPECT_EQ(rowText(m, 1, 1, 8), "RULES2.1");
  EXPECT_EQ(rowText(m, 2, 1, 4), "2.2 ");
  EXPECT_EQ(rowText(m, 22, 1, 5), "2.22 ");
  EXPECT_EQ(rowText(m, 23), std::string(40, ' '));
  EXPECT_EQ(rowText(m, 24), std::string(40, ' '));
  EXPECT_EQ(rowText(m, 25), "  Available Keys:   PgUp   PgDn   ESC   ");
  for (int col = 1; col <= console::kCols; ++col) {
    const bool bar = col >= 2 && col <= 38;
    EXPECT_EQ(menutest::cellAt(m, 25, col).attr,
              bar ? console::makeAttr(1, 0) : console::makeAttr(11, 1))
        << col;
    EXPECT_EQ(menutest::cellAt(m, 1, col).attr, console::makeAttr(11, 1)) << col;
  }
}

TEST(Viewer, PagesAndBeepsAtTheEnds) {
  menutest::Scratch dir;
  // Section 1 has 23 lines, section 2 has 22.
  MenuRun r(dir.doc(menutest::sectionedDoc({23, 22, 1, 1, 1, 1, 1, 1}, {"RULES early"})));
  r.text("4b").key(kPgDn).key(kPgDn).key(kPgUp).key(kPgUp).key(kEsc);
  r.text("a").key(kPgDn).key(kPgDn).key(kPgDn).key(kPgUp).key(kEsc).text("j");
  r.text("5");
  EXPECT_TRUE(r.run());
  std::vector<std::string> shown;
  for (const auto& m : r.screens) {
    if (rowText(m, 10, 7, 18) == "1. Play QAV!")
      shown.push_back("main");
    else if (rowText(m, 6, 13, 30) == "View Documentation")
      shown.push_back("viewer");
    else
      shown.push_back(rowText(m, 1, 1, 8));
  }
  const std::vector<std::string> expected = {
      "main",     "viewer",                            // 4
      "INTRO1.1", "1.23    ", "1.23    ", "INTRO1.1",  // B, PgDn, PgDn (beep), PgUp
      "INTRO1.1", "viewer",                            // PgUp (beep), Esc
      "INTRO1.1", "1.23    ", "RULES2.1", "SCORI3.1",  // A, PgDn, PgDn, PgDn
      "RULES2.1", "viewer",   "main"};                 // PgUp, Esc, J
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(r.beeps(), 2);
  // The second page of section 1 holds its 23rd line alone.
  EXPECT_EQ(rowText(r.screens[3], 2), std::string(40, ' '));
}

TEST(Viewer, TakesOnlyItsKeys) {
  menutest::Scratch dir;
  MenuRun r(dir.doc(menutest::sectionedDoc({1, 1, 1, 1, 1, 1, 1, 1})));
  r.text("4k1").key(kEsc).key(kPgDn).text("c").key(console::ext(console::sc::kDown));
  r.text("x").key(console::ch('\r')).key(kEsc).text("J5");
  EXPECT_TRUE(r.run());
  // k, 1, Esc, PgDn at the viewer menu; Down, x, Enter on the page.
  EXPECT_EQ(r.beeps(), 7);
}

TEST(Viewer, CutsWideLinesAtTheScreenEdge) {
  menutest::Scratch dir;
  std::string text = menutest::sectionedDoc({1, 1, 1, 1, 1, 1, 1, 1});
  const std::string wide = std::string(40, 'w') + "tail";
  text.insert(text.find("RULES"), wide + "\r\nnext\r\n");
  MenuRun r(dir.doc(text));
  r.text("4").key(console::ch(' ')).text("b");  // a key for the notice
  EXPECT_FALSE(r.run());
  const auto& m = r.screens.back();
  EXPECT_EQ(rowText(m, 2), std::string(40, 'w'));
  EXPECT_EQ(rowText(m, 3, 1, 5), "next ");
  EXPECT_EQ(rowText(m, 4), std::string(40, ' '));
}

TEST(Viewer, TellsWhatIsWrongWithAFileOutsideTheForm) {
  menutest::Scratch dir;
  // No SCORI heading; a line wider than the screen.
  MenuRun r(dir.doc("INTRO\r\n" + std::string(45, 'x') + "\r\nRULES\r\nrules text\r\n*****\r\n"));
  r.text("4").key(console::ext(console::sc::kF1)).text("d").key(kEsc).text("c");
  EXPECT_FALSE(r.run());
  ASSERT_EQ(r.screens.size(), 6u);
  const auto& notice = r.screens[1];
  EXPECT_EQ(rowText(notice, 10, 5, 18), "Please wait...");
  EXPECT_EQ(rowText(notice, 15, 5, 38), "QAV!.DOC is not in the usual form:");
  EXPECT_EQ(rowText(notice, 16, 5, 38), "- heading SCORI is missing, so the");
  EXPECT_EQ(rowText(notice, 17, 5, 35), "  sections from it on are empty");
  EXPECT_EQ(rowText(notice, 18, 5, 38), "- lines over 40 characters are cut");
  EXPECT_EQ(rowText(notice, 20, 5, 27), "Press any key to go on.");
  EXPECT_EQ(rowText(r.screens[2], 6, 13, 30), "View Documentation");  // F1 was used up
  EXPECT_EQ(rowText(r.screens[3], 1), "This section is missing from QAV!.DOC.  ");
  const auto& rules = r.screens[5];
  EXPECT_EQ(rowText(rules, 1, 1, 5), "RULES");
  EXPECT_EQ(rowText(rules, 3, 1, 5), "*****");  // not an end line without every heading
  EXPECT_EQ(r.beeps(), 0);
}

TEST(Viewer, TellsOfLinesCutAndOfAFileTooLargeAndShowsWhatWasRead) {
  menutest::Scratch dir;
  // Section 8 runs on past the first MiB: no end line is met.
  std::string text = menutest::sectionedDoc({1, 1, 1, 1, 1, 1, 1, 1});
  text.replace(text.find("*****"), std::string::npos, std::string(2 * kMaxDocBytes, 'z'));
  MenuRun r(dir.doc(text));
  r.text("4 i");
  EXPECT_FALSE(r.run());
  ASSERT_EQ(r.screens.size(), 4u);
  const std::vector<std::string> notice = {"QAV!.DOC is not in the usual form:",
                                           "- only its first 1 MiB was read",
                                           "- lines over 40 characters are cut",
                                           "- lines over 255 characters are cut",
                                           "",
                                           "Press any key to go on."};
  for (int i = 0; i < static_cast<int>(notice.size()); ++i) {
    const std::string& line = notice[static_cast<size_t>(i)];
    EXPECT_EQ(rowText(r.screens[1], 15 + i, 5, 4 + static_cast<int>(line.size())), line);
  }
  const auto& custom = r.screens[3];
  EXPECT_EQ(rowText(custom, 1, 1, 8), "CUSTO8.1");
  EXPECT_EQ(rowText(custom, 2), std::string(40, 'z'));
  EXPECT_EQ(rowText(custom, 3), std::string(40, ' '));
}

}  // namespace
}  // namespace menu
