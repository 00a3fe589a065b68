// The printed form of the documentation: each page has three empty lines, the
// title in column 38 and two more empty lines at its head, up to 51
// documentation lines set in at column 20, and the page number on its 61st
// line, followed by a form feed. Around it the printing screens: the prompt,
// the line that says the document went to the printer, and a printer error
// with the printer's own reason, after which the menu goes on.
#include "menu/printing.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "console/types.h"
#include "menu/loading.h"
#include "menu/screen.h"
#include "shared/key_legend.h"
#include "shared/screen_text.h"

namespace menu {

namespace {

constexpr int kLinesPerPage = 55;  // counted lines before a page is full
constexpr int kFooterAt = 59;      // counted lines before the page number
const std::string kLineEnd = "\r\n";
const std::string kTitleIndent(37, ' ');
const std::string kTextIndent(19, ' ');

// The text of the printing screens: from column 5 to the screen's edge.
constexpr int kTextColumn = 5;
constexpr size_t kTextWidth = console::kCols - kTextColumn + 1;
// The printer's reason for an error takes at most these rows.
constexpr size_t kReasonRows = 8;

// Writes the printed pages to the printer, keeping the count of the page.
// Once the printer says a key stopped the job, nothing more is given.
class PageWriter {
 public:
  explicit PageWriter(console::Console& con) : con_(con) {}

  void header() {
    count_ = 0;
    blankLines(3);
    put(kTitleIndent + "QAV!" + kLineEnd);  // not counted
    blankLines(2);
  }

  void footer() {
    blankLines(kFooterAt - count_);
    ++pageNumber_;
    char number[16];
    std::snprintf(number, sizeof number, "%2d", pageNumber_);
    put(kTitleIndent + "-" + number + " -" + kLineEnd + "\f" + kLineEnd);
  }

  void text(const std::string& line) {
    put(kTextIndent + line + kLineEnd);
    ++count_;
  }

  bool pageFull() const { return count_ > kLinesPerPage; }
  bool stopped() const { return stopped_; }

 private:
  void put(const std::string& bytes) {
    if (!stopped_ && !con_.printBytes(bytes)) stopped_ = true;
  }

  void blankLines(int n) {
    for (int i = 0; i < n; ++i) put(kLineEnd);
    count_ += n > 0 ? n : 0;
  }

  console::Console& con_;
  int count_ = 0;
  int pageNumber_ = 0;
  bool stopped_ = false;
};

// The prompt; false when the user goes back with Esc.
bool confirmPrinting(console::Console& con) {
  con.color(kDarkColour, kBackColour);
  con.cls();
  printAt(con, 10, 5, "Turn on your printer.  Align the");
  printAt(con, 11, 5, "paper at the top of the page.");
  printAt(con, 13, 5, "Press ESC to return to the Menu.");
  printAt(con, 14, 5, "Press any other key to print.");
  const console::Key esc = console::ch(console::kEsc), enter = console::ch(console::kEnter);
  con.setLegend({{"Esc", "main menu", esc}, {"any key", "print", enter}});
  con.setClicks({console::lineRegion(13, 5, 32, esc), console::lineRegion(14, 5, 29, enter)});
  con.flushKeys();
  const console::Key key = con.waitKey();
  return key.extended || key.code != console::kEsc;
}

// Prints the documentation from its first line to the line before the end
// line; false when a key stopped it after a line (no footer, no form feed).
bool printPages(console::Console& con, const Documentation& doc) {
  const int endLine = doc.secStart[kSections + 1];
  PageWriter printer(con);
  printer.header();
  for (int index = 1;; ++index) {
    if (printer.pageFull()) {
      printer.footer();
      printer.header();
    }
    if (index == endLine) {
      printer.footer();
      return !printer.stopped();
    }
    printer.text(doc.line(index));
    if (printer.stopped()) return false;  // the printer took the key
    if (con.keyWaiting()) {
      con.waitKey();  // the key only stops the printing
      return false;
    }
  }
}

// A short screen after the printing: its lines, then a key for the menu.
void showUntilKey(console::Console& con, const std::vector<std::string>& lines) {
  con.color(kDarkColour, kBackColour);
  con.cls();
  int row = 10;
  for (const std::string& line : lines) printAt(con, row++, kTextColumn, line);
  printAt(con, row + 1, kTextColumn, "Press any key to go on.");
  con.setLegend(qav::anyKeyLegend());
  con.setClicks({console::anywhere(console::ch(console::kEnter))});
  con.flushKeys();
  con.waitKey();
}

// A printer error: its name, then the printer's reason.
void showFailure(console::Console& con, const console::SystemError& error) {
  std::vector<std::string> lines{std::string("Printing failed: ") + error.what(), ""};
  const std::string reason = error.hint().empty() ? "The printer gave no reason." : error.hint();
  for (std::string& row : qav::fitRows(qav::screenText(reason), kTextWidth, kReasonRows))
    lines.push_back(std::move(row));
  showUntilKey(con, lines);
}

}  // namespace

void printDocumentation(console::Console& con, MenuState& state) {
  ensureLoaded(con, state);
  if (!confirmPrinting(con)) return;
  con.cls();
  printAt(con, 10, 5, "Press any key to stop printing.");
  con.setLegend({{"any key", "stop"}});
  con.present();
  con.flushKeys();
  // A printer error ends this printing only: the menu goes on.
  try {
    if (!printPages(con, state.doc)) {
      con.stopPrinter();  // back to the menu at once
      return;
    }
    if (con.closePrinter()) showUntilKey(con, {"The document went to the printer."});
  } catch (const console::SystemError& error) {
    showFailure(con, error);
  }
}

}  // namespace menu
