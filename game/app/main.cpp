// qav: the gin rummy game. Puts the game together (the screens of the
// function keys), starts up, then plays matches until the player leaves for
// the menu program.
#include "console/run.h"
#include "game/app/fkeyscreens.h"
#include "game/flow/loop.h"
#include "game/flow/startup.h"

int main() {
  return console::runProgram([](console::Console& con) {
    qav::Game g(con);
    qav::installFunctionKeyScreens(g);
    qav::startUp(g);
    qav::runGame(g);
  });
}
