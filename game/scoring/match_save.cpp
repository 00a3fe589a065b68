// The kept match's text: its form, and the reading that takes back only what
// the rules could have made.
#include "game/scoring/match_save.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "game/scoring/scores.h"
#include "posix/fnv1a.h"
#include "posix/hex_escape.h"

namespace qav {

namespace {

constexpr std::string_view kMagic = "QAV!.SAV ";
constexpr std::string_view kCheckKey = "check ";
constexpr const char* kComment =
    "# The match qav is playing, kept to be offered again when it starts.";

// The most points a hand's counts can give: ten cards of ten.
constexpr int kMaxHandPoints = 10 * 10;

// The point options of a match, with their keys and the ranges the options
// file allows.
struct PointOption {
  int16_t Options::*field;
  const char* key;
  const char* name;
  int max;
};
constexpr std::array<PointOption, 6> kPointOptions{{
    {&Options::GAMEPTS, "game-points", "GAMEPTS", 1000},
    {&Options::GINBONUS, "gin-bonus", "GINBONUS", 100},
    {&Options::UNDERBONUS, "underknock-bonus", "UNDERBONUS", 100},
    {&Options::BOXBONUS, "box-bonus", "BOXBONUS", 100},
    {&Options::GAMEBONUS, "game-bonus", "GAMEBONUS", 1000},
    {&Options::BLITZBONUS, "blitz-bonus", "BLITZBONUS", 1000},
}};

struct FlagOption {
  int16_t Options::*field;
  const char* key;
};
constexpr std::array<FlagOption, 2> kFlagOptions{{
    {&Options::HOLLYWOOD, "hollywood"},
    {&Options::OKLAHOMA, "oklahoma"},
}};

// GAMEWIN's codes as words: no column, the player's, the computer's.
constexpr std::array<std::string_view, 3> kColumnWords = {"none", "player", "computer"};

constexpr std::string_view kHexDigits = "0123456789abcdef";

std::string hex64(uint64_t v) {
  std::string s(16, '0');
  for (int i = 15; i >= 0; --i, v >>= 4) s[static_cast<size_t>(i)] = kHexDigits[v & 15];
  return s;
}

std::string quotedName(std::string_view name) {
  std::string out = "\"";
  for (const char c : name) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 32 && u < 127 && c != '"' && c != '\\') {
      out += c;
    } else {
      posix::appendHexEscape(out, u);
    }
  }
  return out + '"';
}

