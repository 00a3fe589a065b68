// Fuzz target for the documentation file: the loader from memory and from the
// file must agree and give sections in order; paging over every section, both
// ways and in both modes, stays on stored lines and ends; the menu's viewer
// and printing run over the same file to their ends.
#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>

#include "console/headless/headless.h"
#include "menu/document.h"
#include "menu/menu.h"
#include "menu/pager.h"
#include "menu/printing.h"
#include "menu/viewer.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/scratch.h"

namespace {

using console::Key;
namespace sc = console::sc;

bool sameDoc(const menu::Documentation& a, const menu::Documentation& b) {
  return a.lines == b.lines && a.secStart == b.secStart &&
         a.faults.missingSection == b.faults.missingSection &&
         a.faults.noEndLine == b.faults.noEndLine && a.faults.tooLong == b.faults.tooLong &&
         a.faults.wideLines == b.faults.wideLines && a.faults.longLines == b.faults.longLines &&
         a.faults.tooBig == b.faults.tooBig;
}

void checkForm(const menu::Documentation& doc) {
  const int end = doc.secStart[menu::kSections + 1];
  FUZZ_CHECK(doc.lineCount() <= menu::kMaxDocLines, "more lines stored than the table holds");
  FUZZ_CHECK(end == doc.lineCount() + 1, "the end line's number is not after the stored lines");
  for (int k = 1; k <= menu::kSections; ++k) {
    FUZZ_CHECK(doc.secStart[k] >= 1 && doc.secStart[k] <= doc.secStart[k + 1],
               "sections out of order");
    if (doc.hasSection(k))
      FUZZ_CHECK(doc.line(doc.secStart[k]).compare(0, 5, menu::kMarkers[k - 1]) == 0,
                 "a section does not start at its heading");
  }
  const bool complete = doc.faults.missingSection == 0;
  for (int k = 1; k <= menu::kSections; ++k)
    if (doc.faults.missingSection == 0 || k < doc.faults.missingSection)
      FUZZ_CHECK(doc.hasSection(k), "a section found is empty");
  FUZZ_CHECK(complete || !doc.faults.noEndLine,
             "a missing end line reported with a missing heading");
}

// The page shown stays on stored lines of its section.
void checkPage(const menu::Documentation& doc, const menu::Pager& p) {
  FUZZ_CHECK(p.section() >= 1 && p.section() <= menu::kSections, "paged outside the sections");
  if (!doc.hasSection(p.section())) return;
  FUZZ_CHECK(p.first() >= doc.secStart[p.section()], "a page starts before its section");
  FUZZ_CHECK(p.top() >= p.first() && p.top() <= p.next(), "the page's lines are out of order");
  FUZZ_CHECK(p.next() - p.top() <= menu::kPageLength, "a page holds more than its rows");
  FUZZ_CHECK(p.next() <= p.last() + 1 || p.top() == p.next(), "a page runs past its section");
  FUZZ_CHECK(p.last() < doc.secStart[p.section() + 1], "a section runs into the next");
}

// Pages down to the end and back up to the start; each way must end.
void walk(const menu::Documentation& doc, bool all, int section) {
  menu::Pager p(doc, all, section);
  checkPage(doc, p);
  const int limit = doc.lineCount() + 2 * menu::kSections + 2;
  int moves = 0;
  while (p.pageDown()) {
    checkPage(doc, p);
    FUZZ_CHECK(++moves <= limit, "PgDn never stops");
  }
  moves = 0;
  while (p.pageUp()) {
    checkPage(doc, p);
    FUZZ_CHECK(++moves <= limit, "PgUp never stops");
  }
  FUZZ_CHECK(p.section() == (all ? 1 : section), "PgUp did not get back to the start");
}

// The viewer from the menu: loaded from the file (with the notice of a file
// out of form), every mode paged both ways, then back to the main menu.
void runViewer(const std::string& path, bool faulty) {
  console::HeadlessConsole hc;
  auto& keys = hc.backend->keys;
  const Key pgDn = console::ext(sc::kPgDn), pgUp = console::ext(sc::kPgUp);
  if (faulty) keys.push_back(console::ch(' '));
  for (char choice : std::string_view("ABCDEFGHI")) {
    keys.push_back(console::ch(choice));
    for (int i = 0; i < (choice == 'A' ? 30 : 3); ++i) keys.push_back(pgDn);
    for (int i = 0; i < (choice == 'A' ? 30 : 3); ++i) keys.push_back(pgUp);
    keys.push_back(console::ch(27));
  }
  keys.push_back(console::ch('J'));
  menu::MenuState state;
  state.docPath = path;
  menu::viewDocumentation(hc.con, state);
  FUZZ_CHECK(keys.empty(), "the viewer left before its J");
}

// The printing of the loaded text, to its last page.
void runPrinting(const menu::Documentation& doc) {
  console::HeadlessConsole hc;
  hc.backend->keys.push_back(console::ch(' '));
  // The key for the screen after the printing is typed only then: a key
  // typed earlier would stop the printing.
  hc.backend->onWait = [&hc](const console::ScreenModel&) {
    if (hc.backend->keys.empty()) hc.backend->keys.push_back(console::ch(' '));
  };
  menu::MenuState state;
  state.loaded = true;
  state.doc = doc;
  menu::printDocumentation(hc.con, state);
  FUZZ_CHECK(hc.backend->printJobs == 1, "the print job was not closed");
  FUZZ_CHECK(!hc.backend->printed.empty() && hc.backend->printed.back() == '\n',
             "the printing did not end with its last page");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const Scratch scratch;
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  const menu::Documentation doc = menu::parseDocumentation(text);
  checkForm(doc);
  {
    std::ofstream out(scratch.file("QAV!.DOC"), std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
  }
  FUZZ_CHECK(sameDoc(doc, menu::readDocumentationFile(scratch.file("QAV!.DOC"))),
             "the file and the same bytes in memory load differently");

  walk(doc, true, 1);
  for (int k = 1; k <= menu::kSections; ++k) walk(doc, false, k);
  runViewer(scratch.file("QAV!.DOC"), doc.faults.any());
  runPrinting(doc);
  return 0;
}
