// The end of a hand on the headless console: gin and knock settled and
// scored, a knock refused or withdrawn, the player's own marking and layoff,
// and a match played to the another-game question.
#include "game/flow/endhand.h"

#include "console/headless/headless.h"
#include "game/scoring/scores.h"
#include "game/scoring/sheets.h"
#include "game/state/invariants.h"
#include "game/table/draw.h"
#include "tests/game/fixture.h"

namespace qav::testing {
namespace {

using console::ch;
using console::ext;
namespace sc = console::sc;

std::string glyph(int code) {
  return std::string(1, static_cast<char>(code));
}

class EndHandTest : public GameTest {
 protected:
  // The computer deals, the player holds `player` and takes the up-card with Y;
  // `afterTake` are the keys of his turn up to F10.
  void playerDeclares(const std::vector<int>& player, int up,
                      std::initializer_list<console::Key> afterTake = {}) {
    ASSERT_EQ(stack('C', looseHand(), up, player), Entry::kPlayerTurn);
    keys({ch('Y')});
    keys(afterTake);
    keys({ext(sc::kF10)});
    ASSERT_EQ(run(Entry::kPlayerTurn), Entry::kGinOrKnock);
    ASSERT_EQ(g.sides.KNOCKER, g.sides.PLYR);
  }

  // Keys for the waits that close a settled hand: the result, the sheet, the table.
  void closeHandKeys() { keys({ch(' '), ch(' '), ch(' ')}); }

