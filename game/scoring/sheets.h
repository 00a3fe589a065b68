// The two score sheets on page 2: Box Scores (F3) and Game Score (F4, and after
// every scored hand), with the game results, the match totals and the
// game-end message.
#pragma once

#include "game/dialog/game.h"

namespace qav {

// F3: box rows, balance row and total row of every shown game; a key; back.
void boxScoresSheet(Game& g);
// F4: boxes and points, the results of finished games, the totals and the
// end message when the match is over; a key; back to the table.
void gameScoreSheet(Game& g);

// The parts of the Game Score sheet, drawn on the written page.
void drawGameScores(Game& g);      // title, names, headers, boxes and points
int drawGameResults(Game& g);      // results block of finished games; returns how many
void drawMatchTotals(Game& g);     // totals block (two or more finished games)
void drawGameEndMessage(Game& g);  // "I win this time." / "Congratulations"

}  // namespace qav
