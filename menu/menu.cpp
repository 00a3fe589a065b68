// The main menu and its five choices.
#include "menu/menu.h"

#include <array>
#include <string_view>

#include "menu/keyreader.h"
#include "menu/printing.h"
#include "menu/screen.h"
#include "menu/viewer.h"

namespace menu {

namespace {

using console::ch;

// The five choices, as the main menu's key legend names them.
constexpr std::array<LabelledKey, 5> kChoices = {{
    {ch('1'), "play"},
    {ch('2'), "options"},
    {ch('3'), "print docs"},
    {ch('4'), "read docs"},
    {ch('5'), "quit"},
}};

constexpr std::array<std::string_view, 5> kChoiceLines = {
    "1. Play QAV!", "2. Set Gin Program Options", "3. Print Documentation", "4. View Documentation",
    "5. Exit to DOS"};
constexpr int kFirstChoiceRow = 10, kChoiceCol = 7;

void drawMainMenu(console::Console& con) {
  drawBox(con, 4, 4, 34, 13);
  printAt(con, 6, 17, "QAV!");
  printAt(con, 8, 10, "Menu");
  for (size_t i = 0; i < kChoiceLines.size(); ++i)
    printAt(con, kFirstChoiceRow + static_cast<int>(i), kChoiceCol, kChoiceLines[i]);
  printAt(con, 18, 10, "Enter Selection No.");
}

// A click on a choice's line is its digit.
console::ClickMap choiceClicks() {
  return menuLineClicks(kFirstChoiceRow, kChoiceCol, kChoiceLines, kChoices);
}

}  // namespace

void runMenu(console::Console& con, MenuState& state) {
  con.showCursor(false);
  state.loaded = false;
  con.color(kTextColour, kBackColour);
  con.setBorder(kBackColour);
  con.cls();
  for (;;) {
    drawMainMenu(con);
    switch (readKey(con, kChoices, choiceClicks()).code) {
      case '1':
        con.startProgram("qav");
      case '2':
        con.startProgram("qavopt");
      case '3':
        // The printing screens say their keys themselves; the menu's are gone.
        con.setLegend({});
        printDocumentation(con, state);
        break;
      case '4':
        viewDocumentation(con, state);
        break;
      default:  // '5'
        return;
    }
  }
}

void runMenu(console::Console& con) {
  MenuState state;
  runMenu(con, state);
}

}  // namespace menu
