// Start-up of the game: built-in option values, the options file, the screen.
#include "game/flow/startup.h"

#include "game/dialog/keys.h"

namespace qav {

// Settles the options first and paints the empty table from them: built-in values go in, the
// options file is read over them, and only then does setUpScreen take its colours from g.opt.
Options builtInOptions() {
  Options o;
  o.TABLECLR = 1;
  o.PRINTCLR = 15;
  o.FACECLR = 3;
  o.DECKCLR = 3;
  o.ARROWCLR = 15;
  o.NOTECLR = 0;
  o.GAMEPTS = 100;
  o.GINBONUS = 20;
  o.UNDERBONUS = 10;
  o.BOXBONUS = 25;
  o.GAMEBONUS = 100;
  o.BLITZBONUS = 100;
  o.OKLAHOMA = -1;
  o.HOLLYWOOD = 0;
  o.PLAYERNAME = "Player";
  return o;
}

void setUpScreen(Game& g) {
  g.pen.PAGE = kTablePage;
  g.con.setPages(kTablePage, kTablePage);
  g.con.showCursor(false);
  g.con.color(g.opt.PRINTCLR, g.opt.TABLECLR);
  g.con.setBorder(g.opt.TABLECLR);
  g.con.cls();
  g.pen.MSGROW = 22;
  g.pen.MSGCOL = 1;
  g.pen.MSGSHOWN = false;
}

void startUp(Game& g, const std::string& optionsPath) {
  // setUpScreen hides the cursor too, but only after the options file has been read.
  g.con.showCursor(false);
  stopServingFunctionKeys(g.keys);
  g.opt = builtInOptions();
  readOptions(g.opt, optionsPath);
  setUpScreen(g);
}

}  // namespace qav
