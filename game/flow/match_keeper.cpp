// The kept match: its file written at each hand start, offered at start-up,
// removed when the player leaves on purpose or the match is over.
#include "game/flow/match_keeper.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "game/dialog/keys.h"
#include "game/dialog/messages.h"
#include "game/scoring/scores.h"
#include "game/table/draw.h"
#include "game/table/layout.h"
#include "posix/read_file.h"
#include "posix/replace_file.h"
#include "shared/frame.h"

namespace qav {

namespace {

// The frame of the question and the note: a double line around rows 8..14,
// columns 2..39 of the table page; their text starts at column 4.
constexpr int kFrameTop = 8, kFrameBottom = 14, kFrameLeft = 2, kFrameRight = 39;
constexpr int kTextCol = 4;
// Which of the folder's claims is the kept match's.
constexpr off_t kKeptMatchSlot = 0;

// The table page cleared, its title as on the table, and the frame, in
// PRINTCLR on TABLECLR.
void drawFramedPage(Game& g) {
  const int fg = g.opt.PRINTCLR, bg = g.opt.TABLECLR;
  g.con.color(fg, bg);
  g.con.cls();
  writeAt(g, kTitleRow, kTitleCol, kTitle, fg, bg);
  drawDoubleFrame(g.con, kFrameTop, kFrameLeft, kFrameRight - kFrameLeft + 1,
                  kFrameBottom - kFrameTop + 1);
}

void say(Game& g, int row, std::string_view text) {
  writeAt(g, row, kTextCol, text, g.opt.NOTECLR, g.opt.TABLECLR);
}

// Whether the name is one the game may remove: a file, or a link (the link
// goes, never what it leads to); a folder, a pipe or a device stays.
bool removable(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode));
}

void removeKept(const std::string& path) {
  if (removable(path)) ::unlink(path.c_str());
}

// The note that another game keeps its match here; then a key.
void showKeptElsewhere(Game& g) {
  drawFramedPage(g);
  say(g, 10, "A match is kept by another window.");
  say(g, 11, "QAV!.SAV stays as it is.");
  say(g, 13, "This game will not be kept.");
  waitForAnyKey(g);
}

// "Y" resumes the kept match, "N" lets it go.
bool askToResume(Game& g) {
  drawFramedPage(g);
  say(g, 10, "Your last match was not finished.");
  say(g, 11, "Would you like to go on with it?");
  g.pen.ROW = 11;  // the answer's label goes on the next row, at column 15
  g.pen.COL = kTextCol;
  return askYesNo(g) == 'Y';
}

// The note that a kept match cannot be taken: why, and what becomes of the
// file; then a key.
void showRefusal(Game& g, std::string_view why, bool willGo) {
  drawFramedPage(g);
  say(g, 10, "QAV!.SAV cannot be resumed.");
  say(g, 11, why.substr(0, kMaxReasonLength));
  say(g, 13, willGo ? "The file will be removed." : "Remove it to keep matches.");
  waitForAnyKey(g);
}

// Why the file at path holds no match to resume, or the match.
MatchSaveRead readKept(const std::string& path, const Options& base) {
  const posix::FileRead f = posix::readRegularFile(path, kMaxMatchSaveBytes + 1);
  MatchSaveRead read;
  if (f.notRegular)
    read.problem = "It is not a regular file.";
  else if (f.error != 0)
    read.problem = std::string("Unreadable: ") + std::strerror(f.error);
  else
    read = parseMatchSave(f.bytes, base);
  return read;
}

}  // namespace

void keepMatches(MatchFiles& f, const std::string& path) {
  f.matchFile = path;
  f.matchFileFailed = false;
}

posix::FolderClaim claimKeptMatch(MatchFiles& f, const std::string& path) {
  const size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "."
                             : slash == 0               ? "/"
                                                        : path.substr(0, slash);
  posix::FolderClaim claim(folder.c_str(), kKeptMatchSlot);
  if (claim.state() != posix::FolderClaim::State::kElsewhere) keepMatches(f, path);
  return claim;
}

std::string keepMatchAtHandStart(MatchFiles& f, const Options& rules, const Match& m) {
  if (f.matchFile.empty()) return "";
  if (matchOver(m, rules)) {
    // Nothing is left to play (a game of 0 points is over before it starts).
    removeKept(f.matchFile);
    return "";
  }
  std::string why = matchSaveProblem(rules, m);
  if (why.empty()) why = posix::replaceFile(f.matchFile, formatMatchSave(rules, m));
  if (why.empty() || f.matchFileFailed) return "";
  f.matchFileFailed = true;
  return why;
}

void showKeepFailure(Game& g, const std::string& why) {
  beginMessage(g);
  g.con.print("This match cannot be kept in QAV!.SAV:");
  nextMessageLine(g);
  g.con.print(why.substr(0, console::kCols));
  waitForAnyKey(g);
}

void letGoOfMatch(const MatchFiles& f) {
  if (!f.matchFile.empty()) removeKept(f.matchFile);
}

Entry offerKeptMatch(Game& g) {
  const std::string& path = g.files.matchFile;
  if (path.empty()) return Entry::kNewGame;
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0 && errno == ENOENT) return Entry::kNewGame;

  // A question of the start: no function key is served (their screens go
  // back to the table page).
  stopServingFunctionKeys(g.keys);
  const MatchSaveRead read = readKept(path, g.opt);
  if (!read.kept) {
    const bool willGo = removable(path);
    showRefusal(g, read.problem, willGo);
    if (willGo) removeKept(path);
    return Entry::kNewGame;
  }
  if (!askToResume(g)) {
    removeKept(path);
    return Entry::kNewGame;
  }
  takeMatchRules(g.opt, read.kept->rules);
  g.match = read.kept->match;
  return Entry::kNewHand;
}

Entry offerKeptMatch(Game& g, const posix::FolderClaim& claim) {
  if (claim.state() != posix::FolderClaim::State::kElsewhere) return offerKeptMatch(g);
  stopServingFunctionKeys(g.keys);
  showKeptElsewhere(g);
  return Entry::kNewGame;
}

}  // namespace qav
