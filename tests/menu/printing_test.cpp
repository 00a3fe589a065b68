// Printing the documentation: the prompt, the byte stream the printer gets
// (compared with golden files in golden/), a key that stops the printing and
// a printer that fails.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "console/headless/headless.h"
#include "doc_fixture.h"
#include "menu/menu.h"
#include "menu_run.h"

namespace menu {
namespace {

using menutest::rowText;
using menutest::sectionedDoc;

std::string golden(const std::string& name) {
  std::ifstream in(std::string(QAV_SOURCE_DIR) + "/tests/menu/golden/" + name, std::ios::binary);
  EXPECT_TRUE(in.is_open()) << name;
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int lineEnds(const std::string& bytes) {
  int n = 0;
  for (size_t i = bytes.find("\r\n"); i != std::string::npos; i = bytes.find("\r\n", i + 2)) ++n;
  return n;
}

// A key is pressed once the printer has received a given number of lines.
class KeyWhilePrinting : public console::HeadlessBackend {
 public:
  explicit KeyWhilePrinting(int afterLines) : afterLines_(afterLines) {}
  bool keyWaiting() override { return !keys.empty() && lineEnds(printed) >= afterLines_; }

 private:
  int afterLines_;
};

// A printer that reports a fault on the first byte it gets.
class FaultyPrinter : public console::HeadlessBackend {
 public:
  void printBytes(std::string_view) override { throw console::SystemError("Device Fault"); }
};

const std::string kDoc30 =
    sectionedDoc({4, 4, 4, 4, 4, 4, 3, 1}, {"Preface", ""}, "not printed\r\n");
const std::string kDoc51 = sectionedDoc({7, 7, 7, 7, 7, 7, 7, 2});

TEST(Printing, PrintsTitledNumberedPages) {
  struct Case {
    const char* name;
    const std::string& doc;
    const char* golden;
  };
  for (const Case& c :
       {Case{"30 lines: one page", kDoc30, "print30.prn"},
        Case{"51 lines: a full page and one with no lines", kDoc51, "print51.prn"}}) {
    SCOPED_TRACE(c.name);
    menutest::Scratch dir;
    menutest::MenuRun r(dir.doc(c.doc));
    r.text("3 ");  // a key typed later would stop the printing
    EXPECT_FALSE(r.run());
    EXPECT_EQ(rowText(r.screens.back(), 10, 7, 18), "1. Play QAV!");
    EXPECT_EQ(r.h.backend->printed, golden(c.golden));
    EXPECT_EQ(r.h.backend->printJobs, 1);
    EXPECT_EQ(r.beeps(), 0);
  }
}

TEST(Printing, ThePromptAndEscBackToTheMenu) {
  menutest::Scratch dir;
  menutest::MenuRun r(dir.doc(kDoc30));
  r.text("3").key(console::ch('\x1b')).text("5");
  EXPECT_TRUE(r.run());
  ASSERT_EQ(r.screens.size(), 3u);
  const auto& prompt = r.screens[1];
  EXPECT_EQ(rowText(prompt, 10, 5, 36), "Turn on your printer.  Align the");
  EXPECT_EQ(rowText(prompt, 11, 5, 33), "paper at the top of the page.");
  EXPECT_EQ(rowText(prompt, 13, 5, 36), "Press ESC to return to the Menu.");
  EXPECT_EQ(rowText(prompt, 14, 5, 33), "Press any other key to print.");
  EXPECT_EQ(menutest::cellAt(prompt, 10, 5).attr, console::makeAttr(0, 1));
  EXPECT_EQ(menutest::cellAt(prompt, 1, 1).attr, console::makeAttr(0, 1));
  EXPECT_EQ(rowText(r.screens[2], 10, 7, 18), "1. Play QAV!");
  EXPECT_TRUE(r.h.backend->printed.empty());
  EXPECT_EQ(r.h.backend->printJobs, 0);
}

TEST(Printing, AKeyStopsAfterTheCurrentLineAndIsUsedUp) {
  menutest::Scratch dir;
  MenuState state;
  state.docPath = dir.doc(kDoc51);
  auto owned = std::make_unique<KeyWhilePrinting>(10);
  KeyWhilePrinting& b = *owned;
  console::Console con(std::move(owned));
  std::vector<console::ScreenModel> screens;
  b.onWait = [&](const console::ScreenModel& m) { screens.push_back(m); };
  console::pushText(b, "3xk5");
  runMenu(con, state);
  EXPECT_EQ(b.printed, golden("print51-stopped.prn"));
  EXPECT_EQ(b.printJobs, 1);
  EXPECT_TRUE(b.sounds.empty());  // the k never reached the menu
  ASSERT_EQ(screens.size(), 4u);  // menu, prompt, while printing, menu
  EXPECT_EQ(rowText(screens[2], 10, 5, 35), "Press any key to stop printing.");
}

TEST(Printing, APrinterFaultStopsTheProgram) {
  menutest::Scratch dir;
  MenuState state;
  state.docPath = dir.doc(kDoc30);
  auto owned = std::make_unique<FaultyPrinter>();
  console::pushText(*owned, "3x5");
  console::Console con(std::move(owned));
  try {
    runMenu(con, state);
    FAIL() << "the fault was not reported";
  } catch (const console::SystemError& e) {
    EXPECT_STREQ(e.what(), "Device Fault");
  }
}

}  // namespace
}  // namespace menu
