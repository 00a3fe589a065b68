// The score arithmetic: hand entry through the games, box rows and their
// scroll, game values with the swap, match totals and the match winner, and
// the counts of the hands that ended.
#include "game/scoring/scores.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/scoring/match_save.h"
#include "game/state/state.h"
#include "tests/common/printers.h"

namespace qav {
namespace {

// The column is the last index of GAMESCORE and BOXES, 1 for the player and 2 for the computer.
// Index 0 is left unused, as it is for the games, which count from 1.
constexpr int P = kPlayerColumn;
constexpr int C = kComputerColumn;

struct Win {
  int column;
  int score;
};

// Only the Hollywood switch is set, with -1 for on. The other options keep their defaults, among
// them the 100 points that finish a game, which many numbers below lean on.
GameState freshMatch(bool hollywood) {
  GameState s;
  s.opt.HOLLYWOOD = hollywood ? -1 : 0;
  resetScores(s.match);
  return s;
}

// Enters the scores but does not count the wins, so the gin, knock and underknock counts stay at
// zero. A test that asks matchSaveProblem has to call countWonHand as well.
void play(GameState& s, const std::vector<Win>& wins) {
  for (const Win& w : wins) enterHand(s.match, s.opt, w.column, w.score);
}

// Sets one game's tables directly, for the value computations.
void setGame(GameState& s, int g, int score1, int score2, int boxes1, int boxes2) {
  // Writes the points and box counts but leaves BOXPTS alone, so the rows do not add up to the
  // score. Use it only where no box row is checked.
  s.match.GAMESCORE[g] = {0, static_cast<int16_t>(score1), static_cast<int16_t>(score2)};
  s.match.BOXES[g] = {0, static_cast<int16_t>(boxes1), static_cast<int16_t>(boxes2)};
}

// A win enters game 1, and a later game only if the same column already had a box in the game
// before it when the hand was entered. In the last case the computer wins 15, 5 and 7: game 1 gets
// all three (27), game 2 the last two (12) and game 3 only the 7. The player's wins in between do
// not move the computer's chain.
TEST(HandEntry, HollywoodChainOverSeveralHands) {
  struct Case {
    const char* name;
    std::vector<Win> wins;
    // GAMESCORE and BOXES of games 1..3, player then computer.
    std::array<std::array<int, 2>, 3> score, boxes;
  };
  const Case cases[] = {
      {"first win enters game 1 only",
       {{P, 30}},
       {{{30, 0}, {0, 0}, {0, 0}}},
       {{{1, 0}, {0, 0}, {0, 0}}}},
      {"second win also enters game 2",
       {{P, 30}, {P, 20}},
       {{{50, 0}, {20, 0}, {0, 0}}},
       {{{2, 0}, {1, 0}, {0, 0}}}},
      {"third win enters all three",
       {{P, 30}, {P, 20}, {P, 10}},
       {{{60, 0}, {30, 0}, {10, 0}}},
       {{{3, 0}, {2, 0}, {1, 0}}}},
      {"the computer's first box enters game 1 only",
       {{P, 30}, {P, 20}, {C, 15}},
       {{{50, 15}, {20, 0}, {0, 0}}},
       {{{2, 1}, {1, 0}, {0, 0}}}},
      {"the chain goes on by each column's own boxes",
       {{C, 15}, {P, 30}, {C, 5}, {P, 20}, {C, 7}},
       {{{50, 27}, {20, 12}, {0, 7}}},
       {{{2, 3}, {1, 2}, {0, 1}}}},
  };
  for (const Case& c : cases) {
    GameState s = freshMatch(true);
    play(s, c.wins);
    for (int g = 1; g <= 3; ++g) {
      for (int k = 1; k <= 2; ++k) {
        // The tables count games and columns from 1 and the expected arrays from 0, hence the two
        // subtractions.
        EXPECT_EQ(s.match.GAMESCORE[g][k], c.score[g - 1][k - 1])
            << c.name << " game " << g << " col " << k;
        EXPECT_EQ(s.match.BOXES[g][k], c.boxes[g - 1][k - 1])
            << c.name << " game " << g << " col " << k;
      }
    }
  }
}

TEST(HandEntry, FinishedGameTakesNoMoreHandsAndWinnerDeals) {
  GameState s = freshMatch(true);
  setGame(s, 1, 95, 40, 4, 2);
  EXPECT_EQ(curGame(s.match, s.opt), 1);
  // The hand takes game 1 from 95 to 125 and finishes it. It also opens game 2 for the player, who
  // already had boxes in game 1.
  HandEntry e = enterHand(s.match, s.opt, P, 30);
  EXPECT_EQ(s.match.GAMESCORE[1][P], 125);
  EXPECT_TRUE(gameFinished(s.match, s.opt, 1));
  EXPECT_FALSE(e.matchOver);
  EXPECT_EQ(curGame(s.match, s.opt), 2);
  EXPECT_EQ(s.match.DEALER, 'P');

  // The next hand starts in game 2; the computer wins it and deals.
  e = enterHand(s.match, s.opt, C, 12);
  EXPECT_EQ(s.match.GAMESCORE[1][C], 40);
  // Game 1 is closed but still counts for the chain: the computer's two boxes there let this win
  // into game 2, while its 40 points in game 1 stay as they were.
  EXPECT_EQ(s.match.GAMESCORE[2][C], 12);
  EXPECT_TRUE(e.credited[2]);
  EXPECT_FALSE(e.credited[1]);
  EXPECT_EQ(s.match.DEALER, 'C');
}

TEST(HandEntry, OneHandCanFinishTwoGames) {
  GameState s = freshMatch(true);
  setGame(s, 1, 90, 10, 5, 1);
  setGame(s, 2, 80, 0, 4, 0);
  setGame(s, 3, 30, 0, 3, 0);
  // The player has boxes in all three games, so the 25 goes into each: 90 becomes 115, 80 becomes
  // 105 and 30 becomes 55. Two games close at once and the current game jumps from 1 to 3.
  HandEntry e = enterHand(s.match, s.opt, P, 25);
  EXPECT_TRUE(gameFinished(s.match, s.opt, 1));
  EXPECT_TRUE(gameFinished(s.match, s.opt, 2));
  EXPECT_FALSE(gameFinished(s.match, s.opt, 3));
  EXPECT_EQ(s.match.GAMESCORE[3][P], 55);
  EXPECT_FALSE(e.matchOver);
  EXPECT_EQ(curGame(s.match, s.opt), 3);
}

// Every game a hand finishes has its result kept as the hand is entered, with
// no sheet drawn, so the kept match of any moment passes its own check.
TEST(HandEntry, FinishedGamesKeepTheirResultsWithoutASheet) {
  for (const bool hollywood : {false, true}) {
    GameState s = freshMatch(hollywood);
    std::vector<int> finishedAt;
    // The 200 hands are only a stop against an endless loop; the check after the loop fails if the
    // match has not ended by then.
    for (int hand = 0; hand < 200 && !matchOver(s.match, s.opt); ++hand) {
      ASSERT_EQ(matchSaveProblem(s.opt, s.match), "") << "before hand " << hand;
      const int w = hand % 3 == 0 ? C : P;
      // The scores run from 5 to 35 and change from hand to hand: 5, 12, 19, 26, 33, then 9.
      enterHand(s.match, s.opt, w, 5 + (hand * 7) % 31);
      // Needed for the check at the top of the loop, which refuses a match whose wins do not fit
      // its boxes.
      countWonHand(s.match, w, HandWin::kKnock);
      for (int g = 1; g <= lastGame(s.opt); ++g) {
        // Worked out afresh from the points and boxes, then compared with what enterHand stored.
        // Games still open are compared too, so a result stored too early also fails.
        const GameTotals t = gameTotals(s.match, s.opt, g);
        EXPECT_EQ(s.match.GAMEWIN[g], t.final.winner) << "game " << g << " after hand " << hand;
        EXPECT_EQ(s.match.GAMENET[g], t.final.total) << "game " << g << " after hand " << hand;
      }
    }
    EXPECT_TRUE(matchOver(s.match, s.opt));
    EXPECT_NE(s.match.GAMEWIN[1], 0);
  }
}

TEST(HandEntry, MatchEndsWithItsDecidingGame) {
  // Without Hollywood game 1 decides, whatever the chain put in games 2 and 3.
  GameState plain = freshMatch(false);
  setGame(plain, 1, 95, 40, 4, 2);
  setGame(plain, 2, 60, 0, 3, 0);
  EXPECT_TRUE(enterHand(plain.match, plain.opt, P, 30).matchOver);
  EXPECT_TRUE(matchOver(plain.match, plain.opt));
  EXPECT_EQ(plain.match.GAMESCORE[2][P], 90);
  // The match takes no hand once it is over.
  const GameState before = plain;
  // A hand entered after the end still reports the match as over but changes neither points nor
  // boxes.
  EXPECT_TRUE(enterHand(plain.match, plain.opt, C, 50).matchOver);
  EXPECT_EQ(plain.match.GAMESCORE, before.match.GAMESCORE);
  EXPECT_EQ(plain.match.BOXES, before.match.BOXES);

  // With Hollywood the match ends only with game 3.
  GameState holly = freshMatch(true);
  // The first 60 enters game 1 alone and the second enters games 1 and 2, which leaves them at 120
  // and 60 with game 3 still empty.
  play(holly, {{P, 60}, {P, 60}});
  EXPECT_TRUE(gameFinished(holly.match, holly.opt, 1));
  EXPECT_FALSE(matchOver(holly.match, holly.opt));
  enterHand(holly.match, holly.opt, P, 60);  // game 2 reaches 120, game 3 gets 60
  EXPECT_TRUE(gameFinished(holly.match, holly.opt, 2));
  EXPECT_FALSE(matchOver(holly.match, holly.opt));
  EXPECT_TRUE(enterHand(holly.match, holly.opt, P, 60).matchOver);
  EXPECT_EQ(holly.match.GAMESCORE[3][P], 120);
}

TEST(HandEntry, BoxPointsRowsAndScrollAfterEighteenBoxes) {
  GameState s = freshMatch(false);
  // Set far above the points scored here, so that no game finishes and stops taking boxes.
  s.opt.GAMEPTS = 10000;
  // Win number i is worth i, so the value in a row tells which box landed there.
  for (int i = 1; i <= 17; ++i) enterHand(s.match, s.opt, P, i);
  enterHand(s.match, s.opt, C, 100);
  EXPECT_EQ(s.match.BOXSCROLL, 0);
  for (int r = 1; r <= 17; ++r) EXPECT_EQ(s.match.BOXPTS[1][P][r], r) << "row " << r;
  // By the chain the player's boxes are also in games 2 and 3 (one and two hands later).
  EXPECT_EQ(s.match.BOXPTS[2][P][1], 2);
  EXPECT_EQ(s.match.BOXPTS[3][P][1], 3);

  // The 18th box scrolls every game and column once: rows 1 and 2 join.
  enterHand(s.match, s.opt, P, 18);
  // There is one scroll for all games and columns, set by the longest column. Box n stands in row
  // n minus BOXSCROLL, and boxes that would fall above row 1 are summed in row 1.
  EXPECT_EQ(s.match.BOXSCROLL, 1);
  EXPECT_EQ(s.match.BOXPTS[1][P][1], 1 + 2);
  for (int r = 2; r <= 17; ++r) EXPECT_EQ(s.match.BOXPTS[1][P][r], r + 1) << "row " << r;
  EXPECT_EQ(s.match.BOXPTS[2][P][1], 2 + 3);
  // The player's chain reached game 2 one hand later, so it holds 17 boxes there. The common
  // scroll moves the last of them, worth 18, up to row 16 and leaves row 17 empty.
  EXPECT_EQ(s.match.BOXPTS[2][P][16], 18);
  EXPECT_EQ(s.match.BOXPTS[2][P][17], 0);
  EXPECT_EQ(s.match.BOXPTS[1][C][1], 100);

  // The computer's second box falls into the balance row of its column.
  enterHand(s.match, s.opt, C, 7);
  // Box 2 less a scroll of 1 gives row 1, so the 7 is added to the 100 already there.
  EXPECT_EQ(s.match.BOXPTS[1][C][1], 107);
  EXPECT_EQ(s.match.BOXPTS[1][C][2], 0);

  // Row sums always equal the game scores, however far the rows scrolled.
  for (int i = 0; i < 40; ++i) enterHand(s.match, s.opt, i % 3 ? P : C, 1 + i);
  int most = 0;
  for (int g = 1; g <= 3; ++g)
    most = std::max({most, int{s.match.BOXES[g][1]}, int{s.match.BOXES[g][2]}});
  EXPECT_EQ(s.match.BOXSCROLL, most - kBoxRows);
  for (int g = 1; g <= 3; ++g) {
    for (int k = 1; k <= 2; ++k) {
      int sum = 0;
      for (int r = 1; r <= kBoxRows; ++r) sum += s.match.BOXPTS[g][k][r];
      EXPECT_EQ(sum, s.match.GAMESCORE[g][k]) << "game " << g << " col " << k;
    }
  }
}

TEST(GameValue, TableOfGames) {
  struct Case {
    const char* name;
    int score1, score2, boxes1, boxes2;
    // Both results list winner, points, box bonus, game bonus, blitz bonus and total. The first
    // goes to the column ahead on points; the final one differs only when that total is negative.
    GameResult first, final;
  };
  // Default bonuses: BOXBONUS 25, GAMEBONUS 100, BLITZBONUS 100.
  const Case cases[] = {
      {"plain win", 110, 60, 5, 3, {P, 50, 50, 100, 0, 200}, {P, 50, 50, 100, 0, 200}},
      {"blitz", 105, 0, 4, 0, {P, 105, 100, 100, 100, 405}, {P, 105, 100, 100, 100, 405}},
      {"computer wins", 40, 120, 2, 4, {C, 80, 50, 100, 0, 230}, {C, 80, 50, 100, 0, 230}},
      {"loser with more boxes", 100, 80, 2, 4, {P, 20, -50, 100, 0, 70}, {P, 20, -50, 100, 0, 70}},
      {"negative total swaps", 100, 95, 2, 8, {P, 5, -150, 100, 0, -45}, {C, -5, 150, 100, 0, 245}},
      {"swap seen from the computer",
       95,
       100,
       8,
       2,
       {C, 5, -150, 100, 0, -45},
       {P, -5, 150, 100, 0, 245}},
      {"tie on points goes to the player first",
       100,
       100,
       3,
       3,
       {P, 0, 0, 100, 0, 100},
       {P, 0, 0, 100, 0, 100}},
  };
  for (const Case& c : cases) {
    // For 100 to 95 with 2 boxes to 8, the player's total is 5 - 150 + 100 = -45, so the game
    // passes to the computer. The points and box bonus change sign but the game bonus does not,
    // which gives -5 + 150 + 100 = 245 and not 45. With 2 boxes to 4 the total is 20 - 50 + 100 =
    // 70, and nothing is swapped.
    GameState s = freshMatch(false);
    setGame(s, 1, c.score1, c.score2, c.boxes1, c.boxes2);
    const GameTotals t = gameTotals(s.match, s.opt, 1);
    EXPECT_TRUE(t.finished) << c.name;
    EXPECT_EQ(t.first, c.first) << c.name;
    EXPECT_EQ(t.final, c.final) << c.name;
    EXPECT_EQ(t.swapped(), c.first.winner != c.final.winner) << c.name;
  }
  GameState open = freshMatch(false);
  // Both columns stand one point short of the 100 that finish a game.
  setGame(open, 1, 99, 99, 5, 5);
  EXPECT_FALSE(gameTotals(open.match, open.opt, 1).finished);
}

TEST(GameValue, BonusesFollowTheOptions) {
  GameState s = freshMatch(false);
  s.opt.GAMEPTS = 250;
  s.opt.BOXBONUS = 10;
  s.opt.GAMEBONUS = 50;
  s.opt.BLITZBONUS = 200;
  setGame(s, 1, 251, 0, 6, 0);
  EXPECT_FALSE(gameFinished(s.match, s.opt, 2));
  // 251 points, 6 boxes at 10 each, 50 for the game and 200 for the blitz make 561.
  EXPECT_EQ(gameTotals(s.match, s.opt, 1).final, (GameResult{P, 251, 60, 50, 200, 561}));
}

TEST(MatchTotals, HollywoodLeaderMarginAndWinner) {
  GameState s = freshMatch(true);
  setGame(s, 1, 110, 60, 5, 3);  // player +200
  setGame(s, 2, 20, 130, 1, 4);  // computer: 110 + 75 + 100 = 285
  setGame(s, 3, 50, 60, 2, 3);   // open
  // Also writes GAMEWIN and GAMENET into the match. A game still open leaves zeros there, as game
  // 3 does here.
  MatchTotals m = recordTotals(s.match, s.opt);
  EXPECT_EQ(m.finishedGames, 2);
  EXPECT_FALSE(m.over);
  // There is a leader as soon as the balance leans to one side, but the winner stays 0 until the
  // match is over.
  EXPECT_EQ(m.winner, 0);
  // The balance is seen from the player's side, so below zero means that the computer leads; the
  // margin is its size without the sign.
  EXPECT_EQ(m.balance, 200 - 285);
  EXPECT_EQ(m.leader, C);
  // The signs follow the leader: games the leader won are positive and the other side's negative.
  // When game 3 turns the lead to the player, the computer's 285 becomes -285.
  EXPECT_EQ(m.signedValue[1], -200);
  EXPECT_EQ(m.signedValue[2], 285);
  EXPECT_EQ(m.margin, 85);
  EXPECT_EQ(s.match.GAMEWIN, (std::array<int16_t, 4>{0, P, C, 0}));
  EXPECT_EQ(s.match.GAMENET, (std::array<int16_t, 4>{0, 200, 285, 0}));

  // Game 3 won by the player with a blitz-free 300 turns the match.
  setGame(s, 3, 150, 60, 6, 3);  // 90 + 75 + 100 = 265
  m = recordTotals(s.match, s.opt);
  EXPECT_TRUE(m.over);
  EXPECT_EQ(m.balance, 200 - 285 + 265);
  EXPECT_EQ(m.leader, P);
  EXPECT_EQ(m.winner, P);
  EXPECT_EQ(m.margin, 180);
  EXPECT_EQ(m.signedValue[2], -285);
}

TEST(MatchTotals, WithoutHollywoodGameOneDecides) {
  GameState s = freshMatch(false);
  setGame(s, 1, 100, 95, 2, 8);  // swapped to the computer
  // Finished by its points, yet left out of finishedGames and stored with no winner and no value.
  setGame(s, 2, 300, 0, 9, 0);   // never counts without Hollywood
  const MatchTotals m = recordTotals(s.match, s.opt);
  EXPECT_TRUE(m.over);
  EXPECT_EQ(m.finishedGames, 1);
  EXPECT_EQ(m.winner, C);
  EXPECT_EQ(m.games[1].final.total, 245);
  EXPECT_EQ(s.match.GAMEWIN[2], 0);
  EXPECT_EQ(s.match.GAMENET[2], 0);
}

TEST(Scores, ResetClearsEveryTableAndCount) {
  GameState s = freshMatch(true);
  s.opt.GAMEPTS = 10000;
  for (int i = 0; i < 30; ++i) {
    enterHand(s.match, s.opt, P, 9);
    // Over 30 hands, i % 2 and i % 3 pair each column with each kind of win five times, so no win
    // count is still zero before the reset.
    countWonHand(s.match, i % 2 ? P : C, static_cast<HandWin>(i % 3));
    countHandWithoutScore(s.match);
  }
  ASSERT_GT(s.match.BOXSCROLL, 0);
  // Set to a known value, because resetScores leaves the dealer as it is and the comparison below
  // covers the dealer too.
  s.match.DEALER = kPlayerDeals;
  resetScores(s.match);
  // Everything but the dealer, who is drawn afresh for the match.
  Match clean;
  clean.DEALER = kPlayerDeals;
  EXPECT_EQ(s.match, clean);
}

TEST(HandCounts, EveryEndOfAHandCountsOnceAndEachWinByItsKind) {
  struct End {
    // With 0 here the hand goes to countHandWithoutScore and the kind beside it is ignored.
    int column;  // 0: no score
    HandWin how;
  };
  struct Case {
    const char* name;
    std::vector<End> ends;
    int hands;
    std::array<int, 2> gins, knocks, underknocks;  // player, computer
  };
  constexpr HandWin kGin = HandWin::kGin, kKnock = HandWin::kKnock, kUnder = HandWin::kUnderknock;
  const Case cases[] = {
      {"none yet", {}, 0, {0, 0}, {0, 0}, {0, 0}},
      {"a player's gin", {{P, kGin}}, 1, {1, 0}, {0, 0}, {0, 0}},
      {"no score only", {{0, kGin}, {0, kKnock}}, 2, {0, 0}, {0, 0}, {0, 0}},
      {"each kind on each side",
       {{C, kKnock}, {P, kUnder}, {0, kGin}, {C, kGin}, {P, kKnock}, {C, kUnder}, {C, kKnock}},
       7,
       {0, 1},
       {1, 2},
       {1, 1}},
  };
  for (const Case& c : cases) {
    Match m;
    for (const End& e : c.ends) {
      if (e.column == 0) {
        countHandWithoutScore(m);
      } else {
        // Raises handsPlayed itself along with the one count for its kind, so a won hand must not
        // also be given to countHandWithoutScore. In the last case six wins and one hand with no
        // score make 7.
        countWonHand(m, e.column, e.how);
      }
    }
    EXPECT_EQ(m.handsPlayed, c.hands) << c.name;
    for (int k : {P, C}) {
      EXPECT_EQ(m.gins[k], c.gins[k - 1]) << c.name << " column " << k;
      EXPECT_EQ(m.knocks[k], c.knocks[k - 1]) << c.name << " column " << k;
      EXPECT_EQ(m.underknocks[k], c.underknocks[k - 1]) << c.name << " column " << k;
    }
    // The counts touch no score.
    EXPECT_EQ(m.GAMESCORE, Match{}.GAMESCORE) << c.name;
  }
}

TEST(Scores, ScoreColumnFollowsThePlayerNotTheDealer) {
  GameState s;
  // The player sits on side 2 first and on side 1 afterwards. The score column must stay P both
  // times, or points would change owner when the sides do.
  s.sides.PLYR = 2;
  s.sides.COMP = 1;
  EXPECT_EQ(scoreColumn(s.sides, 2), P);
  EXPECT_EQ(scoreColumn(s.sides, 1), C);
  s.sides.PLYR = 1;
  s.sides.COMP = 2;
  EXPECT_EQ(scoreColumn(s.sides, 1), P);
}

}  // namespace
}  // namespace qav
