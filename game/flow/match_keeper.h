// The match kept in a file beside QAV!.OPT (QAV!.SAV, see
// game/scoring/match_save.h), so that an ending the player did not choose (a
// hang-up, a signal, the end of input) loses at most the hand in play: the
// file is written at the start of every hand, offered again when the game
// starts, and removed when the player leaves on purpose (F8, or no further
// match) or the match is over.
//
// Keeping is the program's alone: main switches it on (Game::matchFile), so the
// loop run by the tests, the soak, self-play and the benchmarks leaves no file
// behind. A game claims the kept match of its folder for its whole life
// (claimKeptMatch): a second game started in the same folder meanwhile
// neither offers, removes nor writes it, and plays without keeping.
#pragma once

#include <string>

#include "game/dialog/game.h"
#include "game/flow/loop.h"
#include "game/scoring/match_save.h"
#include "posix/folder_claim.h"

namespace qav {

// Keeps matches in the file at path from now on (f.matchFile).
void keepMatches(MatchFiles& f, const std::string& path = kMatchSaveFile);

// Claims the kept match at path for this game and keeps matches there
// (keepMatches), unless another game claims it: then nothing is kept
// (f.matchFile stays as it was). The claim lasts as long as what is returned.
// Where no claim can be made at all (a folder without locks), matches are
// kept as before.
[[nodiscard]] posix::FolderClaim claimKeptMatch(MatchFiles& f,
                                                const std::string& path = kMatchSaveFile);

// At the start of a hand, once the dealer is known: the match in play (its
// rules and scores) goes into the file by the safe replace (the old file
// stays on any failure). A match that is over keeps nothing (the file goes).
// Returns why the match could not be kept, the first time only
// (f.matchFileFailed); "" else.
std::string keepMatchAtHandStart(MatchFiles& f, const Options& rules, const Match& m);

// The failure of keepMatchAtHandStart in the message area, and a key.
void showKeepFailure(Game& g, const std::string& why);

// The player left on purpose (a confirmed F8: the game's leaveHook), or the
// match is over: the kept match goes.
void letGoOfMatch(const MatchFiles& f);

// At start-up, before the Play Options dialog: a kept match is offered in a
// framed question on the table. Y puts its rules and scores back and returns
// kNewHand (the same dealer deals the hand afresh); N removes the file and
// returns kNewGame. A file that cannot be taken is refused with a note
// naming why, and removed once the player has seen it (kNewGame). Without a
// kept match (or keeping) nothing is shown: kNewGame.
Entry offerKeptMatch(Game& g);

// The same, after claimKeptMatch: where another game claims the kept match, a
// framed note says so instead, and a key leads on to a new game (kNewGame).
Entry offerKeptMatch(Game& g, const posix::FolderClaim& claim);

}  // namespace qav
