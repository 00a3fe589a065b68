// The Box Scores and Game Score sheets drawn from score tables filled by hand.
#include "game/scoring/sheets.h"

#include <gtest/gtest.h>

#include "tests/table/fixture.h"

namespace qav::testing {
namespace {

// Checks the Box Scores and Game Score sheets character by character against score tables that
// each test fills itself. A test sets options, fills the per-game counts through game() and, where
// box rows matter, writes BOXPTS directly. It then passes a draw function to sheet(), which hands
// back the page seen while the sheet waited for a key. The helpers at(), blankRow() and line()
// turn that page into text addressed by 1-based rows and columns. SetUp fixes the point values, so
// the expected totals can be worked out by hand.
class SheetsTest : public TableTest {
 protected:
  // The options are set before deal(), and Oklahoma and Hollywood start switched off. A test that
  // needs either one sets it to -1 before drawing.
  void SetUp() override {
    g.opt.GAMEPTS = 100;
    g.opt.BOXBONUS = 25;
    g.opt.GAMEBONUS = 100;
    g.opt.BLITZBONUS = 100;
    g.opt.OKLAHOMA = 0;
    g.opt.HOLLYWOOD = 0;
    deal();
  }
  // Fills one game's totals for the player (index 1) and the computer (index 2). BOXPTS is left
  // alone, so a test can give totals without box rows. All four values are overwritten, so a loop
  // may reuse the same game number.
  void game(int n, int playerBoxes, int playerPoints, int compBoxes, int compPoints) {
    g.match.BOXES[n][1] = static_cast<int16_t>(playerBoxes);
    g.match.GAMESCORE[n][1] = static_cast<int16_t>(playerPoints);
    g.match.BOXES[n][2] = static_cast<int16_t>(compBoxes);
    g.match.GAMESCORE[n][2] = static_cast<int16_t>(compPoints);
  }
  // The sheet's page as shown at its wait; the table must be untouched after.
  console::Page sheet(void (*draw)(Game&)) {
    console::Page shown{};
    // The page has to be copied during the wait, because by the time draw returns the table is
    // showing again. The visible page is taken rather than a fixed one, so the helper doesn't
    // depend on where the sheet is drawn.
    keys.onWait = [&](const console::ScreenModel& m) { shown = m.pages[m.visualPage]; };
    const console::Page before = page(0);
    // The key is supplied before drawing because the sheet waits for it inside draw.
    type(" ");
    draw(g);
    EXPECT_EQ(page(0), before);
    EXPECT_EQ(g.con.visualPage(), 0);
    return shown;
  }
  // Both column ends are inclusive. Only characters are compared; colours are checked separately
  // through attr, where the indexes are zero-based, so p[5][3] is row 6, column 4.
  static std::string at(const console::Page& p, int r, int from, int to) {
    std::string s;
    for (int c = from; c <= to; ++c) s.push_back(static_cast<char>(p[r - 1][c - 1].ch));
    return s;
  }
  static bool blankRow(const console::Page& p, int r) {
    return at(p, r, 1, 40) == std::string(40, ' ');
  }
  // A 40-column row with texts at the given columns.
  static std::string line(std::initializer_list<std::pair<int, std::string>> items) {
    std::string s(40, ' ');
    // A text running past column 40 would lengthen the string, and the comparison with a
    // 40-character row would then fail.
    for (const auto& [col, text] : items) s.replace(col - 1, text.size(), text);
    return s;
  }
};

TEST_F(SheetsTest, EmptyTablesShowTitlesAndHeadersOnly) {
  console::Page p = sheet(boxScoresSheet);
  EXPECT_EQ(at(p, 1, 15, 24), "Box Scores");
  EXPECT_EQ(at(p, 4, 10, 16), "Game #1");
  EXPECT_EQ(at(p, 5, 5, 16), "Box  You  Me");
  // Zero boxes must also suppress the TOTAL row, not just the numbered ones.
  for (int r = 6; r <= 23; ++r) EXPECT_TRUE(blankRow(p, r)) << "no box rows, no total row: " << r;
  EXPECT_EQ(at(p, 4, 20, 40), std::string(21, ' ')) << "one game without Hollywood";

  p = sheet(gameScoreSheet);
  EXPECT_EQ(at(p, 1, 15, 24), "Game Score");
  EXPECT_EQ(at(p, 4, 12, 18), "Game #1");
  EXPECT_EQ(at(p, 5, 12, 18), "Box Pts");
  EXPECT_EQ(at(p, 6, 1, 40), "   Ann" + std::string(34, ' '));
  EXPECT_EQ(at(p, 7, 1, 40), "   Me" + std::string(35, ' '));
  for (int r = 8; r <= 23; ++r) EXPECT_TRUE(blankRow(p, r)) << r;
}

TEST_F(SheetsTest, VariantBlockOnBothSheets) {
  g.opt.OKLAHOMA = -1;
  g.cards.KNOCKMAX = 9;
  const console::Page box = sheet(boxScoresSheet);
  const console::Page score = sheet(gameScoreSheet);
  for (const console::Page* p : {&box, &score}) {
    EXPECT_EQ(at(*p, 1, 31, 38), "Oklahoma");
    // The knock limit is right-aligned in two columns, hence two spaces before a single digit.
    EXPECT_EQ(at(*p, 2, 31, 38), "Knock  9");
  }
}

TEST_F(SheetsTest, BoxRowsAndTotals) {
  game(1, 2, 50, 1, 15);
  g.match.BOXPTS[1][1][1] = 30;
  g.match.BOXPTS[1][1][2] = 20;
  g.match.BOXPTS[1][2][1] = 15;
  g.match.BOXPTS[1][2][2] = 99;  // beyond the computer's one box: not shown
  const console::Page p = sheet(boxScoresSheet);
  EXPECT_EQ(at(p, 6, 1, 40), line({{4, "  1"}, {9, "  30"}, {13, "  15"}}));
  EXPECT_EQ(at(p, 7, 1, 40), line({{4, "  2"}, {9, "  20"}}));
  EXPECT_EQ(at(p, 8, 1, 40), line({{2, "TOTAL *"}, {9, "  50"}, {13, "  15"}}));
  EXPECT_TRUE(blankRow(p, 9));
  EXPECT_EQ(console::attrFg(p[5][3].attr), g.opt.NOTECLR);
  EXPECT_EQ(console::attrFg(p[7][1].attr), g.opt.PRINTCLR);
}

TEST_F(SheetsTest, ScrolledBoxRowsStartWithTheBalance) {
  g.opt.HOLLYWOOD = -1;
  // With one row scrolled off, the first line holds the balance of boxes 1 and 2, and line r after
  // it shows box r + 1. Game 1's 18 boxes therefore need 17 lines, from the balance on row 6 to
  // box 18 on row 22.
  g.match.BOXSCROLL = 1;
  game(1, 18, 360, 1, 20);  // the computer's one box lies in the balance row
  // No BOXPTS are set for this game, so its rows stay blank while the total still shows 340: the
  // total comes from GAMESCORE, not from adding up the rows.
  game(2, 17, 340, 0, 0);
  game(3, 2, 45, 3, 60);
  // The balance of 40 plus sixteen rows of 20 gives the 360 passed to game().
  for (int r = 1; r <= 17; ++r) g.match.BOXPTS[1][1][r] = static_cast<int16_t>(r == 1 ? 40 : 20);
  g.match.BOXPTS[1][2][1] = 20;
  g.match.BOXPTS[3][1][1] = 45;
  g.match.BOXPTS[3][2][1] = 40;
  g.match.BOXPTS[3][2][2] = 20;
  const console::Page p = sheet(boxScoresSheet);
  EXPECT_EQ(at(p, 4, 10, 36), "Game #1   Game #2   Game #3");
  // The computer's one box in game 1 is not more than the scrolled one.
  EXPECT_EQ(at(p, 6, 1, 40),
            line({{4, " Bal"}, {9, "  40"}, {19, "    "}, {29, "  45"}, {33, "  40"}}));
  EXPECT_EQ(at(p, 7, 1, 40), line({{4, "  3"}, {9, "  20"}, {33, "  20"}}));
  EXPECT_EQ(at(p, 22, 1, 40), line({{4, " 18"}, {9, "  20"}}));
  EXPECT_EQ(
      at(p, 23, 1, 40),
      line({{2, "TOTAL *"}, {9, " 360"}, {13, "  20"}, {19, " 340"}, {29, "  45"}, {33, "  60"}}));
}

TEST_F(SheetsTest, FinishedGameResults) {
  struct Case {
    const char* name;
    int pb, pp, cb, cp;
    const char* winner;   // row 9, columns 11-17
    const char* rows[5];  // rows 10-14, columns 13-17
    const char* end[2];   // rows 17 and 19 from column 22
  };
  // Each figure is the winner's less the loser's. In the first case 125 - 40 = 85 points, (3 - 2)
  // * 25 = 25 for boxes and 100 for the game make 210. In the third the player reaches 100 first,
  // but with boxes he has 100 + 50 = 150 against 95 + 200 = 295. The computer wins with -5 + 150 +
  // 100 = 245, and the minus sign follows the number.
  const Case cases[] = {
      {"won on points",
       3,
       125,
       2,
       40,
       "    Ann",
       {"  85 ", "  25 ", " 100 ", "     ", " 210 "},
       {"Congratulations", "Ann wins !!!"}},
      {"blitz",
       3,
       100,
       0,
       0,
       "    Ann",
       {" 100 ", "  75 ", " 100 ", " 100 ", " 375 "},
       {"Congratulations", "Ann wins !!!"}},
      {"box bonus turns it round",
       2,
       100,
       8,
       95,
       "    Me ",
       {"   5-", " 150 ", " 100 ", "     ", " 245 "},
       {"I win this time.", "Good Game, Ann"}},
      {"computer wins",
       1,
       30,
       4,
       110,
       "    Me ",
       {"  80 ", "  75 ", " 100 ", "     ", " 255 "},
       {"I win this time.", "Good Game, Ann"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game(1, c.pb, c.pp, c.cb, c.cp);
    const console::Page p = sheet(gameScoreSheet);
    EXPECT_EQ(at(p, 9, 11, 17), c.winner);
    const char* labels[] = {"Points", "Boxes ", "Game  ", "Blitz ", "  Total"};
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(at(p, 10 + i, 5, 4 + static_cast<int>(std::string(labels[i]).size())), labels[i]);
      EXPECT_EQ(at(p, 10 + i, 13, 17), c.rows[i]) << "row " << 10 + i;
    }
    // Row 14, column 14 lies inside the game's total.
    EXPECT_EQ(console::attrFg(p[13][13].attr), g.opt.NOTECLR);
    EXPECT_EQ(at(p, 17, 22, 21 + static_cast<int>(std::string(c.end[0]).size())), c.end[0]);
    EXPECT_EQ(at(p, 19, 22, 21 + static_cast<int>(std::string(c.end[1]).size())), c.end[1]);
    EXPECT_TRUE(blankRow(p, 18)) << "no totals block with one game";
    // The sheet only reads: the result is kept where a hand is entered.
    EXPECT_EQ(g.match.GAMEWIN[1], 0);
  }
}

// A winner's name of seven letters fills columns 11 to 17, the last being where a negative figure
// has its minus sign. In the upper rows the name runs straight into the box count at column 11.
TEST_F(SheetsTest, SevenLetterNameEndsInTheSignColumn) {
  g.opt.PLAYERNAME = "Abcdefg";
  g.opt.HOLLYWOOD = -1;
  game(1, 3, 120, 1, 10);
  game(2, 2, 100, 0, 0);
  game(3, 1, 10, 1, 20);
  const console::Page p = sheet(gameScoreSheet);
  EXPECT_EQ(at(p, 9, 11, 17), "Abcdefg");
  EXPECT_EQ(at(p, 9, 21, 27), "Abcdefg");
  EXPECT_EQ(at(p, 9, 31, 40), std::string(10, ' ')) << "game 3 is not finished";
  EXPECT_EQ(at(p, 6, 1, 40), line({{4, "Abcdefg"},
                                   {11, "  3"},
                                   {15, " 120"},
                                   {21, "  2"},
                                   {25, " 100"},
                                   {31, "  1"},
                                   {35, "  10"}}));
  EXPECT_EQ(at(p, 7, 1, 40),
            line({{4, "Me"}, {11, "  1"}, {15, "  10"}, {31, "  1"}, {35, "  20"}}));
}

TEST_F(SheetsTest, HollywoodTotalsWhenTheComputerLeads) {
  g.opt.HOLLYWOOD = -1;
  game(1, 1, 100, 0, 0);   // Ann: 100 + 25 + 100 + 100 = 325
  game(2, 0, 0, 4, 150);   // Me: 150 + 100 + 100 + 100 = 450
  game(3, 1, 20, 3, 100);  // Me: 80 + 50 + 100 = 230
  const console::Page p = sheet(gameScoreSheet);
  EXPECT_EQ(at(p, 9, 11, 17), "    Ann");
  EXPECT_EQ(at(p, 9, 25, 26), "Me");
  EXPECT_EQ(at(p, 9, 35, 36), "Me");
  EXPECT_EQ(at(p, 14, 1, 40), line({{7, "Total"}, {13, " 325 "}, {23, " 450 "}, {33, " 230 "}}));
  EXPECT_EQ(at(p, 13, 1, 40), line({{5, "Blitz"}, {13, " 100 "}, {23, " 100 "}}));
  EXPECT_EQ(at(p, 17, 12, 17), "TOTALS");
  // Signs are seen from the match winner's side, so the game Ann won counts against the computer:
  // -325 + 450 + 230 = 355.
  EXPECT_EQ(at(p, 18, 1, 17), " 1. Ann      325-");
  EXPECT_EQ(at(p, 19, 1, 17), " 2. Me       450 ");
  EXPECT_EQ(at(p, 20, 1, 17), " 3. Me       230 ");
  EXPECT_EQ(at(p, 21, 1, 18), "    Me       355 *");
  EXPECT_EQ(console::attrFg(p[20][17].attr), g.opt.PRINTCLR);
  EXPECT_EQ(console::attrFg(p[20][14].attr), g.opt.NOTECLR);
  EXPECT_EQ(at(p, 17, 22, 37), "I win this time.");
  EXPECT_EQ(at(p, 19, 22, 35), "Good Game, Ann");
}

TEST_F(SheetsTest, HollywoodWithTwoFinishedGamesHasNoMatchLineOrEnd) {
  g.opt.HOLLYWOOD = -1;
  game(1, 2, 100, 1, 30);  // 70 + 25 + 100 = 195
  game(2, 2, 100, 0, 0);   // 100 + 50 + 100 + 100 = 350
  // With 60 of the 100 points needed, this game stays open, which holds back the match line and
  // the closing message.
  game(3, 1, 60, 0, 0);
  const console::Page p = sheet(gameScoreSheet);
  EXPECT_EQ(at(p, 18, 1, 17), " 1. Ann      195 ");
  EXPECT_EQ(at(p, 19, 1, 17), " 2. Ann      350 ");
  EXPECT_TRUE(blankRow(p, 20));
  EXPECT_TRUE(blankRow(p, 21));
  EXPECT_EQ(at(p, 17, 22, 40), std::string(19, ' '));
  EXPECT_EQ(at(p, 14, 33, 37), "     ") << "game 3 still open";
}

TEST_F(SheetsTest, ALongNameFromTheFileShowsAsItsFirstSevenCharacters) {
  // A hand-made options file may hold a name of any length; every sheet
  // shows what it would show for the first seven characters alone.
  struct Case {
    const char* name;
    int scores[3][4];  // games 1-3: player boxes, points, computer boxes, points
  };
  const Case cases[] = {
      {"the player wins the match", {{3, 120, 1, 10}, {2, 100, 0, 0}, {3, 110, 1, 20}}},
      {"the computer wins the match", {{1, 10, 3, 120}, {0, 0, 2, 100}, {1, 20, 3, 110}}},
      {"the match goes on", {{3, 120, 1, 10}, {1, 20, 3, 110}, {0, 0, 0, 0}}},
  };
  // The name is longer than the whole 25 by 40 area compared below, so any uncut use of it would
  // spill over other rows.
  const std::string longName = "Abcdefg" + std::string(3000, 'x');
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g.opt.HOLLYWOOD = -1;
    for (int n = 1; n <= 3; ++n)
      game(n, c.scores[n - 1][0], c.scores[n - 1][1], c.scores[n - 1][2], c.scores[n - 1][3]);
    // The seven-letter name is drawn first from the same scores, so its page serves as the
    // expected result and only the name differs between the two.
    g.opt.PLAYERNAME = "Abcdefg";
    const console::Page expected = sheet(gameScoreSheet);
    g.opt.PLAYERNAME = longName;
    const console::Page shown = sheet(gameScoreSheet);
    for (int r = 1; r <= 25; ++r) EXPECT_EQ(at(shown, r, 1, 40), at(expected, r, 1, 40)) << r;
  }
}

}  // namespace
}  // namespace qav::testing