  // Text of a screen row as it stood at the wait with the given number (1-based).
  void recordWaits() {
    b.onWait = [this](const console::ScreenModel& m) {
      std::vector<std::string> rows;
      for (int r = 1; r <= console::kRows; ++r) {
        std::string t;
        for (const auto& cell : m.pages[m.visualPage][r - 1]) t += static_cast<char>(cell.ch);
        while (!t.empty() && t.back() == ' ') t.pop_back();
        rows.push_back(t);
      }
      waits.push_back({m.visualPage, rows});
    };
  }
  struct Wait {
    int page;
    std::vector<std::string> rows;
    const std::string& row(int r) const { return rows[r - 1]; }
  };
  std::vector<Wait> waits;
  int waitsShowing(int r, const std::string& text) const {
    int n = 0;
    for (const Wait& w : waits) n += w.row(r) == text;
    return n;
  }
};

TEST_F(EndHandTest, PlayersGinIsSettledScoredAndTheWinnerDeals) {
  playerDeclares(ginHand(), cd("9C"));
  recordWaits();
  keys({ch('Y')});
  closeHandKeys();
  EXPECT_EQ(run(Entry::kGinOrKnock), Entry::kNewHand);

  ASSERT_EQ(waits.size(), 4u);
  // The question, with the knocker's Esc.
  EXPECT_EQ(waits[0].row(22), "Is your hand played the way you want it?");
  EXPECT_EQ(waits[0].row(23), "              Y=Yes   N=No");
  // Both announcements at the result's wait: GIN beside the player, the points
  // beside the computer; the "Play" label is gone.
  EXPECT_EQ(waits[1].row(12).substr(22), glyph(25) + " GIN !!!");
  EXPECT_EQ(waits[1].row(10).substr(22), glyph(24) + " 71 Points");
  EXPECT_EQ(waits[1].row(9).substr(0, 9), "");
  // The Game Score sheet on page 2: one box and 71 + 20 points for the player.
  EXPECT_EQ(waits[2].page, 2);
  EXPECT_EQ(waits[2].row(1).substr(14), "Game Score");
  EXPECT_EQ(waits[2].row(6).substr(10), "  1   91");
  // The table once more.
  EXPECT_EQ(waits[3].page, 0);
  EXPECT_EQ(waits[3].row(12).substr(22), glyph(25) + " GIN !!!");

  EXPECT_EQ(g.settlement.WINNER, g.sides.PLYR);
  EXPECT_EQ(g.settlement.HANDSCORE, 91);
  EXPECT_EQ(g.match.GAMESCORE[1][kPlayerColumn], 91);
  EXPECT_EQ(g.match.handsPlayed, 1);
  EXPECT_EQ(g.match.gins, (std::array<int, 3>{0, 1, 0}));
  EXPECT_EQ(g.match.DEALER, 'P');
  // The player's discard lies face down on the pile.
  EXPECT_EQ(pileTop(), cd("9C"));
  EXPECT_EQ(console::attrBg(hc.con.cell(0, 8, 16).attr), g.opt.DECKCLR);
}

TEST_F(EndHandTest, KnockAboveTheLimitIsRefusedAndTheTurnGoesOn) {
  // 15 points after the taken card is discarded again: 8 + 5 + 2.
  playerDeclares(cards({"KS", "QS", "JS", "10S", "3H", "3D", "3C", "8H", "5S", "2C"}), cd("6C"));
  const GameState atF10 = g;
  const console::Page tableAtF10 = hc.con.model().pages[0];
  recordWaits();
  keys({ch('Y'), ch(' ')});
  EXPECT_EQ(run(Entry::kGinOrKnock), Entry::kPlayerTurnResume);

  ASSERT_EQ(waits.size(), 2u);
  EXPECT_EQ(waits[1].row(22), "Player, you have 15 points in your hand.");
  EXPECT_EQ(waits[1].row(23), "You can't knock for more than 10.");
  EXPECT_EQ(waits[1].row(24), "     Press any key to continue...");

  // Nothing of the settlement is left: hands, pile, tables, turn and controls.
  EXPECT_EQ(g.sides.KNOCKER, 0);
  EXPECT_EQ(g.sides.CURH, g.sides.PLYR);
  EXPECT_EQ(g.cards.HAND, atF10.cards.HAND);
  EXPECT_EQ(g.cards.PILECNT, atF10.cards.PILECNT);
  EXPECT_EQ(g.A, atF10.A);
  EXPECT_EQ(g.turn.TURNSTEP, TurnStep::kTakenApart);
  EXPECT_EQ(g.turn.TAKENCARD, cd("6C"));
  EXPECT_EQ(checkCards(g), "");
  EXPECT_EQ(g.match, atF10.match) << "no score and no hand counted";
  // The turn resumes with the taken card apart and blinking, the arrows at level 2:
  // the table looks exactly as it did when F10 was pressed.
  EXPECT_EQ(run(Entry::kPlayerTurnResume), std::nullopt);
  EXPECT_EQ(g.turn.CTLLEVEL, ControlLevel::kArrows);
  EXPECT_EQ(hc.con.model().pages[0], tableAtF10);
}

TEST_F(EndHandTest, EscWithdrawsAGinWithElevenCardsAndTheTurnGoesOn) {
  // The taken card is put into the hand (Enter at the arrow) and flashes there.
  playerDeclares(ginHand(), cd("9C"), {ch('\r')});
  ASSERT_EQ(g.turn.TURNSTEP, TurnStep::kInHand);
  const GameState atF10 = g;
  const console::Page tableAtF10 = hc.con.model().pages[0];
  recordWaits();
  keys({ch('\x1b')});
  EXPECT_EQ(run(Entry::kGinOrKnock), Entry::kPlayerTurnResume);
  // While settling, the work copy had closed up over the discard.
  EXPECT_EQ(waits[0].row(23), "              Y=Yes   N=No");

  EXPECT_EQ(g.cards.HAND, atF10.cards.HAND);
  EXPECT_TRUE(g.turn.HAS11);
  EXPECT_EQ(g.turn.TURNSTEP, TurnStep::kInHand);
  EXPECT_EQ(checkCards(g), "");
  EXPECT_EQ(g.turn.FLASHPOS, atF10.turn.FLASHPOS);
  EXPECT_EQ(g.cards.PILECNT, atF10.cards.PILECNT);
  EXPECT_EQ(g.A, atF10.A);
  EXPECT_EQ(run(Entry::kPlayerTurnResume), std::nullopt);
  EXPECT_EQ(g.turn.CTLLEVEL, ControlLevel::kHandCard);
  EXPECT_EQ(hc.con.model().pages[0], tableAtF10);
  // Play goes on: the card left of the taken one is discarded, the computer's turn follows.
  keys({ext(sc::kLeft), ext(sc::kDel)});
  EXPECT_EQ(run(Entry::kPlayerTurnResume), Entry::kComputerTurn);
  EXPECT_EQ(pileTop(), atF10.cards.HAND[g.sides.PLYR][atF10.turn.FLASHPOS - 1]);
}

TEST_F(EndHandTest, KnockerMarksWithoutPAndMayLeaveWithEsc) {
  playerDeclares(ginHand(), cd("9C"));
  const GameState atF10 = g;
  keys({ch('N'), ch('P'), ch('p'), ch('3'), ch('\x1b')});
  EXPECT_EQ(run(Entry::kGinOrKnock), Entry::kPlayerTurnResume);
  EXPECT_EQ(beeps(), 2);
  EXPECT_EQ(g.A, atF10.A);
  EXPECT_EQ(g.cards.HAND, atF10.cards.HAND);
}

TEST_F(EndHandTest, PlayersKnockIsUnderknocked) {
  // The player knocks for 6; the computer holds 1 and lays nothing off.
  const auto computer = cards({"KH", "QH", "JH", "9S", "9D", "9C", "8H", "8D", "8C", "AS"});
  ASSERT_EQ(stack('C', computer, cd("7S"),
                  cards({"KS", "QS", "JS", "10H", "10D", "10C", "5C", "4C", "3C", "6D"})),
            Entry::kPlayerTurn);
  keys({ch('Y'), ext(sc::kF10)});
  ASSERT_EQ(run(Entry::kPlayerTurn), Entry::kGinOrKnock);
  recordWaits();
  keys({ch('Y')});
  closeHandKeys();
  EXPECT_EQ(run(Entry::kGinOrKnock), Entry::kNewHand);
  EXPECT_EQ(waits[1].row(12).substr(22), glyph(25) + " KNOCK for 6");
  EXPECT_EQ(waits[1].row(10).substr(22), glyph(24) + " UNDERKNOCK by 5");
  EXPECT_EQ(g.settlement.WINNER, g.sides.COMP);
  EXPECT_EQ(g.settlement.HANDSCORE, 5 + 10);
  EXPECT_EQ(g.match.GAMESCORE[1][kComputerColumn], 15);
  EXPECT_EQ(g.match.underknocks, (std::array<int, 3>{0, 0, 1}));
  EXPECT_EQ(g.match.knocks, (std::array<int, 3>{}));
  EXPECT_EQ(g.match.DEALER, 'C');
}

// The computer has knocked for 1 (its discard face down on the pile); the
// player holds two clubs that reach its run of clubs.
class ComputerKnocksTest : public EndHandTest {
 protected:
  void SetUp() override {
    dealComputerKnocked();
    recordWaits();
  }
};

TEST_F(ComputerKnocksTest, PlayerLaysOffAndTheKnockWins) {
  keys({ch('Y')});
  closeHandKeys();
  EXPECT_EQ(run(Entry::kGinOrKnock), Entry::kNewHand);
  ASSERT_EQ(waits.size(), 4u);
  // The computer's hand grouped face up, its melds apart from its deadwood.
  EXPECT_EQ(waits[0].row(4).substr(4), "K  K  K   9  8  7   6  5  4   A");
  // The player's proposal: the queens, then the two layoff cards, then the rest.
  EXPECT_EQ(waits[0].row(17).substr(4), "Q  Q  Q   7  3   9  8  5  4  2");
  EXPECT_EQ(waits[0].row(22), "Is your hand played the way you want it?");
  EXPECT_EQ(waits[1].row(10).substr(22), glyph(24) + " KNOCK for 1");
  EXPECT_EQ(waits[1].row(12).substr(22), glyph(25) + " 27 Points");
  EXPECT_EQ(g.settlement.WINNER, g.sides.COMP);
  EXPECT_EQ(g.match.GAMESCORE[1][kComputerColumn], 27);
  EXPECT_EQ(g.match.knocks, (std::array<int, 3>{0, 0, 1}));
  EXPECT_EQ(g.match.DEALER, 'C');
}

TEST_F(ComputerKnocksTest, PlayersOwnMarkingIsCheckedUntilItHolds) {
  keys({ch('N'),
        // A queen moved to group 2 leaves group 1 with two cards.
        ch('2'), ext(sc::kF10), ch(' '),
        // Back to 1; the 9 of hearts marked P reaches no run; Esc is the knocker's only.
        ch('1'), ext(sc::kRight), ext(sc::kRight), ch('p'), ch('\x1b'), ext(sc::kF10), ch(' '),
        // The mark taken back: the check passes and the question comes again.
        ext(sc::kRight), ext(sc::kRight), ext(sc::kRight), ch(' '), ext(sc::kF10), ch('Y')});
  closeHandKeys();
  EXPECT_EQ(run(Entry::kGinOrKnock), Entry::kNewHand);
  // The hand in position order with the proposed marks above it.
  EXPECT_EQ(waits[1].row(16).substr(4), "1  1  1        P        P");
  EXPECT_EQ(waitsShowing(22, "Group 1 is not a group."), 1);
  EXPECT_EQ(waitsShowing(22, "The 9" + glyph(kHeart) + " is not playable."), 1);
  EXPECT_EQ(waitsShowing(22, "Is your hand played the way you want it?"), 2);
  EXPECT_EQ(beeps(), 1);  // the Esc
  EXPECT_EQ(waits.back().row(12).substr(22), glyph(25) + " 27 Points");
}

TEST_F(ComputerKnocksTest, MovingACardLeavesTheMarksOnTheirPositions) {
  // The 9 of hearts (position 4) goes to the front, under the first mark "1".
  keys({ch('N'), ext(sc::kRight), ext(sc::kRight), ext(sc::kRight), ext(sc::kUp), ext(sc::kLeft),
        ext(sc::kLeft), ext(sc::kLeft), ext(sc::kLeft), ch('\r'), ext(sc::kF10)});
  EXPECT_EQ(run(Entry::kGinOrKnock), std::nullopt);
  EXPECT_EQ(g.cards.HAND[g.sides.PLYR + 2][1], cd("9H"));
  EXPECT_EQ(g.A.TAGP, "111  P  P ");
  EXPECT_EQ(row(22), "Group 1 is not a group.");
  // The real hand is untouched.
  EXPECT_EQ(g.cards.HAND[g.sides.PLYR][1], cd("QH"));
}

TEST_F(EndHandTest, HollywoodMatchToTheAnotherGameQuestion) {
  g.opt.HOLLYWOOD = -1;
  resetScores(g.match);
  const auto gin = ginHand();
  // 91 a hand: game 1 ends at the second, game 2 at the third, game 3 at the fourth.
  for (int hand = 1; hand <= 4; ++hand) {
    SCOPED_TRACE(hand);
    playerDeclares(gin, cd("9C"));
    waits.clear();
    recordWaits();
    keys({ch('Y')});
    closeHandKeys();
    EXPECT_EQ(run(Entry::kGinOrKnock), hand < 4 ? Entry::kNewHand : Entry::kAnotherGame);
    EXPECT_EQ(g.match.DEALER, 'P');
  }
  EXPECT_EQ(g.match.GAMESCORE[3][kPlayerColumn], 182);
  // The last sheet names the winner.
  const Wait& sheet = waits[2];
  EXPECT_EQ(sheet.row(17).substr(21), "Congratulations");
  EXPECT_EQ(sheet.row(19).substr(21), "Player wins !!!");
  // Each game: 182 points, 2 boxes to none (50), the game and the blitz bonus.
  EXPECT_EQ(sheet.row(14).substr(0, 17), "      Total  432 ");
  EXPECT_EQ(sheet.row(18).substr(0, 17), " 1. Player   432");
  EXPECT_EQ(sheet.row(20).substr(0, 17), " 3. Player   432");
  EXPECT_EQ(sheet.row(21).substr(0, 18), "    Player  1296 *");
  // The box rows of the three games, two hands of 91 in each, and their totals.
  waits.clear();
  keys({ch(' ')});
  boxScoresSheet(g);
  EXPECT_EQ(waits[0].row(6), "     1    91        91        91");
  EXPECT_EQ(waits[0].row(8), " TOTAL * 182       182       182");

  keys({ch('N')});
  EXPECT_EQ(run(Entry::kAnotherGame), Entry::kLeave);
  try {
    run(Entry::kLeave);
    ADD_FAILURE() << "the menu was not started";
  } catch (const console::ProgramStarted& p) {
    EXPECT_EQ(p.name, "qavmenu");
  }
  keys({ch('y')});
  EXPECT_EQ(run(Entry::kAnotherGame), Entry::kNewGame);
}

TEST_F(ComputerKnocksTest, ComputerWinsAPlainMatch) {
  g.opt.GAMEPTS = 50;
  keys({ch('Y')});
  closeHandKeys();
  EXPECT_EQ(run(Entry::kGinOrKnock), Entry::kNewHand);
  SetUp();
  waits.clear();
  keys({ch('Y')});
  closeHandKeys();
  EXPECT_EQ(run(Entry::kGinOrKnock), Entry::kAnotherGame);
  EXPECT_EQ(g.match.GAMESCORE[1][kComputerColumn], 54);
  const Wait& sheet = waits[2];
  EXPECT_EQ(sheet.page, 2);
  EXPECT_EQ(sheet.row(17).substr(21), "I win this time.");
  EXPECT_EQ(sheet.row(19).substr(21), "Good Game, Player");
}
}  // namespace
}  // namespace qav::testing
