// Key names and the lines of a key legend.
#include "shared/key_legend.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <vector>

namespace qav {

namespace {

namespace sc = console::sc;

constexpr char kUpGlyph = 24, kDownGlyph = 25, kRightGlyph = 26, kLeftGlyph = 27;

// F1..F10 as its number, 0 for any other key.
int functionKeyNumber(console::Key k) {
  // The extended flag is tested first because an ordinary character may have the same code number
  // as a function key.
  return k.extended && k.code >= sc::f(1) && k.code <= sc::f(10) ? k.code - sc::f(1) + 1 : 0;
}

// A key's name in a line, with the key a click on the line would give.
struct Token {
  std::string text;
  console::Key key;
};

// The length test keeps out names such as "Space", and isalnum keeps out the one-character arrow
// glyphs. The cast is needed because isalnum is undefined for negative values other than EOF.
bool isRangeable(const Token& token) {
  return token.text.size() == 1 && std::isalnum(static_cast<unsigned char>(token.text[0]));
}

// Four or more single letters or digits that run up or down by one become
// "first-last".
std::vector<Token> withRanges(const std::vector<Token>& tokens) {
  std::vector<Token> out;
  for (size_t i = 0; i < tokens.size();) {
    size_t end = i + 1;
    if (isRangeable(tokens[i]) && end < tokens.size() && isRangeable(tokens[end])) {
      // The first pair fixes the direction for the whole run. A letter and a digit are never one
      // apart in ASCII, so a run cannot mix them.
      const int step = tokens[end].text[0] - tokens[i].text[0];
      if (step == 1 || step == -1)
        while (end < tokens.size() && isRangeable(tokens[end]) &&
               tokens[end].text[0] - tokens[end - 1].text[0] == step)
          ++end;
    }
    // 9 8 7 6 5 4 3 2 becomes "9-2" and carries the key of 9; a run of two or three is copied as
    // it stands.
    if (end - i >= 4) {
      out.push_back({tokens[i].text + "-" + tokens[end - 1].text, tokens[i].key});
    } else {
      out.insert(out.end(), tokens.begin() + static_cast<long>(i),
                 tokens.begin() + static_cast<long>(end));
    }
    // Continues after the whole run, so no token is used twice; end is at least i + 1, which
    // guarantees progress.
    i = end;
  }
  return out;
}

// "F3 Alt+3", or for several "F3/4 Alt+3/4".
std::string functionKeysToken(const std::vector<int>& numbers) {
  // The list must not be empty, since front() is read at once. The remainder by 10 turns F10 into
  // Alt+0.
  std::string keys = "F" + std::to_string(numbers.front());
  std::string alts = "Alt+" + std::to_string(numbers.front() % 10);
  for (size_t i = 1; i < numbers.size(); ++i) {
    keys += "/" + std::to_string(numbers[i]);
    alts += "/" + std::to_string(numbers[i] % 10);
  }
  return keys + " " + alts;
}

// The key names of one action, in the order the keys come, each once.
std::vector<Token> actionTokens(std::span<const LabelledKey> keys, std::string_view action) {
  std::vector<Token> tokens;
  std::vector<int> fkeys;
  size_t fkeyAt = 0;
  for (const LabelledKey& k : keys) {
    // The null test must come first: comparing makes a string_view of the pointer, which is
    // undefined for null. The comparison is by text, not by address.
    if (k.action == nullptr || k.action != action) continue;
    if (const int n = functionKeyNumber(k.key)) {
      // Remembers how many other names came before the first function key, so that the joint token
      // can go in at that place.
      if (fkeys.empty()) fkeyAt = tokens.size();
      if (std::find(fkeys.begin(), fkeys.end(), n) == fkeys.end()) fkeys.push_back(n);
      continue;
    }
    std::string name = keyName(k.key);
    // Y and y both get the name Y, so only the first of them is kept, and its key is the one a
    // click gives.
    if (std::none_of(tokens.begin(), tokens.end(), [&](const Token& t) { return t.text == name; }))
      tokens.push_back({std::move(name), k.key});
  }
  tokens = withRanges(tokens);
  if (!fkeys.empty()) {
    // Ranges before the function keys' place shortened it.
    fkeyAt = std::min(fkeyAt, tokens.size());
    // With A B C D F3 the place noted was 4, but the range leaves one token, so the place becomes
    // 1 and the line reads "A-D F3 Alt+3".
    tokens.insert(tokens.begin() + static_cast<long>(fkeyAt),
                  {functionKeysToken(fkeys), console::ext(sc::f(fkeys.front()))});
  }
  return tokens;
}

}  // namespace

std::string keyName(console::Key k) {
  if (!k.extended) {
    // These names must be settled before the Ctrl test below, which would otherwise take Enter,
    // Esc, Backspace and Tab, whose codes are also under 32.
    switch (k.code) {
      case ' ':
        return "Space";
      case console::kEnter:
        return "Enter";
      case console::kEsc:
        return "Esc";
      case console::kBackspace:
        return "Backspace";
      case console::kTab:
        return "Tab";
      default:
        break;
    }
    // Code 1 gives "Ctrl+A", as '@' stands just before 'A'.
    if (k.code < 32) return std::string("Ctrl+") + static_cast<char>('@' + k.code);
    // Lower case lies 32 above upper case: y is 121 and becomes 89, Y. The shared name is what
    // lets actionTokens drop the second of the pair.
    if (k.code >= 'a' && k.code <= 'z') return std::string(1, static_cast<char>(k.code - 32));
    return std::string(1, static_cast<char>(k.code));
  }
  if (const int n = functionKeyNumber(k)) return functionKeysToken({n});
  if (k.code >= sc::shiftF(1) && k.code <= sc::shiftF(10))
    return "Shift+F" + std::to_string(k.code - sc::shiftF(1) + 1);
  if (k.code >= sc::ctrlF(1) && k.code <= sc::ctrlF(10))
    return "Ctrl+F" + std::to_string(k.code - sc::ctrlF(1) + 1);
  switch (k.code) {
    case sc::kUp:
      return std::string(1, kUpGlyph);
    case sc::kDown:
      return std::string(1, kDownGlyph);
    case sc::kLeft:
      return std::string(1, kLeftGlyph);
    case sc::kRight:
      return std::string(1, kRightGlyph);
    case sc::kHome:
      return "Home";
    case sc::kEnd:
      return "End";
    case sc::kPgUp:
      return "PgUp";
    case sc::kPgDn:
      return "PgDn";
    case sc::kIns:
      return "Ins";
    case sc::kDel:
      return "Del";
    case sc::kShiftTab:
      return "Shift+Tab";
    default:
      // A key without a name here still gets a distinct text, so it is not dropped as a duplicate
      // of another.
      return "key " + std::to_string(k.code);
  }
}

void addToLegend(console::Legend& legend, std::span<const LabelledKey> keys) {
  // The views point into the callers' action strings, which must stay valid during the call; the
  // legend gets its own copies.
  std::vector<std::string_view> actions;
  for (const LabelledKey& k : keys)
    if (k.action != nullptr && std::find(actions.begin(), actions.end(), k.action) == actions.end())
      actions.push_back(k.action);
  for (std::string_view action : actions) {
    // The action and two more columns are taken from the width: "take" leaves 18 - 6 = 12 for the
    // keys. The min stops the unsigned subtraction from wrapping, so a very long action leaves 0.
    const size_t keysWidth = kLegendWidth - std::min(kLegendWidth, action.size() + 2);
    std::string line;
    std::optional<console::Key> first;
    for (const Token& token : actionTokens(keys, action)) {
      // The 1 is the blank between names. A token is never split, and one wider than keysWidth
      // still gets a line, because an empty line takes any token.
      if (!line.empty() && line.size() + 1 + token.text.size() > keysWidth) {
        legend.push_back({line, std::string(action), first});
        line.clear();
      }
      // Set anew for each line, so a click on a continuation line gives a key named there, not the
      // action's first.
      if (line.empty()) first = token.key;
      line += (line.empty() ? "" : " ") + token.text;
    }
    // Adds the last line, still unfinished when the loop ends; it is never empty, since every
    // action listed has at least one key.
    legend.push_back({line, std::string(action), first});
  }
}

console::Legend legendOf(std::span<const LabelledKey> keys) {
  console::Legend legend;
  addToLegend(legend, keys);
  return legend;
}

bool takes(std::span<const LabelledKey> keys, console::Key k) {
  // Only the key is compared, so keys with a null action count as taken, and Y and y each need an
  // entry.
  return std::any_of(keys.begin(), keys.end(), [&](const LabelledKey& l) { return l.key == k; });
}

console::Legend anyKeyLegend() {
  return {{"any key", "continue", console::ch(console::kEnter)}};
}

}  // namespace qav
