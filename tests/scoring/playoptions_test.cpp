// The Play Options dialog: its page, the marker, the two switches, the name
// and the keys it refuses.
#include "game/scoring/playoptions.h"

#include <gtest/gtest.h>

#include "tests/table/fixture.h"

namespace qav::testing {
namespace {

// Each test queues its keys first and then calls newGameDialog, which works through them and
// returns at Enter or Esc. A test must therefore end its queue with one of the two. What the
// screen showed in between is caught through keys.onWait, and what it shows at the end is read
// after the call.
class DialogTest : public TableTest {
 protected:
  void SetUp() override {
    g.opt.HOLLYWOOD = 0;
    g.opt.OKLAHOMA = -1;
    serveFunctionKeys(g.keys);
    // The dialog has to refuse function keys itself. If it passed code 59 on to the table's
    // handler, this entry would fail the test.
    g.fkeys.screens[59] = [](Game&) { FAIL() << "a function key was served in the dialog"; };
  }
  // Gives 0 when no marker stands in column 39, its row when there is one, and -1 for two or more,
  // so a marker left behind at its old row fails every comparison.
  int markerRow() const {
    int found = 0;
    for (int r = 1; r <= 25; ++r)
      if (cell(r, 39).ch == 27) found = found ? -1 : r;
    return found;
  }
};

TEST_F(DialogTest, PageAndEnterAtOnceKeepsEverything) {
  g.pen.MSGSHOWN = true;  // left over from a previous match: must not wipe the dialog
  g.keys.turnBlink = true;
  std::string page0;
  keys.onWait = [&](const console::ScreenModel&) { page0 = console::dumpPage(g.con.model(), 0); };
  type("\r");
  newGameDialog(g);
  const std::string arrows = glyph(24) + " " + glyph(25) + " " + glyph(26) + " " + glyph(27);
  EXPECT_EQ(text(1, 14, 25), "Play Options");
  EXPECT_EQ(text(3, 4, 37), "Do you want to play Hollywood?" + std::string(1, ' ') + "No ");
  EXPECT_EQ(text(5, 4, 37), "Do you want to play Oklahoma?" + std::string(2, ' ') + "Yes");
  EXPECT_EQ(text(9, 4, 27), "Key in your name:" + std::string(4, ' ') + "Ann");
  EXPECT_EQ(text(10, 4, 18), "  max of 7 char");
  EXPECT_EQ(text(20, 2, 6), "Note:");
  EXPECT_EQ(text(21, 4, 35), "Use keys " + arrows + " to set options.");
  EXPECT_EQ(text(24, 4, 35), " After selections, press ENTER. ");
  EXPECT_EQ(fg(24, 4), g.opt.TABLECLR);
  // Only the low three bits make a background colour, so a PRINTCLR of 14 would be expected as 6.
  EXPECT_EQ(bg(24, 4), g.opt.PRINTCLR & 7);
  EXPECT_EQ(markerRow(), 3);
  EXPECT_EQ(fg(3, 39), g.opt.ARROWCLR);
  EXPECT_EQ(text(9, 1, 10), "   Key in ") << "no turn arrow drawn over the dialog";
  EXPECT_EQ(g.opt.HOLLYWOOD, 0);
  EXPECT_EQ(g.opt.OKLAHOMA, -1);
  EXPECT_EQ(g.opt.PLAYERNAME, "Ann");
  EXPECT_EQ(g.keys.FKEYLO, 0) << "function keys stay unserved until the next hand";
  EXPECT_EQ(g.con.visualPage(), 0);
}

TEST_F(DialogTest, MarkerMovesRoundTheThreeOptions) {
  struct Case {
    std::vector<console::Key> moves;
    int row;
  };
  // The stops are rows 3, 5 and 9. The third move down wraps from 9 to 3, and the first move up
  // wraps from 3 to 9.
  const Case cases[] = {
      {{}, 3},
      {{ext(80)}, 5},
      {{ext(80), ext(80)}, 9},
      {{ext(80), ext(80), ext(80)}, 3},
      {{ext(72)}, 9},
      {{ext(72), ext(72)}, 5},
  };
  for (const Case& c : cases) {
    keys.keys.assign(c.moves.begin(), c.moves.end());
    type("\x1b");
    newGameDialog(g);
    EXPECT_EQ(markerRow(), c.row) << c.moves.size() << " moves";
  }
}

TEST_F(DialogTest, SwitchesToggleWithEitherArrow) {
  std::vector<std::string> seen;
  // Runs before each key is taken, so five keys give five looks: the page as opened, then the
  // state after each of the first four keys.
  keys.onWait = [&](const console::ScreenModel&) {
    seen.push_back(text(3, 35, 37) + text(5, 35, 37));
  };
  press(ext(77));  // Hollywood on
  press(ext(80));
  press(ext(75));  // Oklahoma off
  press(ext(77));  // and on again
  type("\r");
  newGameDialog(g);
  EXPECT_EQ(seen, (std::vector<std::string>{"No Yes", "YesYes", "YesYes", "YesNo ", "YesYes"}));
  EXPECT_EQ(g.opt.HOLLYWOOD, -1);
  EXPECT_EQ(g.opt.OKLAHOMA, -1);
}

TEST_F(DialogTest, NameIsEditedAndTheDialogWaitsForAnotherKey) {
  // One step up from row 3 wraps to the name in row 9.
  press(ext(72));  // up to the name
  press(ext(77));  // into the editor
  type("Eve\r");   // the editor's Enter does not end the dialog
  press(ext(59));  // refused: a beep
  type("\r");
  newGameDialog(g);
  EXPECT_EQ(g.opt.PLAYERNAME, "Eve");
  EXPECT_EQ(text(9, 25, 31), "Eve    ");
  EXPECT_FALSE(g.con.model().cursorVisible);
  EXPECT_EQ(markerRow(), 9);
  EXPECT_EQ(beeps(), 1);
}

TEST_F(DialogTest, EveryFunctionKeyBeeps) {
  // Ten plain function keys, two shifted ones and the letter x make 13 beeps; the closing Enter
  // adds none.
  for (int f = 1; f <= 10; ++f) press(ext(console::sc::f(f)));
  press(ext(console::sc::kShiftF1));
  press(ext(console::sc::kCtrlF10));
  type("x\r");
  newGameDialog(g);
  EXPECT_EQ(beeps(), 13);
}

TEST_F(DialogTest, ChoicesHoldForTheNextShowing) {
  press(ext(77));
  type("\r");
  newGameDialog(g);
  std::string shown;
  keys.onWait = [&](const console::ScreenModel&) { shown = text(3, 35, 37); };
  type("\r");
  newGameDialog(g);
  EXPECT_EQ(shown, "Yes");
  EXPECT_EQ(markerRow(), 3) << "option 1 current at every showing";
}

TEST_F(DialogTest, ALongNameFromTheFileShowsAsItsFirstSevenCharacters) {
  // Printed whole, 3007 characters would run over many rows of 40, so the check below looks for a
  // Q in all 25 rows.
  g.opt.PLAYERNAME = "Abcdefg" + std::string(3000, 'Q');
  std::string rows[25];
  keys.onWait = [&](const console::ScreenModel&) {
    for (int r = 1; r <= 25; ++r) rows[r - 1] = text(r, 1, 40);
  };
  type("\r");
  newGameDialog(g);
  EXPECT_EQ(rows[8], "   Key in your name:    Abcdefg         ");
  EXPECT_EQ(rows[9], "     max of 7 char                      ");
  for (int r = 1; r <= 25; ++r)
    EXPECT_EQ(rows[r - 1].find('Q'), std::string::npos) << "row " << r << ": " << rows[r - 1];
}

}  // namespace
}  // namespace qav::testing
