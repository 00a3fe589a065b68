// The line of a finished match in the history file.
#include "game/flow/match_history.h"

#include "console/cp437.h"
#include "game/dialog/messages.h"
#include "game/scoring/scores.h"
#include "history/history_file.h"
#include "shared/screen_text.h"

namespace qav {

namespace {

// Builds one history record from a finished match and appends it: matchRecord gathers totals,
// counts and options, clockMoment supplies the end time, and rememberMatch joins the two. Nothing
// is written while historyFile is empty. Failures travel back as text for showUnremembered to
// print.
constexpr std::time_t kHalfDay = 12 * 60 * 60;

// The name in UTF-8 as the screens show it, without the blanks that pad it.
std::string recordedName(const Options& o) {
  std::string shown = shownName(o.PLAYERNAME);
  // For a name of blanks only, find_last_not_of gives npos and npos + 1 wraps to 0, so the whole
  // string goes.
  shown.erase(shown.find_last_not_of(' ') + 1);
  std::string out;
  for (const char c : shown) out += console::cp437ToUtf8(static_cast<uint8_t>(c));
  return out;
}

history::SideResult sideResult(const Match& m, const MatchTotals& t, int column) {
  history::SideResult r;
  // Only finished games won by this column add up: a win at 120 and a loss at 90 give 120.
  for (const GameTotals& game : t.games)
    if (game.finished && game.final.winner == column) r.total += game.final.total;
  r.gins = m.gins[column];
  r.knocks = m.knocks[column];
  r.underknocks = m.underknocks[column];
  return r;
}

}  // namespace

history::MatchRecord matchRecord(const Match& m, const Options& o) {
  const MatchTotals t = matchTotals(m, o);
  history::MatchRecord r;
  r.hollywood = o.HOLLYWOOD != 0;
  r.oklahoma = o.OKLAHOMA != 0;
  r.name = recordedName(o);
  r.winner = t.winner == kComputerColumn ? history::Side::kComputer : history::Side::kPlayer;
  r.hands = m.handsPlayed;
  r.player = sideResult(m, t, kPlayerColumn);
  r.computer = sideResult(m, t, kComputerColumn);
  return r;
}

std::time_t clockMoment(console::TimeOfDay clock, std::time_t system) {
  std::tm today{};
  localtime_r(&system, &today);
  // The clock's time on the day `shift` days from today's.
  const auto onDay = [&](int shift) {
    // A fresh copy for each call, because mktime rewrites its argument; a tm_mday of 0 becomes the
    // last day of the month before.
    std::tm day = today;
    day.tm_mday += shift;
    day.tm_hour = clock.hour;
    day.tm_min = clock.minute;
    day.tm_sec = clock.second;
    day.tm_isdst = -1;
    return std::mktime(&day);
  };
  const std::time_t t = onDay(0);
  if (t == static_cast<std::time_t>(-1)) return system;
  // With the clock at 23:59:58 and the system already at 00:00:01, t lies almost a day ahead, so
  // the day before is taken.
  if (t - system > kHalfDay) return onDay(-1);
  if (system - t > kHalfDay) return onDay(1);
  return t;
}

void rememberMatches(MatchFiles& f, const std::string& path) {
  f.historyFile = path;
}

std::string rememberMatch(Game& g) {
  if (g.files.historyFile.empty()) return "";
  history::MatchRecord r = matchRecord(g.match, g.opt);
  history::setEndTime(r, clockMoment(g.con.now(), std::time(nullptr)));
  return history::appendMatch(r, g.files.historyFile);
}

void showUnremembered(Game& g, const std::string& why) {
  if (why.empty()) return;
  const auto rows = fitRows(screenText(why), console::kCols, 2);
  beginMessage(g);
  for (size_t i = 0; i < rows.size(); ++i) {
    // The first row prints where beginMessage leaves off; only a second one needs the step down.
    if (i > 0) nextMessageLine(g);
    g.con.print(rows[i]);
  }
}

}  // namespace qav
