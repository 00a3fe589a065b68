// The history file QAV!.HIS: one line a finished match (history_line.h),
// appended when a match ends and read by qav-rummy --history. The file keeps
// at most kMaxMatches lines: an append past that drops the oldest ones by the
// safe replace, so it is whole whatever happens during the rewrite.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "history/match_record.h"

namespace history {

// The largest file a reader or an append takes: far more than kMaxMatches
// lines of this program (about 100 bytes each, at most about 400), so a
// larger one is no history of the game's.
inline constexpr size_t kMaxFileBytes = size_t{8} << 20;
// The skipped lines a read names one by one; the rest are counted in a note.
inline constexpr size_t kMaxNotes = 20;

// Adds the record's line at the end of the file at path (the game's folder
// is its current folder): one write with O_APPEND, the file made with mode
// 0600 when missing. The name is reached as a save of the options file
// reaches it: a symbolic link of the user's leads to its file, resolved once;
// a link that took the place of the file meanwhile, anything but a regular
// file, and (run as root) another user's link to a file not theirs or a file
// not root's are refused. Appends of several programs at once are taken one
// after the other (a lock on the file). A file that does not end in a line
// end (a line torn by a full disk) gets one first, so the torn line stays a
// line of its own; a write that fails is taken back. When the file then holds
// more than kMaxMatches lines, it is rewritten with the last kMaxMatches.
// Returns "" when the line was added and the file is within its bound; else a
// sentence naming the file and why, for the caller's message (a record that
// could not be stored, or a file that could not be read or written, adds
// nothing; a rewrite that failed leaves the line added and is tried again at
// the next append).
std::string appendMatch(const MatchRecord& record, const std::string& path = kHistoryFile);

struct HistoryRead {
  bool found = false;                // the file is there (none: no matches yet)
  std::string error;                 // the file could not be read: why; nothing else is set
  std::vector<MatchRecord> matches;  // the lines read, in the file's order
  std::vector<std::string> notes;    // "QAV!.HIS line 7: skipped: ..." per damaged line
  size_t skipped = 0;                // the damaged lines, named or not
};

// Reads the file at path, never writing it: only a regular file (a pipe or a
// device is refused without waiting on it), a user's link followed as the
// options file's reader follows it, at most kMaxFileBytes (a larger file is
// refused whole). Every damaged line is skipped with a note naming its line
// number; blank lines are passed over. Messages name the file as shown (the
// path when none is given).
HistoryRead readHistory(const std::string& path = kHistoryFile, const std::string& shown = "");

// The same for the file's bytes; shown names the file in the notes.
HistoryRead parseHistory(std::string_view bytes, const std::string& shown = kHistoryFile);

}  // namespace history
