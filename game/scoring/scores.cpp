// The score arithmetic of a match: hand entry, game values and match totals.
#include "game/scoring/scores.h"

#include <algorithm>

#include "game/state/state.h"

namespace qav {

namespace {

constexpr int kGames = 3;

int16_t to16(int v) {
  return static_cast<int16_t>(v);
}

// The other score column: the computer's for the player's, and back.
int otherColumn(int column) {
  return kPlayerColumn + kComputerColumn - column;
}

// Steps of a game's value for winner column w; loser is the other column.
GameResult resultFor(const GameState& s, int g, int w) {
  const int l = otherColumn(w);
  GameResult r;
  r.winner = w;
  r.points = s.GAMESCORE[g][w] - s.GAMESCORE[g][l];
  r.boxes = (s.BOXES[g][w] - s.BOXES[g][l]) * s.opt.BOXBONUS;
  r.game = s.opt.GAMEBONUS;
  r.blitz = s.BOXES[g][l] == 0 ? s.opt.BLITZBONUS : 0;
  r.total = r.points + r.boxes + r.game + r.blitz;
  return r;
}

// One scroll of the box rows of every game and column: row 2 joins the
// balance row 1 and rows 3..17 move up by one.
void scrollBoxRows(GameState& s) {
  for (int g = 1; g <= kGames; ++g) {
    for (int k = 1; k <= 2; ++k) {
      auto& rows = s.BOXPTS[g][k];
      rows[1] = to16(rows[1] + rows[2]);
      std::copy(rows.begin() + 3, rows.begin() + kBoxRows + 1, rows.begin() + 2);
      rows[kBoxRows] = 0;
    }
  }
  ++s.BOXSCROLL;
}

int mostBoxes(const GameState& s) {
  int m = 0;
  for (int g = 1; g <= kGames; ++g) m = std::max({m, int{s.BOXES[g][1]}, int{s.BOXES[g][2]}});
  return m;
}

}  // namespace

void resetScores(GameState& s) {
  s.BOXES = {};
  s.GAMESCORE = {};
  s.BOXPTS = {};
  s.BOXSCROLL = 0;
  s.GAMEWIN = {};
  s.GAMENET = {};
}

int scoreColumn(const Sides& s, int hand) {
  return hand == s.PLYR ? kPlayerColumn : kComputerColumn;
}

int lastGame(const GameState& s) {
  return s.opt.HOLLYWOOD ? kGames : 1;
}

bool gameFinished(const GameState& s, int g) {
  return s.GAMESCORE[g][1] >= s.opt.GAMEPTS || s.GAMESCORE[g][2] >= s.opt.GAMEPTS;
}

int curGame(const GameState& s) {
  int g = 1;
  while (g <= kGames && gameFinished(s, g)) ++g;
  return g;
}

bool matchOver(const GameState& s) {
  return gameFinished(s, lastGame(s));
}

HandEntry enterHand(GameState& s, int w, int handScore) {
  HandEntry e;
  if (matchOver(s) || curGame(s) > kGames) {
    e.matchOver = matchOver(s);
    return e;
  }

  // The chain: a column's first box of a game goes into that game only, its
  // second also into the next game, and so on up to game 3.
  for (int g = curGame(s); g <= kGames; ++g) {
    s.GAMESCORE[g][w] = to16(s.GAMESCORE[g][w] + handScore);
    s.BOXES[g][w] = to16(s.BOXES[g][w] + 1);
    e.credited[g] = true;
    if (s.BOXES[g][w] <= 1) break;
  }

  // A hand adds at most one box per game, so one scroll keeps every box row
  // within rows 1..17.
  if (mostBoxes(s) > s.BOXSCROLL + kBoxRows) scrollBoxRows(s);

  for (int g = 1; g <= kGames; ++g) {
    if (!e.credited[g]) continue;
    const int r = s.BOXES[g][w] - s.BOXSCROLL;
    if (s.BOXSCROLL == 0 || r >= 2) {
      s.BOXPTS[g][w][r] = to16(handScore);
    } else {
      s.BOXPTS[g][w][1] = to16(s.BOXPTS[g][w][1] + handScore);
    }
  }

  s.DEALER = w == kPlayerColumn ? 'P' : 'C';
  e.matchOver = matchOver(s);
  return e;
}

GameTotals gameTotals(const GameState& s, int g) {
  GameTotals t;
  if (!gameFinished(s, g)) return t;
  t.finished = true;
  const int w = s.GAMESCORE[g][1] >= s.GAMESCORE[g][2] ? kPlayerColumn : kComputerColumn;
  t.first = resultFor(s, g, w);
  t.final = t.first.total < 0 ? resultFor(s, g, otherColumn(w)) : t.first;
  return t;
}

MatchTotals matchTotals(const GameState& s) {
  MatchTotals m;
  const int last = lastGame(s);
  for (int g = 1; g <= last; ++g) {
    m.games[g] = gameTotals(s, g);
    if (!m.games[g].finished) continue;
    ++m.finishedGames;
    const GameResult& r = m.games[g].final;
    m.balance += r.winner == kPlayerColumn ? r.total : -r.total;
  }
  m.leader = m.balance >= 0 ? kPlayerColumn : kComputerColumn;
  for (int g = 1; g <= last; ++g) {
    if (!m.games[g].finished) continue;
    const GameResult& r = m.games[g].final;
    m.signedValue[g] = r.winner == m.leader ? r.total : -r.total;
    m.margin += m.signedValue[g];
  }
  m.over = matchOver(s);
  if (m.over) m.winner = s.opt.HOLLYWOOD ? m.leader : m.games[1].final.winner;
  return m;
}

MatchTotals recordTotals(GameState& s) {
  MatchTotals m = matchTotals(s);
  for (int g = 1; g <= kGames; ++g) {
    s.GAMEWIN[g] = to16(m.games[g].finished ? m.games[g].final.winner : 0);
    s.GAMENET[g] = to16(m.games[g].finished ? m.games[g].final.total : 0);
  }
  return m;
}

}  // namespace qav