int hexValue(char c) {
  const size_t at = kHexDigits.find(c);
  return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

// The name between the quotes of `text` (the whole rest of the line), in
// the writer's form only; false when it is not.
bool unquotedName(std::string_view text, std::string& name) {
  if (text.size() < 2 || text.front() != '"' || text.back() != '"') return false;
  text = text.substr(1, text.size() - 2);
  name.clear();
  for (size_t i = 0; i < text.size(); ++i) {
    const auto u = static_cast<unsigned char>(text[i]);
    if (text[i] == '\\') {
      if (i + 3 >= text.size() || text[i + 1] != 'x') return false;
      const int hi = hexValue(text[i + 2]), lo = hexValue(text[i + 3]);
      if (hi < 0 || lo < 0) return false;
      const int byte = hi * 16 + lo;
      // Only what the writer escapes comes escaped.
      if (byte >= 32 && byte < 127 && byte != '"' && byte != '\\') return false;
      name += static_cast<char>(byte);
      i += 3;
    } else if (u >= 32 && u < 127 && text[i] != '"') {
      name += text[i];
    } else {
      return false;
    }
    if (name.size() > static_cast<size_t>(kNameLength)) return true;  // the caller refuses it
  }
  return true;
}

// A number in the writer's form: '-' before a negative one, no '+', no
// leading zeros; within 16 bits, or for a count (wide) 0..kMaxHandCount.
enum class Number { kGood, kBad, kOutOfRange };

Number readNumber(std::string_view w, bool wide, int& value) {
  const bool negative = !w.empty() && w.front() == '-';
  if (negative) w.remove_prefix(1);
  if (w.empty() || w.size() > 9 || (w.size() > 1 && w.front() == '0') || (negative && w == "0"))
    return Number::kBad;
  long v = 0;
  for (const char c : w) {
    if (c < '0' || c > '9') return Number::kBad;
    v = v * 10 + (c - '0');
  }
  if (negative) v = -v;
  if (wide ? (v < 0 || v > kMaxHandCount) : (v < INT16_MIN || v > INT16_MAX))
    return Number::kOutOfRange;
  value = static_cast<int>(v);
  return Number::kGood;
}

// The body's lines one after another, comments passed over, each cut into
// its words; the first problem met is kept with its line's number.
class Lines {
 public:
  Lines(std::string_view body, int firstNumber) : rest_(body), number_(firstNumber - 1) {}

  // The next line matches the pattern: its words one by one, where "#"
  // stands for a 16-bit number and "+" for a count (appended to numbers),
  // and "@" for any word (appended to words). False, with the problem kept,
  // when it does not.
  bool take(std::string_view pattern, std::vector<int>* numbers = nullptr,
            std::vector<std::string_view>* words = nullptr) {
    if (!problem_.empty()) return false;
    if (!next()) return fail();
    std::string_view text = text_;
    for (;;) {
      const size_t patternEnd = pattern.find(' ');
      const std::string_view want = pattern.substr(0, patternEnd);
      const size_t end = text.find(' ');
      const std::string_view word = text.substr(0, end);
      if (want == "#" || want == "+") {
        int value = 0;
        const Number n = readNumber(word, want == "+", value);
        if (n == Number::kOutOfRange) {
          problem_ = "Line " + std::to_string(number_) + ": a number out of range.";
          return false;
        }
        if (n == Number::kBad) return fail();
        if (numbers) numbers->push_back(value);
      } else if (want == "@") {
        if (word.empty()) return fail();
        if (words) words->push_back(word);
      } else if (word != want) {
        return fail();
      }
      // Both end together, or both go on.
      if ((patternEnd == std::string_view::npos) != (end == std::string_view::npos)) return fail();
      if (end == std::string_view::npos) return true;
      pattern.remove_prefix(patternEnd + 1);
      text.remove_prefix(end + 1);
    }
  }

  // The next line starts with key and a blank; the rest of it.
  bool takeRest(std::string_view key, std::string_view& rest) {
    if (!problem_.empty()) return false;
    if (!next() || text_.substr(0, key.size()) != key || text_.size() <= key.size() ||
        text_[key.size()] != ' ')
      return fail();
    rest = text_.substr(key.size() + 1);
    return true;
  }

  // Nothing but comments is left.
  bool atEnd() {
    if (!problem_.empty()) return false;
    return next() ? fail() : true;
  }

  bool fail() {
    if (problem_.empty()) problem_ = "Line " + std::to_string(number_) + " is damaged.";
    return false;
  }
  bool failWith(std::string problem) {
    if (problem_.empty()) problem_ = std::move(problem);
    return false;
  }
  const std::string& problem() const { return problem_; }

 private:
  bool next() {
    for (;;) {
      ++number_;
      if (rest_.empty()) return false;
      const size_t end = rest_.find('\n');
      text_ = rest_.substr(0, end);
      rest_.remove_prefix(end == std::string_view::npos ? rest_.size() : end + 1);
      if (text_.empty() || text_.front() != '#') return true;
    }
  }

  std::string_view rest_;
  std::string_view text_;
  int number_;
  std::string problem_;
};

std::string gameLinePattern(int g, int k) {
  std::string p =
      "game " + std::to_string(g) + " " + std::string(kColumnWords[k]) + " boxes # points # rows";
  for (int r = 1; r <= kBoxRows; ++r) p += " #";
  return p;
}

int columnOfWord(std::string_view w) {
  for (size_t k = 0; k < kColumnWords.size(); ++k)
    if (kColumnWords[k] == w) return static_cast<int>(k);
  return -1;
}

// Why the score tables of one game and column do not hold what the rules
// make of them; "" when they do.
std::string boxRowsProblem(const Match& m, int g, int k, int maxHand) {
  const auto& rows = m.BOXPTS[g][k];
  const int boxes = m.BOXES[g][k];
  if (boxes < 0 || m.GAMESCORE[g][k] < 0) return "It holds a negative score.";
  // With rows scrolled off, row 1 is their balance; the rows after the
  // column's last box are empty.
  const int firstFree = m.BOXSCROLL == 0 ? boxes + 1 : std::max(2, boxes - m.BOXSCROLL + 1);
  int sum = 0;
  for (int r = 1; r <= kBoxRows; ++r) {
    if (rows[r] < 0) return "It holds a negative score.";
    if (r >= firstFree && rows[r] != 0) return "Its box rows do not fit its boxes.";
    const bool balance = r == 1 && m.BOXSCROLL > 0;
    if (!balance && rows[r] > maxHand) return "A box holds more than a hand can.";
    sum += rows[r];
  }
  if (boxes == 0 && rows[1] != 0) return "Its box rows do not fit its boxes.";
  if (sum != m.GAMESCORE[g][k]) return "Its box rows do not add up.";
  return "";
}

// Why the match's counts of hands do not fit its boxes; "" when they do.
// Every won hand put one box into the game open at the time (the first of its
// chain), so a column's wins are its boxes of the games up to the open one,
// less those the chain carried on from each finished game into the next.
std::string handCountsProblem(const Match& m, const Options& o) {
  int64_t wins[3] = {};
  for (int k = 1; k <= 2; ++k) {
    for (const int count : {m.gins[k], m.knocks[k], m.underknocks[k]})
      if (count < 0 || count > kMaxHandCount) return "Its hand counts are out of range.";
    wins[k] = int64_t{m.gins[k]} + m.knocks[k] + m.underknocks[k];
    int firstBoxes = 0;
    const int open = curGame(m, o);
    for (int g = 1; g <= open && g <= kGames; ++g) {
      firstBoxes += m.BOXES[g][k];
      if (g < open) firstBoxes -= std::max(0, m.BOXES[g][k] - 1);
    }
    if (wins[k] != firstBoxes) return "Its wins do not fit its boxes.";
  }
  if (m.handsPlayed > kMaxHandCount) return "Its hand counts are out of range.";
  if (m.handsPlayed < wins[1] + wins[2]) return "It counts fewer hands than wins.";
  return "";
}

}  // namespace

