// Printing the documentation: the prompt, the byte stream the printer gets
// (compared with golden files in golden/), the screen that says it went to
// the printer, a key that stops the printing, and a printer that fails,
// after which the menu goes on.
#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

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

// The headless console where the keys of the script are typed only when the
// program waits for one, except that a key is pressed while printing once
// the printer has received a given number of lines (never by default).
class PrintingBackend : public console::HeadlessBackend {
 public:
  explicit PrintingBackend(int keyAfterLines = INT_MAX) : keyAfterLines_(keyAfterLines) {}
  bool keyWaiting() override { return !keys.empty() && lineEnds(printed) >= keyAfterLines_; }

 private:
  int keyAfterLines_;
};

// The menu on a PrintingBackend, keeping the screen at each key wait.
struct PrintRun {
  explicit PrintRun(const std::string& doc, int keyAfterLines = INT_MAX) {
    state.docPath = dir.doc(doc);
    auto owned = std::make_unique<PrintingBackend>(keyAfterLines);
    b = owned.get();
    con = std::make_unique<console::Console>(std::move(owned));
    b->onWait = [this](const console::ScreenModel& m) { screens.push_back(m); };
  }
  // Runs until the menu leaves by choice 5 (true) or the keys run out (false).
  bool run(std::string_view keys) {
    console::pushText(*b, keys);
    try {
      runMenu(*con, state);
      return true;
    } catch (const console::ScriptEnded&) {
      return false;
    }
  }
  menutest::Scratch dir;
  MenuState state;
  PrintingBackend* b;
  std::unique_ptr<console::Console> con;
  std::vector<console::ScreenModel> screens;
};

const std::string kDoc30 =
    sectionedDoc({4, 4, 4, 4, 4, 4, 3, 1}, {"Preface", ""}, "not printed\r\n");
const std::string kDoc51 = sectionedDoc({7, 7, 7, 7, 7, 7, 7, 2});

TEST(Printing, PrintsTitledNumberedPagesAndSaysTheyWentToThePrinter) {
  struct Case {
    const char* name;
    const std::string& doc;
    const char* golden;
  };
  for (const Case& c :
       {Case{"30 lines: one page", kDoc30, "print30.prn"},
        Case{"51 lines: a full page and one with no lines", kDoc51, "print51.prn"}}) {
    SCOPED_TRACE(c.name);
    PrintRun r(c.doc);
    EXPECT_TRUE(r.run("3 x5"));
    EXPECT_EQ(r.b->printed, golden(c.golden));
    EXPECT_EQ(r.b->printJobs, 1);
    EXPECT_EQ(r.b->printStops, 0);
    EXPECT_TRUE(r.b->sounds.empty());
    ASSERT_EQ(r.screens.size(), 4u);  // menu, prompt, printed, menu
    const auto& done = r.screens[2];
    EXPECT_EQ(rowText(done, 10, 5, 37), "The document went to the printer.");
    EXPECT_EQ(rowText(done, 12, 5, 27), "Press any key to go on.");
    EXPECT_EQ(menutest::cellAt(done, 10, 5).attr, console::makeAttr(0, 1));
    EXPECT_EQ(r.screens[1].legend, (console::Legend{{"Esc", "main menu"}, {"any key", "print"}}));
    EXPECT_EQ(done.legend, (console::Legend{{"any key", "continue"}}));
    EXPECT_EQ(rowText(r.screens[3], 10, 7, 18), "1. Play QAV!");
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
  // A key seen after a document line ends the job after that line; a key
  // that comes while the printer holds the program up (here in the page's
  // header) is taken by the printer and the job ends after the line in hand.
  // Either way no footer or form feed follows and the menu goes on at once.
  struct Case {
    const char* what;
    int keyAfterLines;
    bool holdsUp;
    std::string printed;
    size_t screens;  // menu, prompt, [printing, when the menu takes the key,] menu
  };
  const Case cases[] = {
      {"seen after a line", 10, false, golden("print51-stopped.prn"), 4},
      {"taken by a printer that holds up", 3, true, "\r\n\r\n\r\n", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PrintRun r(kDoc51, c.keyAfterLines);
    r.b->printerHoldsUp = c.holdsUp;
    EXPECT_TRUE(r.run("3xk5"));
    EXPECT_EQ(r.b->printed, c.printed);
    EXPECT_EQ(r.b->printStops, 1);
    EXPECT_EQ(r.b->printJobs, 0);
    EXPECT_TRUE(r.b->sounds.empty());  // the k never reached the menu
    ASSERT_EQ(r.screens.size(), c.screens);
    if (c.screens == 4) {
      EXPECT_EQ(rowText(r.screens[2], 10, 5, 35), "Press any key to stop printing.");
    }
    EXPECT_EQ(rowText(r.screens.back(), 10, 7, 18), "1. Play QAV!");
  }
}

TEST(Printing, APrinterErrorIsShownWithItsReasonAndTheMenuGoesOn) {
  struct Case {
    const char* what;
    console::HeadlessBackend::PrinterFault fault;
    std::vector<std::string> reason;  // the rows from row 12 on
  };
  const std::string many = [] {
    std::string s;
    for (int i = 0; i < 80; ++i) s += "word ";
    return s;
  }();
  const std::string eightRows = "word word word word word word word";  // 34 columns
  const Case cases[] = {
      {"a client that cannot be started",
       {"Device Timeout",
        "The print client lp could not be started: it is in none of the absolute folders of PATH "
        "(relative ones are not searched).",
        true},
       {"The print client lp could not be", "started: it is in none of the",
        "absolute folders of PATH (relative", "ones are not searched)."}},
      {"a client that fails with its reason",
       {"Device Fault", "lp: Error - No default destination.", false},
       {"lp: Error - No default destination."}},
      {"controls and accents in the reason",
       {"Device Fault",
        "d\xc3\xa9"
        "faut\x1b[2J\xc2\x9b"
        "1m \xff!",
        false},
       {"d\x82"
        "faut?[2J?1m ?!"}},
      {"a word longer than a row",
       {"Device Fault", std::string(50, 'x'), false},
       {std::string(36, 'x'), std::string(14, 'x')}},
      {"a reason longer than eight rows",
       {"Device Fault", many, false},
       {eightRows, eightRows, eightRows, eightRows, eightRows, eightRows, eightRows,
        "word word word word word word wor..."}},
      {"no reason", {"Device Fault", "", false}, {"The printer gave no reason."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PrintRun r(kDoc30);
    r.b->printerFault = c.fault;
    EXPECT_TRUE(r.run("3 x5"));
    EXPECT_TRUE(r.b->sounds.empty());  // the x only went on to the menu
    ASSERT_EQ(r.screens.size(), 4u);   // menu, prompt, error, menu
    const auto& error = r.screens[2];
    EXPECT_EQ(rowText(error, 10, 1, 40), "    Printing failed: " + c.fault.message +
                                             std::string(19 - c.fault.message.size(), ' '));
    int row = 12;
    for (const std::string& text : c.reason) {
      EXPECT_EQ(rowText(error, row, 1, 40), "    " + text + std::string(36 - text.size(), ' '))
          << "row " << row;
      ++row;
    }
    EXPECT_EQ(rowText(error, row, 1, 40), std::string(40, ' '));
    EXPECT_EQ(rowText(error, row + 1, 5, 27), "Press any key to go on.");
    EXPECT_EQ(menutest::cellAt(error, 12, 5).attr, console::makeAttr(0, 1));
    EXPECT_EQ(rowText(r.screens[3], 10, 7, 18), "1. Play QAV!");
  }
}

}  // namespace
}  // namespace menu
