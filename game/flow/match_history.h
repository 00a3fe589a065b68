// A finished match remembered: the line it adds to the history file, made
// from the match's score tables and counts and the options it was played
// with, at the time of the console's clock; a line that cannot be added is
// said in the message area and the game goes on.
#pragma once

#include <ctime>
#include <string>

#include "console/console.h"
#include "game/dialog/game.h"
#include "history/match_record.h"

namespace qav {

// The record of a match that is over (its time left unset): the variants and
// the name as the screens show them, the totals and the winner as the Game
// Score sheet figures them, the hands played and won.
history::MatchRecord matchRecord(const Match& m, const Options& o);

// The moment the console's clock shows: its time of day on the local day of
// `system` (the system's clock) or the day before or after, whichever comes
// nearest to `system`, so a clock read just before midnight keeps its day.
std::time_t clockMoment(console::TimeOfDay clock, std::time_t system);

// Every match played to its end adds its line to the history file at path
// from now on (the program's own choice: a game put together elsewhere keeps
// no history).
void rememberMatches(MatchFiles& f, const std::string& path = history::kHistoryFile);

// Adds the line of the match that just ended to g.historyFile (nothing when
// none is set). Returns "" when it was added, else why not.
std::string rememberMatch(Game& g);

// Shows why a match was not remembered in the message area (rows 22 and 23,
// left for the wait that follows on row 24); nothing for "".
void showUnremembered(Game& g, const std::string& why);

}  // namespace qav
