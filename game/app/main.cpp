// qav: the gin rummy game. Puts the game together (the screens of the
// function keys), starts up, claims the folder's kept match and offers a
// match kept from an earlier run (unless another game claims it), then
// plays matches until the player leaves for the menu program; each match
// played to its end adds its line to the history file.
#include "console/run.h"
#include "game/app/fkeyscreens.h"
#include "game/flow/loop.h"
#include "game/flow/match_history.h"
#include "game/flow/match_keeper.h"
#include "game/flow/startup.h"

int main() {
  return console::runProgram([](console::Console& con) {
    qav::Game g(con);
    qav::installFunctionKeyScreens(g.fkeys);
    qav::startUp(g);
    // Held until the program ends: another game in this folder meanwhile
    // leaves the kept match alone.
    const posix::FolderClaim claim = qav::claimKeptMatch(g.files);
    qav::rememberMatches(g.files);
    qav::runGame(g, qav::offerKeptMatch(g, claim));
  });
}
