// The message area: its clearing, the press-any-key wait, the Y/N prompts, the
// short card name and every dealer and turn note.
#include "game/dialog/messages.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/dialog/fixture.h"

namespace qav::testing {
namespace {

using MessagesTest = ConsoleGameTest;

TEST_F(MessagesTest, ClearBlanksThreeRowsButNeverTheLastCell) {
  // Rows 21 and 25 are filled too, so a clear that reaches too far or scrolls the screen shows up
  // in them.
  for (int r = 21; r <= 25; ++r)
    for (int c = 1; c <= 40; ++c) g.con.putCell(r, c, 'x', console::makeAttr(0, 4));
  clearMessages(g);
  EXPECT_EQ(text(21), std::string(40, 'x'));
  EXPECT_EQ(text(22), std::string(40, ' '));
  EXPECT_EQ(text(23), std::string(40, ' '));
  // Column 40 of row 24 keeps its x, which is why other tests here compare that row over 39
  // columns.
  EXPECT_EQ(text(24), std::string(39, ' ') + "x");
  EXPECT_EQ(text(25), std::string(40, 'x')) << "nothing scrolled";
  EXPECT_EQ(fg(22, 1), g.opt.PRINTCLR);
  EXPECT_EQ(bg(24, 39), g.opt.TABLECLR);
  EXPECT_EQ(g.pen.ROW, 25);
}

TEST_F(MessagesTest, AnyKeyTakesAnyKeyWithoutServingIt) {
  serveFunctionKeys(g.keys);
  // Keyed by F1's scan code. The screen is installed and F1 is in the served range, so only the
  // wait itself can keep it from running.
  g.fkeys.screens[59] = [](Game&) { FAIL() << "F1 served at a press-any-key wait"; };
  std::string shown;
  // No attribute is negative, so the comparison below fails if the hook never ran.
  int inverse = -1;
  keys.onWait = [&](const console::ScreenModel& m) {
    shown = g.con.text(0, 24, 5, 33);
    // The model counts from 0: [23][4] is row 24, column 5, the first cell of the prompt.
    inverse = m.pages[0][23][4].attr;
  };
  press(ext(59));
  waitForAnyKey(g);
  EXPECT_EQ(shown, " Press any key to continue...");
  // makeAttr takes the foreground first, so the swapped arguments mean the table colour on the
  // print colour.
  EXPECT_EQ(inverse, console::makeAttr(g.opt.TABLECLR, g.opt.PRINTCLR));
  EXPECT_EQ(g.keys.KEYCODE, 59);
  EXPECT_TRUE(g.keys.EXTKEY);
  EXPECT_EQ(text(24, 1, 39), std::string(39, ' '));
  EXPECT_EQ(beeps(), 0);
}

TEST_F(MessagesTest, AnyKeyDropsKeysTypedBeforeIt) {
  keys.typeAhead = true;
  type("ab");
  // Both keys count as typed ahead and are dropped, which leaves the wait with an empty script;
  // had either been taken, the call would have returned.
  EXPECT_THROW(waitForAnyKey(g), console::ScriptEnded);
}

TEST_F(MessagesTest, YesNoQuestions) {
  serveFunctionKeys(g.keys);
  struct Case {
    std::vector<console::Key> script;
    // Picks the prompt that takes Esc. With false the same key is refused with a beep, as the
    // fourth case shows.
    bool esc;
    char answer;
    int beeps;
  };
  const Case cases[] = {
      {{ch('y')}, false, 'Y', 0},
      {{ch('n')}, false, 'N', 0},
      {{ext(68), ext(72), ch('x'), ch('Y')}, false, 'Y', 3},
      {{ch(27), ch('N')}, false, 'N', 1},
      {{ch(27)}, true, 27, 0},
      {{ch('q'), ch('y')}, true, 'Y', 1},
  };
  for (const Case& c : cases) {
    keys.sounds.clear();
    keys.keys.assign(c.script.begin(), c.script.end());
    beginMessage(g);
    g.con.print("Question?");
    // Both prompts return the upper-case letter whichever case was typed, and Esc comes back as
    // 27.
    const char got = c.esc ? askYesNoOrEsc(g) : askYesNo(g);
    EXPECT_EQ(got, c.answer);
    EXPECT_EQ(beeps(), c.beeps);
  }
}

TEST_F(MessagesTest, LabelStandsAtColumn15OfTheNextRow) {
  beginMessage(g);
  g.con.print("Anything at all, longer than fifteen");
  yesNoLabel(g);
  // The question is 36 characters long, yet the label neither follows on from it nor moves; the 14
  // columns before it stay blank.
  EXPECT_EQ(text(23, 1, 14), std::string(14, ' '));
  EXPECT_EQ(text(23, 15, 26), "Y=Yes   N=No");
  EXPECT_EQ(fg(23, 15), g.opt.NOTECLR);
}

TEST_F(MessagesTest, CardNameHasItsRankAndSymbolInSuitColour) {
  // Another order than the fixture's, so the colour has to follow the symbol and not the suit
  // number: 3 and 4 are red (4), 5 and 6 black (0).
  g.cards.SUITSYM = {0, 5, 3, 6, 4};  // suit 1 club, 2 heart, 3 spade, 4 diamond
  struct Case {
    int card;
    std::string name;
    int colour;
  };
  // Cards run four to a rank, from the kings down to the twos and then the aces. Card 47 is (47 -
  // 1) / 4 = 11 ranks past the king, a 2, with remainder 2, so suit 3, here a spade.
  const Case cases[] = {
      {13, "10" + glyph(5), 0}, {14, "10" + glyph(3), 4}, {1, "K" + glyph(5), 0},
      {52, "A" + glyph(4), 4},  {47, "2" + glyph(6), 0},  {11, "J" + glyph(6), 0},
  };
  for (const Case& c : cases) {
    g.cards.PILE[1] = static_cast<int16_t>(c.card);
    g.cards.PILECNT = 1;
    beginMessage(g);
    g.con.print("[");
    printPileTopName(g);
    g.con.print("]");
    const int n = static_cast<int>(c.name.size());
    EXPECT_EQ(text(22, 1, n + 2), "[" + c.name + "]") << c.card;
    // The name starts in column 2, after the bracket. A ten has three characters, so it fills
    // columns 2 to 4 and the closing bracket stands in column 5.
    for (int i = 2; i <= n + 1; ++i) EXPECT_EQ(fg(22, i), c.colour) << c.card;
    EXPECT_EQ(fg(22, n + 2), g.opt.NOTECLR) << "the note colour comes back";
    clearMessages(g);
  }
}

TEST_F(MessagesTest, DealerAndTurnNotes) {
  // The fixture's up-card is 21, an 8 of suit 1, whose symbol in that deal is 3.
  const std::string card = "8" + glyph(3);
  struct Case {
    const char* name;
    std::function<void(Game&)> show;
    char dealer;
    std::string rows[3];
  };
  const std::string label = std::string(14, ' ') + "Y=Yes   N=No";
  const Case cases[] = {
      {"two cards left",
       msgTwoCardsLeft,
       'C',
       {"Only 2 cards are left in the stock.", "Can you go out with the " + card + "?", label}},
      {"you dealt",
       msgYouDealtDoYou,
       'P',
       {"You dealt and I don't want the " + card + ". ", "Do you?", label}},
      {"I dealt", msgIDealtDoYouWant, 'C', {"I dealt so do you want the " + card + "?", label, ""}},
      {"neither", msgNeitherDoI, 'C', {"Neither do I. Your turn.", "", ""}},
      {"still", msgStillYourTurn, 'P', {"It is still your turn.", "", ""}},
      {"do you want", msgDoYouWant, 'C', {"", "Do you want the " + card + "?", label}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Dealt anew for each case, which also blanks the message area, so a row expected empty can't
    // hold the note before.
    deal(c.dealer);
    c.show(g);
    for (int r = 0; r < 3; ++r) {
      std::string want = c.rows[r];
      want.resize(r == 2 ? 39 : 40, ' ');
      EXPECT_EQ(text(22 + r, 1, r == 2 ? 39 : 40), want);
    }
    EXPECT_TRUE(g.pen.MSGSHOWN);
    // A note that leaves row 22 empty leaves it in the colour of the clearing; otherwise its first
    // letter is in the note colour.
    EXPECT_EQ(fg(22, 1), c.rows[0].empty() ? g.opt.PRINTCLR : g.opt.NOTECLR);
  }
}

TEST_F(MessagesTest, NotesThatWaitForAKey) {
  const std::string card = "8" + glyph(3);
  struct Case {
    const char* name;
    std::function<void(Game&)> show;
    char dealer;
    std::string row22, row23;
  };
  const Case cases[] = {
      {"no score", msgNoScore, 'C', "Because the stock has only 2 cards left,",
       "this hand ends with no score."},
      {"taking", msgTakingDiscard, 'P', "I am taking the " + card + ".", ""},
      {"I dealt, take", msgTakingUpCard, 'C', "I dealt and I will take the " + card + ".", ""},
      {"you dealt, take", msgTakingUpCard, 'P', "You dealt and I will take the " + card + ".", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    deal(c.dealer);
    std::string seen22, seen23, seen24;
    // The rows are read during the wait, because the area is blank again by the time the call
    // returns.
    keys.onWait = [&](const console::ScreenModel&) {
      seen22 = text(22);
      seen23 = text(23);
      seen24 = text(24, 5, 33);
    };
    type("z");
    c.show(g);
    std::string want22 = c.row22, want23 = c.row23;
    want22.resize(40, ' ');
    want23.resize(40, ' ');
    EXPECT_EQ(seen22, want22);
    EXPECT_EQ(seen23, want23);
    EXPECT_EQ(seen24, " Press any key to continue...");
    EXPECT_EQ(text(22), std::string(40, ' ')) << "the wait ends with the area blank";
  }
}

}  // namespace
}  // namespace qav::testing
