// Writes and reads the history file's lines: fields split at tabs, each
// checked for its form and range, the name escaped so that no byte of it can
// break a line or reach a terminal raw.
#include "history/history_line.h"

#include <array>
#include <vector>

#include "history/iso_time.h"
#include "posix/hex_escape.h"
#include "posix/safe_text.h"

namespace history {

namespace {

// formatLine and parseLine are the two directions of one layout: what the first joins with tabs,
// the second splits, checks field by field and turns back into a record. The order of the fields
// stands in both, so a change to one needs the same change in the other and in kFields. Only the
// name is escaped, since the other fields are made of digits, fixed words and the time. Parsing
// works on views into the caller's line, and the first check that fails ends it with a reason in
// place of a record.
constexpr size_t kFields = 14;
int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Whether text is UTF-8 without a control character.
bool isPlainText(std::string_view text) {
  // Empty text passes, which the field of an empty name needs.
  while (!text.empty()) {
    uint32_t code = 0;
    const size_t len = posix::decodeUtf8(text, code);
    if (len == 0 || posix::isControl(code)) return false;
    text.remove_prefix(len);
  }
  return true;
}

std::string variantsText(const MatchRecord& r) {
  if (r.hollywood && r.oklahoma) return "hollywood+oklahoma";
  if (r.hollywood) return "hollywood";
  if (r.oklahoma) return "oklahoma";
  return "standard";
}

// Both flags are set before the text is judged: an unknown word leaves both false and then fails
// the last test, while "standard" leaves both false and passes.
bool parseVariants(std::string_view text, MatchRecord& r) {
  r.hollywood = text == "hollywood" || text == "hollywood+oklahoma";
  r.oklahoma = text == "oklahoma" || text == "hollywood+oklahoma";
  return r.hollywood || r.oklahoma || text == "standard";
}

bool parseCount(std::string_view text, int32_t& out) {
  // Nine digits keep value at or below 999999999, which fits an int32_t, so the loop needs no
  // overflow check. A sign is refused; leading zeros pass, "007" giving 7.
  if (text.empty() || text.size() > 9) return false;
  int32_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  out = value;
  return true;
}

// Gives one field more than there are tabs, so even an empty line yields one empty field and
// parseLine may read f[0] unchecked. The views point into line's text and must not outlive it.
std::vector<std::string_view> splitTabs(std::string_view line) {
  std::vector<std::string_view> fields;
  for (;;) {
    const size_t tab = line.find('\t');
    fields.push_back(line.substr(0, tab));
    if (tab == std::string_view::npos) return fields;
    line.remove_prefix(tab + 1);
  }
}

ParsedLine damaged(std::string problem) {
  return {std::nullopt, std::move(problem)};
}

}  // namespace

std::string escapeName(std::string_view name) {
  std::string out;
  while (!name.empty()) {
    uint32_t code = 0;
    const size_t len = posix::decodeUtf8(name, code);
    // A byte that starts no valid sequence is escaped alone and decoding resumes at the next one,
    // so valid text after it stays readable.
    if (len == 0) {
      posix::appendHexEscape(out, static_cast<unsigned char>(name[0]));
      name.remove_prefix(1);
      continue;
    }
    if (code == '\\') {
      out += "\\\\";
    } else if (code == '\t') {
      out += "\\t";
    } else if (code == '\n') {
      out += "\\n";
    } else if (code == '\r') {
      out += "\\r";
    } else if (posix::isControl(code)) {
      // A C1 control takes two bytes in UTF-8, so U+0085 (C2 85) becomes two escapes, one for each
      // byte.
      for (size_t i = 0; i < len; ++i)
        posix::appendHexEscape(out, static_cast<unsigned char>(name[i]));
    } else {
      out.append(name.substr(0, len));
    }
    name.remove_prefix(len);
  }
  return out;
}

std::optional<std::string> unescapeName(std::string_view field) {
  // This judges the field as written; the decoded name may still hold controls or invalid UTF-8,
  // which is what the escapes are for.
  if (!isPlainText(field)) return std::nullopt;
  std::string out;
  for (size_t i = 0; i < field.size(); ++i) {
    if (field[i] != '\\') {
      out += field[i];
      continue;
    }
    if (++i == field.size()) return std::nullopt;
    switch (field[i]) {
      case '\\':
        out += '\\';
        break;
      case 't':
        out += '\t';
        break;
      case 'n':
        out += '\n';
        break;
      case 'r':
        out += '\r';
        break;
      case 'x': {
        // i stands on the x, so the two digits need three characters from here: a field ending in
        // \x4 leaves only 2 and is refused.
        if (field.size() - i < 3) return std::nullopt;
        const int high = hexValue(field[i + 1]), low = hexValue(field[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        out += static_cast<char>(high * 16 + low);
        i += 2;
        break;
      }
      default:
        return std::nullopt;
    }
  }
  return out;
}

std::string formatLine(const MatchRecord& r) {
  std::string line;
  const auto field = [&line](std::string_view text) {
    // An empty line marks the first field, which works because the version written first is never
    // empty; an empty name later still gets its tab.
    if (!line.empty()) line += '\t';
    line += text;
  };
  field(kLineVersion);
  field(formatIsoTime(r.endedAt, r.utcOffsetMinutes));
  field(variantsText(r));
  field(escapeName(r.name));
  field(r.winner == Side::kPlayer ? "player" : "computer");
  for (const int32_t n :
       {r.player.total, r.computer.total, r.hands, r.player.gins, r.player.knocks,
        r.player.underknocks, r.computer.gins, r.computer.knocks, r.computer.underknocks})
    field(std::to_string(n));
  return line;
}

ParsedLine parseLine(std::string_view line) {
  // Dropped before the length is checked, so the carriage return does not count towards
  // kMaxLineBytes.
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  if (line.size() > kMaxLineBytes)
    return damaged("longer than " + std::to_string(kMaxLineBytes) + " bytes");
  const std::vector<std::string_view> f = splitTabs(line);
  // Tested before the field count, so a line of another version is reported as that and not as one
  // with the wrong number of fields.
  if (f[0] != kLineVersion) return damaged("not a line of this version of the history");
  for (const std::string_view text : f)
    if (!isPlainText(text)) return damaged("a control character or bytes that are not UTF-8");
  if (f.size() != kFields)
    return damaged(std::to_string(f.size()) + " fields instead of " + std::to_string(kFields));

  MatchRecord r;
  const std::optional<Moment> ended = parseIsoTime(f[1]);
  if (!ended)
    return damaged("the time is not a date and time of the form 2024-05-01T14:03:22+02:00");
  r.endedAt = ended->utcSeconds;
  r.utcOffsetMinutes = ended->offsetMinutes;
  if (!parseVariants(f[2], r)) return damaged("the variants are not one of the four known");
  std::optional<std::string> name = unescapeName(f[3]);
  if (!name) return damaged("the name holds a backslash that starts no escape");
  r.name = std::move(*name);
  if (f[4] == "player")
    r.winner = Side::kPlayer;
  else if (f[4] == "computer")
    r.winner = Side::kComputer;
  else
    return damaged("the winner is neither player nor computer");
  // The order is that of formatLine's numbers. Entry i comes from f[5 + i], which the message
  // counts from one: i = 2 is r.hands, read from f[7] and named field 8.
  const std::array<int32_t*, 9> counts = {
      &r.player.total,  &r.computer.total,  &r.hands,
      &r.player.gins,   &r.player.knocks,   &r.player.underknocks,
      &r.computer.gins, &r.computer.knocks, &r.computer.underknocks};
  for (size_t i = 0; i < counts.size(); ++i)
    if (!parseCount(f[5 + i], *counts[i]))
      return damaged("field " + std::to_string(6 + i) + " is not a number of 1 to 9 digits");
  // Fields that are each well formed can still contradict one another, as when the winner has the
  // lower total; appendMatch applies the same rules before it writes.
  const std::string problem = recordProblem(r);
  if (!problem.empty()) return damaged(problem);
  return {std::move(r), ""};
}

}  // namespace history
