// qavmenu: the menu program from which the game and the options program start.
#include "console/run.h"
#include "menu/menu.h"

int main() {
  return console::runProgram([](console::Console& con) { menu::runMenu(con); });
}
