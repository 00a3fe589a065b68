// The score arithmetic of a match: hand entry, game values and match totals.
#include "game/scoring/scores.h"

#include <algorithm>
#include <cstdint>

namespace qav {

namespace {

// A table's value in 16 bits: one past their range (a huge option value, a
// box count at its top) stays at the end of the range instead of wrapping.
int16_t to16(int v) {
  return static_cast<int16_t>(std::clamp(v, int{INT16_MIN}, int{INT16_MAX}));
}

// One more of a count, up to kMaxHandCount.
void countOne(int& count) {
  if (count < kMaxHandCount) ++count;
}

// The other score column: the computer's for the player's, and back.
int otherColumn(int column) {
  return kPlayerColumn + kComputerColumn - column;
}

// Steps of a game's value for winner column w; loser is the other column.
GameResult resultFor(const Match& m, const Options& o, int g, int w) {
  const int l = otherColumn(w);
  GameResult r;
  r.winner = w;
  r.points = m.GAMESCORE[g][w] - m.GAMESCORE[g][l];
  r.boxes = (m.BOXES[g][w] - m.BOXES[g][l]) * o.BOXBONUS;
  r.game = o.GAMEBONUS;
  r.blitz = m.BOXES[g][l] == 0 ? o.BLITZBONUS : 0;
  r.total = r.points + r.boxes + r.game + r.blitz;
  return r;
}

// One scroll of the box rows of every game and column: row 2 joins the
// balance row 1 and rows 3..17 move up by one.
void scrollBoxRows(Match& m) {
  for (int g = 1; g <= kGames; ++g) {
    for (int k = 1; k <= 2; ++k) {
      auto& rows = m.BOXPTS[g][k];
      rows[1] = to16(rows[1] + rows[2]);
      std::copy(rows.begin() + 3, rows.begin() + kBoxRows + 1, rows.begin() + 2);
      rows[kBoxRows] = 0;
    }
  }
  ++m.BOXSCROLL;
}

}  // namespace

int mostBoxes(const Match& m) {
  int most = 0;
  for (int g = 1; g <= kGames; ++g) most = std::max({most, int{m.BOXES[g][1]}, int{m.BOXES[g][2]}});
  return most;
}

void resetScores(Match& m) {
  m.BOXES = {};
  m.GAMESCORE = {};
  m.BOXPTS = {};
  m.BOXSCROLL = 0;
  m.GAMEWIN = {};
  m.GAMENET = {};
  m.handsPlayed = 0;
  m.gins = {};
  m.knocks = {};
  m.underknocks = {};
}

void countWonHand(Match& m, int w, HandWin how) {
  countOne(m.handsPlayed);
  switch (how) {
    case HandWin::kGin:
      countOne(m.gins[w]);
      break;
    case HandWin::kKnock:
      countOne(m.knocks[w]);
      break;
    case HandWin::kUnderknock:
      countOne(m.underknocks[w]);
      break;
  }
}

void countHandWithoutScore(Match& m) {
  countOne(m.handsPlayed);
}

int scoreColumn(const Sides& s, int hand) {
  return hand == s.PLYR ? kPlayerColumn : kComputerColumn;
}

int lastGame(const Options& o) {
  return o.HOLLYWOOD ? kGames : 1;
}

bool gameFinished(const Match& m, const Options& o, int g) {
  return m.GAMESCORE[g][1] >= o.GAMEPTS || m.GAMESCORE[g][2] >= o.GAMEPTS;
}

int curGame(const Match& m, const Options& o) {
  int g = 1;
  while (g <= kGames && gameFinished(m, o, g)) ++g;
  return g;
}

bool matchOver(const Match& m, const Options& o) {
  return gameFinished(m, o, lastGame(o));
}

HandEntry enterHand(Match& m, const Options& o, int w, int handScore) {
  HandEntry e;
  if (matchOver(m, o) || curGame(m, o) > kGames) {
    e.matchOver = matchOver(m, o);
    return e;
  }

  // The chain: a column's first box of a game goes into that game only, its
  // second also into the next game, and so on up to game 3.
  for (int g = curGame(m, o); g <= kGames; ++g) {
    m.GAMESCORE[g][w] = to16(m.GAMESCORE[g][w] + handScore);
    m.BOXES[g][w] = to16(m.BOXES[g][w] + 1);
    e.credited[g] = true;
    if (m.BOXES[g][w] <= 1) break;
  }

  // A hand adds at most one box per game, so one scroll keeps every box row
  // within rows 1..17.
  if (mostBoxes(m) > m.BOXSCROLL + kBoxRows) scrollBoxRows(m);

  for (int g = 1; g <= kGames; ++g) {
    if (!e.credited[g]) continue;
    const int r = m.BOXES[g][w] - m.BOXSCROLL;
    if (m.BOXSCROLL == 0 || r >= 2) {
      m.BOXPTS[g][w][r] = to16(handScore);
    } else {
      m.BOXPTS[g][w][1] = to16(m.BOXPTS[g][w][1] + handScore);
    }
  }

  m.DEALER = w == kPlayerColumn ? kPlayerDeals : kComputerDeals;
  // A game this hand finished has its result from now on: the sheets and the
  // kept match read it, whether a sheet was drawn or not.
  recordTotals(m, o);
  e.matchOver = matchOver(m, o);
  return e;
}

GameTotals gameTotals(const Match& m, const Options& o, int g) {
  GameTotals t;
  if (!gameFinished(m, o, g)) return t;
  t.finished = true;
  const int w = m.GAMESCORE[g][1] >= m.GAMESCORE[g][2] ? kPlayerColumn : kComputerColumn;
  t.first = resultFor(m, o, g, w);
  t.final = t.first.total < 0 ? resultFor(m, o, g, otherColumn(w)) : t.first;
  return t;
}

MatchTotals matchTotals(const Match& m, const Options& o) {
  MatchTotals t;
  const int last = lastGame(o);
  for (int g = 1; g <= last; ++g) {
    t.games[g] = gameTotals(m, o, g);
    if (!t.games[g].finished) continue;
    ++t.finishedGames;
    const GameResult& r = t.games[g].final;
    t.balance += r.winner == kPlayerColumn ? r.total : -r.total;
  }
  t.leader = t.balance >= 0 ? kPlayerColumn : kComputerColumn;
  for (int g = 1; g <= last; ++g) {
    if (!t.games[g].finished) continue;
    const GameResult& r = t.games[g].final;
    t.signedValue[g] = r.winner == t.leader ? r.total : -r.total;
    t.margin += t.signedValue[g];
  }
  t.over = matchOver(m, o);
  if (t.over) t.winner = o.HOLLYWOOD ? t.leader : t.games[1].final.winner;
  return t;
}

MatchTotals recordTotals(Match& m, const Options& o) {
  MatchTotals t = matchTotals(m, o);
  for (int g = 1; g <= kGames; ++g) {
    m.GAMEWIN[g] = to16(t.games[g].finished ? t.games[g].final.winner : 0);
    m.GAMENET[g] = to16(t.games[g].finished ? t.games[g].final.total : 0);
  }
  return t;
}

}  // namespace qav