void takeMatchRules(Options& to, const Options& from) {
  for (const PointOption& p : kPointOptions) to.*p.field = from.*p.field;
  for (const FlagOption& f : kFlagOptions) to.*f.field = from.*f.field;
  to.PLAYERNAME = from.PLAYERNAME;
}

std::string matchSaveCheckLine(std::string_view before) {
  return std::string(kCheckKey) + hex64(posix::fnv1a(before)) + "\n";
}

std::string formatMatchSave(const Options& rules, const Match& m) {
  std::string out;
  const auto line = [&out](const std::string& text) {
    out += text;
    out += '\n';
  };
  line(std::string(kMagic) + std::to_string(kMatchSaveVersion));
  line(kComment);
  line(std::string("dealer ") + m.DEALER);
  line("current-game " + std::to_string(curGame(m, rules)));
  for (const PointOption& p : kPointOptions)
    line(std::string(p.key) + " " + std::to_string(rules.*p.field));
  for (const FlagOption& f : kFlagOptions)
    line(std::string(f.key) + (rules.*f.field != 0 ? " yes" : " no"));
  line("name " + quotedName(shownName(rules.PLAYERNAME)));
  line("box-scroll " + std::to_string(m.BOXSCROLL));
  for (int g = 1; g <= kGames; ++g) {
    for (int k = 1; k <= 2; ++k) {
      std::string text = "game " + std::to_string(g) + " " + std::string(kColumnWords[k]) +
                         " boxes " + std::to_string(m.BOXES[g][k]) + " points " +
                         std::to_string(m.GAMESCORE[g][k]) + " rows";
      for (int r = 1; r <= kBoxRows; ++r) text += " " + std::to_string(m.BOXPTS[g][k][r]);
      line(text);
    }
  }
  for (int g = 1; g <= kGames; ++g) {
    const int w = m.GAMEWIN[g];
    const std::string column = w >= 0 && w <= 2 ? std::string(kColumnWords[w]) : "?";
    line("result " + std::to_string(g) + " " + column + " " + std::to_string(m.GAMENET[g]));
  }
  line("hands " + std::to_string(m.handsPlayed));
  for (int k = 1; k <= 2; ++k)
    line("won " + std::string(kColumnWords[k]) + " gins " + std::to_string(m.gins[k]) + " knocks " +
         std::to_string(m.knocks[k]) + " underknocks " + std::to_string(m.underknocks[k]));
  return out + matchSaveCheckLine(out);
}

