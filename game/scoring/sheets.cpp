// The Box Scores and Game Score sheets, drawn on page 2 from the score tables.
#include "game/scoring/sheets.h"

#include <algorithm>
#include <string>

#include "game/dialog/keys.h"
#include "game/dialog/messages.h"
#include "game/scoring/scores.h"
#include "game/table/draw.h"
#include "game/table/number_field.h"

namespace qav {

namespace {

void label(Game& g, int row, int col, std::string_view text) {
  writeAt(g, row, col, text, g.opt.PRINTCLR, g.opt.TABLECLR);
}

// Numbers stand in the note colour; a zero leaves its field blank.
void number(Game& g, int row, int col, int value, const std::string& text) {
  // The value is passed beside its text because the formatted field can't be tested for zero; on a
  // zero nothing is written, so whatever stood there stays.
  if (value != 0) writeAt(g, row, col, text, g.opt.NOTECLR, g.opt.TABLECLR);
}

std::string columnName(const Options& o, int column) {
  return column == kPlayerColumn ? shownName(o.PLAYERNAME) : std::string("Me");
}

void titleAndVariants(Game& g, std::string_view title) {
  label(g, 1, 15, title);
  if (g.opt.HOLLYWOOD || g.opt.OKLAHOMA) drawVariantBlock(g);
}

}  // namespace

void drawGameScores(Game& g) {
  titleAndVariants(g, "Game Score");
  label(g, 6, 4, shownName(g.opt.PLAYERNAME));
  label(g, 7, 4, "Me");
  for (int game = 1; game <= lastGame(g.opt); ++game) {
    // Each game takes ten columns: game 1 has its boxes at column 11 and its points at 15, game 2
    // at 21 and 25.
    const int base = 1 + 10 * game;
    label(g, 4, base + 1, "Game #" + std::to_string(game));
    label(g, 5, base + 1, "Box Pts");
    for (int k = 1; k <= 2; ++k) {
      const int boxes = g.match.BOXES[game][k], points = g.match.GAMESCORE[game][k];
      number(g, 5 + k, base, boxes, numberField(boxes, 3));
      number(g, 5 + k, base + 4, points, numberField(points, 4));
    }
  }
}

int drawGameResults(Game& g) {
  const MatchTotals totals = matchTotals(g.match, g.opt);
  // Game 1 alone decides whether the block appears, so no row labels are drawn while it is still
  // open.
  if (!gameFinished(g.match, g.opt, 1)) return 0;
  label(g, 10, 5, "Points");
  label(g, 11, 5, "Boxes");
  label(g, 12, 5, "Game");
  label(g, 13, 5, "Blitz");
  label(g, 14, 5, "  Total");
  int finished = 0;
  for (int game = 1; game <= lastGame(g.opt); ++game) {
    const GameTotals& t = totals.games[game];
    // An open game leaves its columns empty, since x follows the game's number and not how many
    // are finished.
    if (!t.finished) continue;
    ++finished;
    // Only the result that stands is written: writing the first one and then
    // the swapped one over it would leave pieces of the first name behind.
    const GameResult& r = t.final;
    const int x = 3 + 10 * game;
    const std::string name = columnName(g.opt, r.winner);
    if (r.winner == kPlayerColumn)
      label(g, 9, x + 5 - static_cast<int>(name.size()), name);
    else
      label(g, 9, x + 2, name);
    number(g, 10, x, r.points, signedNumberField(r.points, 4));
    number(g, 11, x, r.boxes, signedNumberField(r.boxes, 4));
    number(g, 12, x, r.game, signedNumberField(r.game, 4));
    number(g, 13, x, r.blitz, signedNumberField(r.blitz, 4));
    number(g, 14, x, r.total, signedNumberField(r.total, 4));
  }
  return finished;
}

void drawMatchTotals(Game& g) {
  const MatchTotals totals = matchTotals(g.match, g.opt);
  // A single finished game has nothing to be added to; its total already stands in the results
  // block.
  if (totals.finishedGames < 2) return;
  label(g, 17, 12, "TOTALS");
  int row = 18;
  for (int game = 1; game <= lastGame(g.opt); ++game) {
    const GameTotals& t = totals.games[game];
    if (!t.finished) continue;
    label(g, row, 2, std::to_string(game) + ". " + columnName(g.opt, t.final.winner));
    // Values are seen from the leader, not from the game's winner named on the same line, so they
    // can be added up to the leader's margin.
    const int value = totals.signedValue[game];
    number(g, row, 13, value, signedNumberField(value, 4));
    // The row moves on only for a finished game, so the lines close up: with games 1 and 3
    // finished they stand on rows 18 and 19.
    ++row;
  }
  // Three finished games fill rows 18 to 20, which leaves row 21 for the leader's margin.
  if (totals.finishedGames < 3) return;
  label(g, 21, 5, columnName(g.opt, totals.leader));
  number(g, 21, 12, totals.margin, signedNumberField(totals.margin, 5));
  label(g, 21, 18, "*");
}

void drawGameEndMessage(Game& g) {
  const MatchTotals totals = matchTotals(g.match, g.opt);
  // The winner is set only once the match is over; before that it is 0, which the test below would
  // take for a win by the player.
  if (!totals.over) return;
  if (totals.winner == kComputerColumn) {
    label(g, 17, 22, "I win this time.");
    label(g, 19, 22, "Good Game, " + shownName(g.opt.PLAYERNAME));
  } else {
    label(g, 17, 22, "Congratulations");
    label(g, 19, 22, shownName(g.opt.PLAYERNAME) + " wins !!!");
  }
}

void gameScoreSheet(Game& g) {
  // The page has to be open before the parts draw on it, and the key wait has to come before
  // closePage, or the sheet would be gone before it is read.
  openPage(g, kTextPage);
  drawGameScores(g);
  drawGameResults(g);
  drawMatchTotals(g);
  drawGameEndMessage(g);
  waitForAnyKey(g);
  closePage(g);
}

void boxScoresSheet(Game& g) {
  openPage(g, kTextPage);
  titleAndVariants(g, "Box Scores");
  const int games = lastGame(g.opt);
  for (int game = 1; game <= games; ++game) {
    const int col = 10 + 10 * (game - 1);
    label(g, 4, col, "Game #" + std::to_string(game));
    label(g, 5, col, "You  Me");
  }
  label(g, 5, 5, "Box");
  int rows = 0;
  for (int game = 1; game <= games; ++game)
    for (int k = 1; k <= 2; ++k) rows = std::max(rows, g.match.BOXES[game][k] - g.match.BOXSCROLL);
  rows = std::min(rows, kBoxRows);
  if (rows > 0) {
    for (int r = 1; r <= rows; ++r) {
      // r is the row on the sheet and in BOXPTS, n the number of the box it stands for: with a
      // BOXSCROLL of 3, row 2 shows box 5.
      const int n = g.match.BOXSCROLL + r;
      if (r == 1 && g.match.BOXSCROLL > 0)
        label(g, 5 + r, 4, " Bal");
      else
        number(g, 5 + r, 4, n, numberField(n, 3));
      for (int game = 1; game <= games; ++game) {
        for (int k = 1; k <= 2; ++k) {
          const int col = 9 + 10 * (game - 1) + 4 * (k - 1);
          const int value = g.match.BOXPTS[game][k][r];
          // A column with fewer boxes than the longest one stays blank from its end down.
          if (g.match.BOXES[game][k] >= n) number(g, 5 + r, col, value, numberField(value, 4));
        }
      }
    }
    // The total follows directly below the last box row, at the lowest on row 23 when all 17 rows
    // are used.
    label(g, 6 + rows, 2, "TOTAL *");
    for (int game = 1; game <= games; ++game)
      for (int k = 1; k <= 2; ++k) {
        const int value = g.match.GAMESCORE[game][k];
        number(g, 6 + rows, 9 + 10 * (game - 1) + 4 * (k - 1), value, numberField(value, 4));
      }
  }
  waitForAnyKey(g);
  closePage(g);
}

}  // namespace qav
