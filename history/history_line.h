// One line of the history file: a finished match as plain text that other
// tools can read (cut, awk, a spreadsheet).
//
// A line is 14 fields separated by one tab, ending in a line feed (a carriage
// return before it is taken too):
//   1  the line's version: 1
//   2  when the match ended, local time with its offset from UTC,
//      2024-05-01T14:03:22+02:00
//   3  the variants: standard, hollywood, oklahoma or hollywood+oklahoma
//   4  the player's name (escaped, see below; may be empty)
//   5  the winner: player or computer
//   6  the player's total, 7 the computer's total
//   8  the hands played
//   9  the player's gins, 10 knocks, 11 underknocks
//  12  the computer's gins, 13 knocks, 14 underknocks
// Numbers are decimal, 1 to 9 digits. Every field is UTF-8 text without
// control characters; in the name a backslash starts an escape: \\ is a
// backslash, \t a tab, \n a line feed, \r a carriage return, and \xNN (two
// hex digits) the byte NN, written for every other control character (C0,
// DEL, and each byte of a C1 control) and every byte that is not part of
// valid UTF-8. So any name fits in its field and reads back byte for byte.
// A line of another version, of another number of fields, or with a field
// out of its form or range is damaged: readers skip it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "history/match_record.h"

namespace history {

// The version this program writes and reads.
inline constexpr std::string_view kLineVersion = "1";
// The longest line a reader takes (a line of this program is at most about
// 400 bytes); a longer one is damaged.
inline constexpr size_t kMaxLineBytes = 512;

// The record's line, without its line end. The record must be storable
// (recordProblem gives ""), or the line will not read back.
std::string formatLine(const MatchRecord& record);

struct ParsedLine {
  std::optional<MatchRecord> record;
  std::string problem;  // when there is no record: why, in a few words
};

// A line without its line feed (a carriage return at its end is dropped).
ParsedLine parseLine(std::string_view line);

// The name as its field holds it, and back (nullopt: an escape that is not
// one of the above, or a control character or non-UTF-8 byte left raw).
std::string escapeName(std::string_view name);
std::optional<std::string> unescapeName(std::string_view field);

}  // namespace history
