// The record of one finished match, as the history file keeps it: when it
// ended, how it was played, and how each side came out of it.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

namespace history {

// The history file beside QAV!.OPT in the game's folder.
inline constexpr const char* kHistoryFile = "QAV!.HIS";

// The most matches the file keeps: past this the oldest go.
inline constexpr int kMaxMatches = 10000;
// The longest name a record holds, in bytes of UTF-8 (a name of the game
// has at most 7 characters of 3 bytes each).
inline constexpr size_t kMaxNameBytes = 64;
// The largest count or total a record holds (nine digits in the file).
inline constexpr int32_t kMaxCount = 999999999;

enum class Side : uint8_t { kPlayer, kComputer };

// How one side came out of the match.
struct SideResult {
  // The side's total: the sum of the values of the games it won, each game's
  // value being the "Total" the Game Score sheet writes under that game
  // (points difference + box bonus + game bonus + blitz bonus, counted for
  // the side that comes out ahead). Without Hollywood only game 1 counts, so
  // the winner's total is that game's value and the loser's is 0. With
  // Hollywood the difference of the two totals is the margin the sheet shows
  // on its last line for the match leader. Never negative.
  int32_t total = 0;
  // The hands it won, by how: going gin, knocking (and not being undercut),
  // or undercutting the other side's knock (an underknock). A side's hands
  // won are the sum of the three.
  int32_t gins = 0;
  int32_t knocks = 0;
  int32_t underknocks = 0;

  int64_t handsWon() const { return int64_t{gins} + knocks + underknocks; }
  bool operator==(const SideResult&) const = default;
};

struct MatchRecord {
  // When the deciding game ended: seconds since 1970-01-01 00:00 UTC, and the
  // local time's offset from UTC at that moment in minutes (east positive,
  // -1439..1439), so the file shows the local time it was played at.
  int64_t endedAt = 0;
  int32_t utcOffsetMinutes = 0;
  // The variants the match was played with (its Play Options).
  bool hollywood = false;
  bool oklahoma = false;
  // The player's name as the screens show it, in UTF-8 (the game converts its
  // PC characters); at most kMaxNameBytes bytes, any bytes allowed.
  std::string name;
  // The side named the winner when the match ended: without Hollywood the
  // winner of game 1; with Hollywood the match leader, the player when the
  // player's total is at least the computer's. Its total is never below the
  // other side's.
  Side winner = Side::kPlayer;
  // Every hand of the match that came to an end: the scored ones and those
  // that ended with no score when the stock ran down; a hand dealt again by
  // F7 does not count. At least the hands both sides won.
  int32_t hands = 0;
  SideResult player;
  SideResult computer;

  const SideResult& side(Side s) const { return s == Side::kPlayer ? player : computer; }
  // The winner's total less the loser's: how far the match was won.
  int64_t margin() const;
  bool operator==(const MatchRecord&) const = default;
};

// Sets endedAt to when and utcOffsetMinutes to the local time's offset then
// (the process's time zone, TZ included).
void setEndTime(MatchRecord& record, std::time_t when);

// Why the record cannot be stored, or "" when it can: a count or total out of
// 0..kMaxCount, an offset out of range, a name too long, a winner whose total
// is below the loser's, fewer hands than were won.
std::string recordProblem(const MatchRecord& record);

}  // namespace history