std::string matchSaveProblem(const Options& rules, const Match& m) {
  for (const PointOption& p : kPointOptions) {
    const int v = rules.*p.field;
    if (v < 0 || v > p.max) return std::string("Its ") + p.name + " is out of range.";
  }
  if (m.DEALER != kComputerDeals && m.DEALER != kPlayerDeals)
    return "Its dealer is neither C nor P.";
  if (m.BOXSCROLL != std::max(0, mostBoxes(m) - kBoxRows)) return "Its box scroll does not fit.";

  const int maxHand = std::max(rules.GINBONUS, rules.UNDERBONUS) + 2 * kMaxHandPoints;
  for (int g = 1; g <= kGames; ++g)
    for (int k = 1; k <= 2; ++k)
      if (std::string why = boxRowsProblem(m, g, k, maxHand); !why.empty()) return why;

  if (matchOver(m, rules)) return "The match in it is over.";
  for (int g = 1; g <= kGames; ++g) {
    const bool finished = gameFinished(m, rules, g);
    if (finished) {
      // The hand that finished the game took one column past GAMEPTS; the
      // game took no hand after it.
      const int high = std::max(m.GAMESCORE[g][1], m.GAMESCORE[g][2]);
      const int low = std::min(m.GAMESCORE[g][1], m.GAMESCORE[g][2]);
      if (low >= rules.GAMEPTS || high >= rules.GAMEPTS + maxHand)
        return "A finished game's score is wrong.";
      const GameTotals t = gameTotals(m, rules, g);
      if (m.GAMEWIN[g] != t.final.winner || m.GAMENET[g] != t.final.total)
        return "Its game results are wrong.";
    } else if (m.GAMEWIN[g] != 0 || m.GAMENET[g] != 0) {
      return "Its game results are wrong.";
    }
    // While a game is open, every hand goes into it first and a column's
    // second and later boxes also into the next game.
    if (!finished && g < kGames) {
      for (int k = 1; k <= 2; ++k) {
        if (m.BOXES[g + 1][k] != std::max(0, m.BOXES[g][k] - 1))
          return "Its games' boxes do not agree.";
        if (m.GAMESCORE[g + 1][k] > m.GAMESCORE[g][k]) return "Its games' points do not agree.";
      }
    }
  }
  return handCountsProblem(m, rules);
}

