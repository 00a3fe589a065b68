// The two help screens and the positioning steps they are written with.
#include "game/scoring/help.h"

#include <string>

#include "game/dialog/keys.h"
#include "game/dialog/messages.h"

namespace qav {

// Writes two pages of text over the table; each opens the text page, prints line by line, waits
// for a key and closes the page again. The position is shared in g.pen: lineAt applies ROW and COL
// to the console, and lineDown changes ROW alone, so a screen sets COL before it steps down.
void lineAt(Game& g) {
  g.con.locate(g.pen.ROW, g.pen.COL);
  g.con.color(g.opt.PRINTCLR, g.opt.TABLECLR);
}

void lineDown(Game& g, int rows) {
  g.pen.ROW += rows;
  lineAt(g);
}

void useOfKeysScreen(Game& g) {
  // In the PC character set codes 27 and 26 show as left and right arrows, 24 and 25 as up and
  // down.
  const std::string leftRight = {char(27), ' ', char(26)};
  const std::string upDown = {char(24), ' ', char(25)};
  const std::string keyLines[] = {
      "+ Ins Take card from pile or stock.",
      "- Del Discard the flashing card.",
      leftRight + "   Move arrow or flashing card.",
      upDown + "   Move control up or down from",
      "        stock/pile to hand to arrows.",
      "Enter Insert picked or flashing card",
      "        where arrow points.",
      "Esc   Return to regular play if you",
      "        Gin or Knock by mistake.",
  };
  const char* functionLines[] = {
      "F1 Use of Keys     F2 Help - Rules",  "F3 Box Scores      F4 Game Score",
      "F5 Look at Pile    F6 Look at Stock", "F7 New Hand        F8 Exit Gin",
      "F9 View my hand   F10 Gin or Knock",
  };
  openPage(g, kTextPage);
  g.pen.ROW = 1;
  g.pen.COL = 15;
  lineAt(g);
  g.con.printLine("Use of Keys");
  g.pen.COL = 1;
  lineDown(g, 2);
  g.con.printLine("Keys to Play:");
  g.pen.COL = 3;
  lineDown(g, 2);
  bool first = true;
  for (const std::string& line : keyLines) {
    // The step before the loop already stands on the first line's row, so stepping down starts
    // with the second; the nine lines fill rows 5 to 13.
    if (!first) lineDown(g, 1);
    first = false;
    g.con.printLine(line);
  }
  g.pen.COL = 1;
  // From row 13 to row 16, which leaves two blank rows; the five function lines then end on row
  // 22.
  lineDown(g, 3);
  g.con.printLine("Function Keys:");
  g.pen.COL = 3;
  lineDown(g, 2);
  first = true;
  for (const char* line : functionLines) {
    if (!first) lineDown(g, 1);
    first = false;
    g.con.printLine(line);
  }
  waitForAnyKey(g);
  closePage(g);
}

void helpRulesScreen(Game& g) {
  // Each line is a full row; written at column 15 it moves to column 1 of the
  // row below, which the steps before it allow for.
  struct Line {
    // Rows to step from the previous line; 2 leaves a blank row between rules.
    int down;
    const char* text;
  };
  static constexpr Line kLines[] = {
      {1, "The hand ends with no score when only   "},
      {1, "2 cards are left in the stock.          "},
      {2, "Winner deals after the first hand.      "},
      {2, "Oklahoma: The knock value is set by the "},
      {1, "  first card turned over in the pile. An"},
      {1, "  ace allows only Gin.  A spade doubles "},
      {1, "  the point value of the hand.          "},
      {2, "Hollywood: Three games are played at    "},
      {1, "  the same time.                        "},
      {2, "To change play of the cards in your hand"},
      {1, "  during Gin/Knock - mark cards with:   "},
      {1, "   1,2 or 3 for playable groups         "},
      {1, "   P if playable on the other hand - but"},
      {1, "     only if the computer hand Knocked. "},
      {1, "   Leave blank if the card is unplayable"},
      {1, "   If you Gin/Knock in error, you may   "},
      {1, "   press Esc to return to regular play. "},
  };
  openPage(g, kTextPage);
  g.pen.ROW = 1;
  // COL stays 15 for the rules too, so each shows one row below ROW: the first steps to 2 and
  // appears on row 3, the last to 22 and appears on row 23.
  g.pen.COL = 15;
  lineAt(g);
  g.con.printLine("Help - Rules");
  for (const Line& line : kLines) {
    lineDown(g, line.down);
    g.con.print(line.text);
  }
  waitForAnyKey(g);
  closePage(g);
}

}  // namespace qav
