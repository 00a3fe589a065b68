// Lays out the summary and the table in fixed columns. Names are measured in
// characters after they are made safe, so the columns stay straight for any
// name (one character, one column: the game's names are PC characters).
#include "history/report.h"

#include <algorithm>
#include <cstdio>

#include "history/iso_time.h"
#include "history/summary.h"
#include "posix/safe_text.h"

namespace history {

namespace {

// A name longer than this is cut in the table.
constexpr size_t kNameColumns = 16;

using posix::characters;

// The name as the table shows it: safe for a terminal, without the blanks
// that pad it, at most kNameColumns characters, cut between whole characters
// of what is shown (never inside an escape); "" for a name of blanks.
std::string shownName(const std::string& name) {
  const size_t end = name.find_last_not_of(' ');
  if (end == std::string::npos) return "";
  return posix::terminalSafe(name.substr(0, end + 1), kNameColumns);
}

std::string padRight(const std::string& text, size_t width) {
  const size_t n = characters(text);
  return n >= width ? text : text + std::string(width - n, ' ');
}

std::string padLeft(const std::string& text, size_t width) {
  const size_t n = characters(text);
  return n >= width ? text : std::string(width - n, ' ') + text;
}

// "2024-05-01 14:03", the local time the match ended at.
std::string endedText(const MatchRecord& m) {
  const std::optional<LocalTime> t = localTime(m.endedAt, m.utcOffsetMinutes);
  if (!t) return "?";
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", t->year, t->month, t->day, t->hour,
                t->minute);
  return text;
}

std::string variantsCode(const MatchRecord& m) {
  if (!m.hollywood && !m.oklahoma) return "-";
  return std::string(m.hollywood ? "H" : "") + (m.oklahoma ? "O" : "");
}

std::string pair(int64_t player, int64_t computer) {
  return std::to_string(player) + "-" + std::to_string(computer);
}

std::string tenths(int64_t value) {
  const int64_t whole = (value < 0 ? -value : value) / 10;
  const int64_t tenth = (value < 0 ? -value : value) % 10;
  return std::string(value < 0   ? "-"
                     : value > 0 ? "+"
                                 : "") +
         std::to_string(whole) + "." + std::to_string(tenth);
}

std::string summaryText(const std::vector<MatchRecord>& matches) {
  const Summary s = summarize(matches);
  std::string out = "Matches played:      " + std::to_string(s.matches) + "\n";
  out += "Won:                 " + std::to_string(s.won) + "\n";
  out += "Lost:                " + std::to_string(s.lost) + "\n";
  out += "Best win:            ";
  if (s.bestWin) {
    const MatchRecord& best = matches[*s.bestWin];
    out += std::to_string(best.margin()) + " points, " + endedText(best) + "\n";
  } else {
    out += "none yet\n";
  }
  out += "Average margin:      " + tenths(s.averageMarginTenths()) + " points a match\n";
  out += "Longest run of wins: " + std::to_string(s.longestWinRun) + "\n";
  return out;
}

}  // namespace

std::string historyReport(const std::vector<MatchRecord>& matches, size_t shown) {
  if (matches.empty()) return "No matches yet.\n";
  std::string out = summaryText(matches);
  shown = std::min(shown, matches.size());
  if (shown == 0) return out;

  // One row of cells a match, under a row of headers; the first four columns
  // are text (left-aligned), the rest numbers.
  std::vector<std::vector<std::string>> rows = {
      {"Ended", "Var", "Name", "Winner", "Totals", "Hands", "Gins", "Knocks", "Under"}};
  for (auto m = matches.end() - static_cast<std::ptrdiff_t>(shown); m != matches.end(); ++m) {
    const std::string name = shownName(m->name);
    rows.push_back(
        {endedText(*m), variantsCode(*m), name, m->winner == Side::kPlayer ? name : "Computer",
         pair(m->player.total, m->computer.total), std::to_string(m->hands),
         pair(m->player.gins, m->computer.gins), pair(m->player.knocks, m->computer.knocks),
         pair(m->player.underknocks, m->computer.underknocks)});
  }
  std::vector<size_t> widths(rows[0].size(), 0);
  for (const auto& row : rows)
    for (size_t c = 0; c < row.size(); ++c) widths[c] = std::max(widths[c], characters(row[c]));

  out += "\n";
  out += shown == 1 ? "The last match" : "The last " + std::to_string(shown) + " matches";
  out += " (H Hollywood, O Oklahoma; pairs are player-computer):\n";
  for (const auto& row : rows) {
    std::string line;
    for (size_t c = 0; c < row.size(); ++c) {
      if (c > 0) line += "  ";
      line += c < 4 ? padRight(row[c], widths[c]) : padLeft(row[c], widths[c]);
    }
    line.erase(line.find_last_not_of(' ') + 1);
    out += line + "\n";
  }
  return out;
}

}  // namespace history
