// The score arithmetic of a match: the entry of a won hand into the games
// (Hollywood chain, box rows and their scroll), the value of each finished
// game, the match totals and winner, the end of the match and the next dealer.
// Pure functions on the match's score tables (Match) and the options they
// count with; nothing here draws.
#pragma once

#include <array>

#include "game/state/state.h"
#include "shared/options.h"

namespace qav {

constexpr int kGames = 3;     // games a match keeps scores for (2 and 3 count with Hollywood)
constexpr int kBoxRows = 17;  // box rows kept per game and column
// The most hands a match counts (handsPlayed, gins, knocks, underknocks):
// nine digits, what the kept match and the history hold. A count stays there.
constexpr int kMaxHandCount = 999999999;

// Clears every score table, the box-row scroll and the hand counts for a new
// match.
void resetScores(Match& m);

// How the winner of a settled hand won it.
enum class HandWin {
  kGin,         // the knocker went gin
  kKnock,       // the knocker's knock was not undercut
  kUnderknock,  // the defender undercut the knock or tied it
};

// Counts a settled hand: one more hand played, and one more win of that kind
// for score column w (1 or 2); each count stays at kMaxHandCount.
void countWonHand(Match& m, int w, HandWin how);

// Counts a hand that ended with no score: one more hand played (up to
// kMaxHandCount).
void countHandWithoutScore(Match& m);

// Score column (1 player, 2 computer) of a hand index (PLYR or COMP).
int scoreColumn(const Sides& s, int hand);

// The last game that decides the match: 3 with Hollywood, else 1.
int lastGame(const Options& o);

// A game is finished once either column's score in it reaches GAMEPTS.
bool gameFinished(const Match& m, const Options& o, int g);

// The most boxes any column holds in any game (what the box-row scroll
// follows).
int mostBoxes(const Match& m);

// The lowest game whose two scores are both below GAMEPTS; 4 when none is open.
int curGame(const Match& m, const Options& o);

// The match is over once its deciding game (lastGame) is finished.
bool matchOver(const Match& m, const Options& o);

// What the entry of one won hand did.
struct HandEntry {
  std::array<bool, 4> credited{};  // games 1..3 that received the hand
  bool matchOver = false;          // the hand finished the deciding game
};

// Enters a hand won by score column w (1 or 2) for handScore points: the
// Hollywood chain, the box-row scroll, the box points, the results of the
// games it finishes (GAMEWIN, GAMENET) and the next dealer (the winner
// deals). A match already over takes no more hands.
HandEntry enterHand(Match& m, const Options& o, int w, int handScore);

// The value of one finished game, credited to column winner.
struct GameResult {
  int winner = 0;  // 1 player, 2 computer
  int points = 0;  // score difference
  int boxes = 0;   // box difference times BOXBONUS (may be negative)
  int game = 0;    // GAMEBONUS
  int blitz = 0;   // BLITZBONUS when the loser won no hand, else 0
  int total = 0;
  bool operator==(const GameResult&) const = default;
};

// A finished game's value: first for the column ahead on points (the player on
// a tie); when that total is negative, the other column takes the game and
// `final` holds its result. `first` is what a sheet writes before the swap.
struct GameTotals {
  bool finished = false;
  GameResult first;
  GameResult final;
  bool swapped() const { return first.winner != final.winner; }
};

// The value of game g (1..3); finished is false for a game still open.
GameTotals gameTotals(const Match& m, const Options& o, int g);

// Everything the Game Score sheet shows about finished games and the match.
struct MatchTotals {
  std::array<GameTotals, 4> games{};  // games 1..lastGame
  int finishedGames = 0;              // finished among games 1..lastGame
  int balance = 0;                    // running balance seen from the player
  int leader = kPlayerColumn;         // column ahead on the balance (player on 0)
  std::array<int, 4> signedValue{};   // each finished game's value for the leader
  int margin = 0;                     // the leader's margin (0 or more)
  bool over = false;                  // the match is over
  int winner = 0;                     // match winner once over: leader, or game 1's winner
};

// The match totals over games 1..lastGame.
MatchTotals matchTotals(const Match& m, const Options& o);

// Computes the match totals and keeps each finished game's winner and value in
// GAMEWIN and GAMENET. enterHand does it for every hand it enters; a match
// whose scores were set otherwise (a test) calls it itself.
MatchTotals recordTotals(Match& m, const Options& o);

}  // namespace qav
