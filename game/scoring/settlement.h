// Settling a hand after a gin or knock: the knock check of the player's count,
// the two announcement lines beside the hands, the result of the hand (gin,
// knock, underknock, tie) and what it is worth to its winner.
#pragma once

#include <array>
#include <string>

#include "game/dialog/game.h"
#include "game/scoring/scores.h"

namespace qav {

// The outcome of a settled hand; winner is a hand index.
struct HandResult {
  int winner = 0;
  int handPts = 0;  // points won, never negative
  int bonus = 0;    // GINBONUS on a gin, UNDERBONUS on an underknock or tie
  bool operator==(const HandResult&) const = default;
};

// The two sides of a settled hand, each as its hand index and its count, as
// types of their own so that the two can never be passed the wrong way round.
struct Knocker {
  int hand = 0;
  int count = 0;  // 0: gin
};
struct Defender {
  int hand = 0;
  int count = 0;
};

// The result of a hand from the knocker's and the defender's counts; the first
// rule that applies decides: gin, knock won, underknock, tie.
HandResult handResult(const Knocker& k, const Defender& d, const Options& o);

// How the hand was won, from the same counts: gin, a knock that stands, or
// an underknock (a tie too, which the defender wins).
HandWin handWin(int knockCount, int defenderCount);

// The hand's worth to its winner: bonus plus points, the points doubled when
// the up-card was a spade in Oklahoma (the bonus never is).
int handScore(const HandResult& r, bool spadeDouble);

// A number as the announcement lines write it: two places from 10, else one.
std::string shortNumber(int n);
// The knocker's announcement: "GIN !!!" or "KNOCK for " and the count.
std::string knockText(int knockCount);
// The result announcement: "<D> Point(s)", "UNDERKNOCK by <n>" or "UNDERKNOCK - Tie".
std::string resultText(int knockCount, int defenderCount);
// The two lines that refuse a knock above the limit.
std::array<std::string, 2> knockRefusal(const std::string& name, int count, int knockMax);

// True when the player's HANDCOUNT is within KNOCKMAX; otherwise shows the
// refusal in the message area, waits for a key and returns false.
bool knockCheck(Game& g);

// Blanks row 9, columns 1-9, and writes an arrow and text beside hand SETTLEH:
// a down arrow on row 12 for the player, an up arrow on row 10 for the computer.
void announce(Game& g, const std::string& text);

// Stage 1: KNOCKCOUNT = HANDCOUNT and the knocker's line; no wait.
void announceKnocker(Game& g);

// Stage 2: WINNER, HANDPTS, BONUS and HANDSCORE from the defender's HANDCOUNT,
// the result line beside the defender, then a wait for a key.
void announceResult(Game& g);

}  // namespace qav
