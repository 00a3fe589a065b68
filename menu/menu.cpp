// The main menu and its five choices.
#include "menu/menu.h"

#include <array>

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

void drawMainMenu(console::Console& con) {
  drawBox(con, 4, 4, 34, 13);
  printAt(con, 6, 17, "QAV!");
  printAt(con, 8, 10, "Menu");
  printAt(con, 10, 7, "1. Play QAV!");
  printAt(con, 11, 7, "2. Set Gin Program Options");
  printAt(con, 12, 7, "3. Print Documentation");
  printAt(con, 13, 7, "4. View Documentation");
  printAt(con, 14, 7, "5. Exit to DOS");
  printAt(con, 18, 10, "Enter Selection No.");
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
    switch (readKey(con, kChoices).code) {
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