namespace {

// Why the text is no whole kept match of this version: its size, its first
// line and its check line; "" when it is one. firstEnd: the end of its first
// line; lastStart: the start of its check line.
std::string frameProblem(std::string_view bytes, size_t& firstEnd, size_t& lastStart) {
  if (bytes.size() > kMaxMatchSaveBytes) return "The file is too large.";
  firstEnd = bytes.find('\n');
  const std::string_view first = bytes.substr(0, firstEnd);
  if (first.substr(0, kMagic.size()) != kMagic) return "It is no kept match.";
  const std::string_view version = first.substr(kMagic.size());
  if (version.empty() || version.find_first_not_of("0123456789") != std::string_view::npos)
    return "It is damaged.";
  if (version != std::to_string(kMatchSaveVersion)) return "It is from another version.";
  if (firstEnd == std::string_view::npos || bytes.back() != '\n') return "It is cut short.";

  // The last line is the check of everything before it.
  const size_t lastEnd = bytes.size() - 1;
  lastStart = bytes.rfind('\n', lastEnd - 1) + 1;
  const std::string_view last = bytes.substr(lastStart, lastEnd - lastStart);
  if (lastStart <= firstEnd || last.substr(0, kCheckKey.size()) != kCheckKey)
    return "It is cut short.";
  if (bytes.substr(lastStart) != matchSaveCheckLine(bytes.substr(0, lastStart)))
    return "It is damaged.";
  return "";
}

// The lines before the scores: the dealer, the current game, the match's
// rules and the player's name, and the box scroll.
void readMatchHead(Lines& in, KeptMatch& kept, int& currentGame) {
  Match& m = kept.match;
  std::vector<std::string_view> words;
  std::vector<int> numbers;
  if (in.take("dealer @", nullptr, &words)) {
    if (words[0] == "C" || words[0] == "P")
      m.DEALER = words[0][0];
    else
      in.failWith("Its dealer is neither C nor P.");
  }
  if (in.take("current-game #", &numbers)) currentGame = numbers.back();
  for (const PointOption& p : kPointOptions) {
    numbers.clear();
    if (!in.take(std::string(p.key) + " #", &numbers)) break;
    kept.rules.*p.field = static_cast<int16_t>(numbers[0]);
  }
  for (const FlagOption& f : kFlagOptions) {
    words.clear();
    if (!in.take(std::string(f.key) + " @", nullptr, &words)) break;
    if (words[0] != "yes" && words[0] != "no") in.fail();
    kept.rules.*f.field = words[0] == "yes" ? -1 : 0;
  }
  std::string_view quoted;
  if (in.takeRest("name", quoted)) {
    if (!unquotedName(quoted, kept.rules.PLAYERNAME))
      in.fail();
    else if (kept.rules.PLAYERNAME.size() > static_cast<size_t>(kNameLength))
      in.failWith("Its name is over 7 characters.");
  }
  numbers.clear();
  if (in.take("box-scroll #", &numbers)) m.BOXSCROLL = numbers[0];
}

// The scores: each game's boxes and points by column, the games' results,
// the hands played and each column's gins, knocks and underknocks.
void readMatchScores(Lines& in, Match& m) {
  std::vector<std::string_view> words;
  std::vector<int> numbers;
  for (int g = 1; g <= kGames; ++g) {
    for (int k = 1; k <= 2; ++k) {
      numbers.clear();
      if (!in.take(gameLinePattern(g, k), &numbers)) break;
      m.BOXES[g][k] = static_cast<int16_t>(numbers[0]);
      m.GAMESCORE[g][k] = static_cast<int16_t>(numbers[1]);
      for (int r = 1; r <= kBoxRows; ++r)
        m.BOXPTS[g][k][r] = static_cast<int16_t>(numbers[static_cast<size_t>(r) + 1]);
    }
  }
  for (int g = 1; g <= kGames; ++g) {
    words.clear();
    numbers.clear();
    if (!in.take("result " + std::to_string(g) + " @ #", &numbers, &words)) break;
    const int column = columnOfWord(words[0]);
    if (column < 0) in.fail();
    m.GAMEWIN[g] = static_cast<int16_t>(std::max(column, 0));
    m.GAMENET[g] = static_cast<int16_t>(numbers[0]);
  }
  numbers.clear();
  if (in.take("hands +", &numbers)) m.handsPlayed = numbers[0];
  for (int k = 1; k <= 2; ++k) {
    numbers.clear();
    if (!in.take("won " + std::string(kColumnWords[k]) + " gins + knocks + underknocks +",
                 &numbers))
      break;
    m.gins[k] = numbers[0];
    m.knocks[k] = numbers[1];
    m.underknocks[k] = numbers[2];
  }
}

}  // namespace

MatchSaveRead parseMatchSave(std::string_view bytes, const Options& base) {
  MatchSaveRead read;
  const auto refuse = [&read](std::string why) {
    read.problem = std::move(why);
    return read;
  };
  size_t firstEnd = 0, lastStart = 0;
  if (std::string why = frameProblem(bytes, firstEnd, lastStart); !why.empty()) return refuse(why);

  KeptMatch kept;
  kept.rules = base;
  Lines in(bytes.substr(firstEnd + 1, lastStart - firstEnd - 1), 2);
  int currentGame = 0;
  readMatchHead(in, kept, currentGame);
  readMatchScores(in, kept.match);
  in.atEnd();
  if (!in.problem().empty()) return refuse(in.problem());

  if (std::string why = matchSaveProblem(kept.rules, kept.match); !why.empty()) return refuse(why);
  if (currentGame != curGame(kept.match, kept.rules)) return refuse("Its current game is wrong.");
  read.kept = std::move(kept);
  return read;
}

}  // namespace qav
