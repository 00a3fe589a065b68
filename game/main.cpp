// qav: the gin rummy game. Starts up, then plays matches until the player
// leaves for the menu program.
#include "console/run.h"
#include "game/flow/loop.h"
#include "game/flow/startup.h"

int main() {
  return console::runProgram([](console::Console& con) {
    qav::Game g(con);
    qav::startUp(g);
    qav::runGame(g);
  });
}
