// The text of a kept match: what the game needs to deal an interrupted hand
// again and go on with the match (the rules it is played by, who deals, every
// score table and counter), written at the start of every hand and read back
// when the game starts again. Pure: the file itself is the flow's.
//
// The form, version 1. Lines end in LF and come in this order; a line that
// starts with '#' is a comment. Words are separated by one blank; a number is
// plain decimal, '-' before a negative one, no leading zeros.
//
//   QAV!.SAV 1                 what the file is, and the version of its form
//   # ...                      a line saying what the file is for
//   dealer C                   who deals the hand: C the computer, P the player
//   current-game 1             the game the next won hand goes into (1..3)
//   game-points 100            GAMEPTS     0..1000  (the ranges the options file
//   gin-bonus 20               GINBONUS    0..100    allows; the colours are not
//   underknock-bonus 10        UNDERBONUS  0..100    the match's and not kept)
//   box-bonus 25               BOXBONUS    0..100
//   game-bonus 100             GAMEBONUS   0..1000
//   blitz-bonus 100            BLITZBONUS  0..1000
//   hollywood no               HOLLYWOOD   yes or no
//   oklahoma yes               OKLAHOMA    yes or no
//   name "Player"              PLAYERNAME, at most 7 characters between double
//                              quotes: printable ASCII as itself except " and
//                              \, every other byte as \xHH (two hex digits)
//   box-scroll 0               BOXSCROLL
//   game 1 player boxes 2 points 35 rows 20 15 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0
//                              BOXES, GAMESCORE and the 17 rows of BOXPTS of
//                              one game and column; games 1, 2 and 3, each
//                              player then computer (games 2 and 3 are kept
//                              without Hollywood too: the chain fills them)
//   result 1 none 0            GAMEWIN (none, player, computer) and GAMENET of
//   result 2 none 0            games 1..3: a finished game's winner and value
//   result 3 none 0            as the score sheet last worked them out
//   hands 7                    handsPlayed, 0..999999999 (kMaxHandCount, where
//                              the game's counts stay) like the counts below
//   won player gins 1 knocks 2 underknocks 0
//   won computer gins 0 knocks 1 underknocks 1
//                              gins, knocks, underknocks of each column
//   check 0123456789abcdef     FNV-1a (64 bits, hex) of every byte before it
//
// Reading takes nothing that the rules could not have made: the values within
// the ranges above, the box rows adding up to the points, the box counts as
// the Hollywood chain leaves them, the scroll as the box counts make it, the
// results as the finished games give them, the hands won as the boxes count
// them, a match not yet over. A file that fails is refused whole with one
// short reason.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "game/state/state.h"
#include "shared/options.h"

namespace qav {

constexpr const char* kMatchSaveFile = "QAV!.SAV";
constexpr int kMatchSaveVersion = 1;
// A kept match is about 1 KiB; a file larger than this is no kept match.
constexpr size_t kMaxMatchSaveBytes = 16 * 1024;
// The longest reason a refusal gives, so that it fits on one line of a note.
constexpr size_t kMaxReasonLength = 34;

// A match as it was kept: the options it is played by (only the match's
// own are kept: the points, the bonuses, the variants and the name; the
// colours are the base's) and the match.
struct KeptMatch {
  Options rules;
  Match match;
};

// The file's text for the match in play under these options.
std::string formatMatchSave(const Options& rules, const Match& m);

// What reading found: the match, or why it is refused (a short sentence of at
// most kMaxReasonLength characters, plain ASCII).
struct MatchSaveRead {
  std::optional<KeptMatch> kept;
  std::string problem;
};

// Reads the text; the colours of the match's rules are taken from base.
MatchSaveRead parseMatchSave(std::string_view bytes, const Options& base);

// The last line of the text, "check " and the sum of the bytes before it,
// with its line end: what makes a text written by other means (a tool, a
// test) one the reading takes.
std::string matchSaveCheckLine(std::string_view before);

// Why this match could not be kept as it stands (the checks of the reading),
// "" when it can. The name counts as it is shown (its first 7 characters).
std::string matchSaveProblem(const Options& rules, const Match& m);

// Copies the options that belong to a match (points, bonuses, variants and
// the name) from `from` into `to`; the colours of `to` stay.
void takeMatchRules(Options& to, const Options& from);

}  // namespace qav
