// Viewer menu and pages of the documentation. Lines are cut at the screen's
// edge so that a page never runs over its 22 rows.
#include "menu/viewer.h"

#include <array>
#include <string>
#include <string_view>

#include "console/types.h"
#include "menu/keyreader.h"
#include "menu/loading.h"
#include "menu/pager.h"
#include "menu/screen.h"

namespace menu {

namespace {

constexpr std::array<std::string_view, 10> kMenuLines = {"A. All Documentation",
                                                         "B. Introduction",
                                                         "C. Rules of the Game",
                                                         "D. Scoring",
                                                         "E. Play Options",
                                                         "F. Gin Rummy with the PC",
                                                         "G. Keys to Play",
                                                         "H. Function Keys",
                                                         "I. Customize your Gin Rummy",
                                                         "J. Return to Main Menu"};

// The viewer menu's choices, A to J in either case.
constexpr std::array<LabelledKey, 20> kViewerChoices = [] {
  std::array<LabelledKey, 20> keys{};
  for (int i = 0; i < 10; ++i) {
    const char* action = i == 0 ? "all docs" : i == 9 ? "main menu" : "one section";
    keys[static_cast<size_t>(i)] = {console::ch(static_cast<char>('A' + i)), action};
    keys[static_cast<size_t>(i + 10)] = {console::ch(static_cast<char>('a' + i)), action};
  }
  return keys;
}();

// The pager's keys; PgUp and PgDn are always taken (a beep where there is no
// page to go to) but named only where they turn a page.
std::array<LabelledKey, 3> pagingKeys(const Pager& pager) {
  return {{
      {console::ch(console::kEsc), "viewer menu"},
      {console::ext(console::sc::kPgUp), Pager(pager).pageUp() ? "page back" : nullptr},
      {console::ext(console::sc::kPgDn), Pager(pager).pageDown() ? "next page" : nullptr},
  }};
}

constexpr int kFirstSectionRow = 8, kSectionCol = 7;

// A click on a section's line is its letter (the capitals come first).
console::ClickMap sectionClicks() {
  return menuLineClicks(kFirstSectionRow, kSectionCol, kMenuLines, kViewerChoices);
}

// The key bar's names are buttons, and the wheel turns the pages it can.
constexpr int kKeyBarRow = 25, kPgUpCol = 21, kPgDnCol = 28, kEscCol = 35;

console::ClickMap pageClicks(const Pager& pager) {
  using console::Button;
  const console::Key up = console::ext(console::sc::kPgUp);
  const console::Key down = console::ext(console::sc::kPgDn);
  console::ClickMap clicks = {
      console::lineRegion(kKeyBarRow, kPgUpCol, 4, up),
      console::lineRegion(kKeyBarRow, kPgDnCol, 4, down),
      console::lineRegion(kKeyBarRow, kEscCol, 3, console::ch(console::kEsc)),
  };
  if (Pager(pager).pageUp()) clicks.push_back(console::anywhere(up, Button::kWheelUp));
  if (Pager(pager).pageDown()) clicks.push_back(console::anywhere(down, Button::kWheelDown));
  return clicks;
}

void drawViewerMenu(console::Console& con) {
  drawBox(con, 4, 4, 34, 16);
  printAt(con, 6, 13, "View Documentation");
  for (size_t i = 0; i < kMenuLines.size(); ++i)
    printAt(con, kFirstSectionRow + static_cast<int>(i), kSectionCol, kMenuLines[i]);
  printAt(con, 21, 10, "Enter Selection No.");
}

void drawPage(console::Console& con, const Documentation& doc, const Pager& pager) {
  con.color(kTextColour, kBackColour);
  con.cls();
  con.color(kBackColour, kDarkColour);
  printAt(con, 25, 2, " Available Keys:   PgUp   PgDn   ESC ");
  con.color(kTextColour, kBackColour);
  if (!doc.hasSection(pager.section())) {
    printAt(con, 1, 1, "This section is missing from QAV!.DOC.");
    return;
  }
  int row = 1;
  for (int n = pager.top(); n < pager.next(); ++n, ++row)
    printAt(con, row, 1, std::string_view(doc.line(n)).substr(0, kDocWidth));
}

// Pages through one section or the whole documentation until Esc.
void page(console::Console& con, const Documentation& doc, bool allSections, int section) {
  Pager pager(doc, allSections, section);
  drawPage(con, doc, pager);
  for (;;) {
    const console::Key key = readKey(con, pagingKeys(pager), pageClicks(pager));
    if (!key.extended) return;  // Esc
    const bool moved = key.code == console::sc::kPgDn ? pager.pageDown() : pager.pageUp();
    if (moved)
      drawPage(con, doc, pager);
    else
      con.beep();
  }
}

}  // namespace

void viewDocumentation(console::Console& con, MenuState& state) {
  ensureLoaded(con, state);
  for (;;) {
    drawViewerMenu(con);
    const console::Key key = readKey(con, kViewerChoices, sectionClicks());
    if (key.code == 'J') return;
    if (key.code == 'A')
      page(con, state.doc, true, 1);
    else
      page(con, state.doc, false, key.code - 'A');
  }
}

}  // namespace menu
