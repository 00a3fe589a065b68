// The printed form of the documentation: each page has three empty lines, the
// title in column 38 and two more empty lines at its head, up to 51
// documentation lines set in at column 20, and the page number on its 61st
// line, followed by a form feed.
#include "menu/printing.h"

#include <cstdio>
#include <string>

#include "console/types.h"
#include "menu/loading.h"
#include "menu/screen.h"

namespace menu {

namespace {

constexpr int kLinesPerPage = 55;  // counted lines before a page is full
constexpr int kFooterAt = 59;      // counted lines before the page number
const std::string kLineEnd = "\r\n";
const std::string kTitleIndent(37, ' ');
const std::string kTextIndent(19, ' ');

// Writes the printed pages to the printer, keeping the count of the page.
class PageWriter {
 public:
  explicit PageWriter(console::Console& con) : con_(con) {}

  void header() {
    count_ = 0;
    blankLines(3);
    con_.printBytes(kTitleIndent + "QAV!" + kLineEnd);  // not counted
    blankLines(2);
  }

  void footer() {
    blankLines(kFooterAt - count_);
    ++pageNumber_;
    char number[16];
    std::snprintf(number, sizeof number, "%2d", pageNumber_);
    con_.printBytes(kTitleIndent + "-" + number + " -" + kLineEnd + "\f" + kLineEnd);
  }

  void text(const std::string& line) {
    con_.printBytes(kTextIndent + line + kLineEnd);
    ++count_;
  }

  bool pageFull() const { return count_ > kLinesPerPage; }

 private:
  void blankLines(int n) {
    for (int i = 0; i < n; ++i) con_.printBytes(kLineEnd);
    count_ += n > 0 ? n : 0;
  }

  console::Console& con_;
  int count_ = 0;
  int pageNumber_ = 0;
};

// The prompt; false when the user goes back with Esc.
bool confirmPrinting(console::Console& con) {
  con.color(kDarkColour, kBackColour);
  con.cls();
  printAt(con, 10, 5, "Turn on your printer.  Align the");
  printAt(con, 11, 5, "paper at the top of the page.");
  printAt(con, 13, 5, "Press ESC to return to the Menu.");
  printAt(con, 14, 5, "Press any other key to print.");
  con.flushKeys();
  const console::Key key = con.waitKey();
  return key.extended || key.code != console::kEsc;
}

}  // namespace

void printDocumentation(console::Console& con, MenuState& state) {
  ensureLoaded(con, state);
  if (!confirmPrinting(con)) return;
  con.cls();
  printAt(con, 10, 5, "Press any key to stop printing.");
  con.present();
  con.flushKeys();

  const Documentation& doc = state.doc;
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
      break;
    }
    printer.text(doc.line(index));
    if (con.keyWaiting()) break;
  }
  // With a key waiting the job stops at once instead of ending; a key while
  // the print client finishes stops it too. Either key only stops the printing.
  con.closePrinter();
  if (con.keyWaiting()) con.waitKey();
}

}  // namespace menu
