// The key table and its installation into the running curses screen.
#include "console/terminal/keys.h"

#include <array>

#include "console/cp437.h"
#include "console/terminal/wide_curses.h"

namespace console::terminal {
namespace {

constexpr Key kOrd(uint8_t c) {
  return Key{false, c};
}

// Keys of the PC keyboard that this package's programs do not use, kept
// apart so they are refused (with a beep) rather than mistaken for others.
constexpr uint8_t kF11 = 133;
constexpr uint8_t kF12 = 134;
constexpr uint8_t kKeypad5 = 76;

// First key code for sequences this backend binds itself; the terminal's own
// extended keys are numbered just above the curses range, far below this.
constexpr int kOwnCodes = 0x4000;

// clang-format off
constexpr KeyBinding kTable[] = {
    // Function keys: the terminal's own codes, then the xterm sequences.
    {KEY_F(1), nullptr, "\033OP", ext(sc::f(1))},
    {KEY_F(2), nullptr, "\033OQ", ext(sc::f(2))},
    {KEY_F(3), nullptr, "\033OR", ext(sc::f(3))},
    {KEY_F(4), nullptr, "\033OS", ext(sc::f(4))},
    {0, nullptr, "\033[11~", ext(sc::f(1))},
    {0, nullptr, "\033[12~", ext(sc::f(2))},
    {0, nullptr, "\033[13~", ext(sc::f(3))},
    {0, nullptr, "\033[14~", ext(sc::f(4))},
    {KEY_F(5), nullptr, "\033[15~", ext(sc::f(5))},
    {KEY_F(6), nullptr, "\033[17~", ext(sc::f(6))},
    {KEY_F(7), nullptr, "\033[18~", ext(sc::f(7))},
    {KEY_F(8), nullptr, "\033[19~", ext(sc::f(8))},
    {KEY_F(9), nullptr, "\033[20~", ext(sc::f(9))},
    {KEY_F(10), nullptr, "\033[21~", ext(sc::f(10))},
    {KEY_F(11), nullptr, "\033[23~", ext(kF11)},
    {KEY_F(12), nullptr, "\033[24~", ext(kF12)},
    // Alt+1 ... Alt+9, Alt+0 (Esc and the digit together) for F1 ... F10,
    // which some terminals keep for their own help and menu. An Esc on its
    // own still arrives as Esc once the short escape delay has passed.
    {0, nullptr, "\033" "1", ext(sc::f(1))},
    {0, nullptr, "\033" "2", ext(sc::f(2))},
    {0, nullptr, "\033" "3", ext(sc::f(3))},
    {0, nullptr, "\033" "4", ext(sc::f(4))},
    {0, nullptr, "\033" "5", ext(sc::f(5))},
    {0, nullptr, "\033" "6", ext(sc::f(6))},
    {0, nullptr, "\033" "7", ext(sc::f(7))},
    {0, nullptr, "\033" "8", ext(sc::f(8))},
    {0, nullptr, "\033" "9", ext(sc::f(9))},
    {0, nullptr, "\033" "0", ext(sc::f(10))},
    // Shift-F1..F10 are the terminal's F13..F22.
    {KEY_F(13), nullptr, "\033[1;2P", ext(sc::shiftF(1))},
    {KEY_F(14), nullptr, "\033[1;2Q", ext(sc::shiftF(2))},
    {KEY_F(15), nullptr, "\033[1;2R", ext(sc::shiftF(3))},
    {KEY_F(16), nullptr, "\033[1;2S", ext(sc::shiftF(4))},
    {KEY_F(17), nullptr, "\033[15;2~", ext(sc::shiftF(5))},
    {KEY_F(18), nullptr, "\033[17;2~", ext(sc::shiftF(6))},
    {KEY_F(19), nullptr, "\033[18;2~", ext(sc::shiftF(7))},
    {KEY_F(20), nullptr, "\033[19;2~", ext(sc::shiftF(8))},
    {KEY_F(21), nullptr, "\033[20;2~", ext(sc::shiftF(9))},
    {KEY_F(22), nullptr, "\033[21;2~", ext(sc::shiftF(10))},
    // Ctrl-F1..F10 are the terminal's F25..F34.
    {KEY_F(25), nullptr, "\033[1;5P", ext(sc::ctrlF(1))},
    {KEY_F(26), nullptr, "\033[1;5Q", ext(sc::ctrlF(2))},
    {KEY_F(27), nullptr, "\033[1;5R", ext(sc::ctrlF(3))},
    {KEY_F(28), nullptr, "\033[1;5S", ext(sc::ctrlF(4))},
    {KEY_F(29), nullptr, "\033[15;5~", ext(sc::ctrlF(5))},
    {KEY_F(30), nullptr, "\033[17;5~", ext(sc::ctrlF(6))},
    {KEY_F(31), nullptr, "\033[18;5~", ext(sc::ctrlF(7))},
    {KEY_F(32), nullptr, "\033[19;5~", ext(sc::ctrlF(8))},
    {KEY_F(33), nullptr, "\033[20;5~", ext(sc::ctrlF(9))},
    {KEY_F(34), nullptr, "\033[21;5~", ext(sc::ctrlF(10))},
    // Cursor and editing keys, in both cursor-key modes.
    {KEY_UP, nullptr, "\033[A", ext(sc::kUp)},
    {KEY_DOWN, nullptr, "\033[B", ext(sc::kDown)},
    {KEY_RIGHT, nullptr, "\033[C", ext(sc::kRight)},
    {KEY_LEFT, nullptr, "\033[D", ext(sc::kLeft)},
    {0, nullptr, "\033OA", ext(sc::kUp)},
    {0, nullptr, "\033OB", ext(sc::kDown)},
    {0, nullptr, "\033OC", ext(sc::kRight)},
    {0, nullptr, "\033OD", ext(sc::kLeft)},
    {KEY_HOME, nullptr, "\033[H", ext(sc::kHome)},
    {KEY_END, nullptr, "\033[F", ext(sc::kEnd)},
    {0, nullptr, "\033OH", ext(sc::kHome)},
    {0, nullptr, "\033OF", ext(sc::kEnd)},
    {0, nullptr, "\033[1~", ext(sc::kHome)},
    {0, nullptr, "\033[4~", ext(sc::kEnd)},
    {0, nullptr, "\033[7~", ext(sc::kHome)},
    {0, nullptr, "\033[8~", ext(sc::kEnd)},
    {KEY_IC, nullptr, "\033[2~", ext(sc::kIns)},
    {KEY_DC, nullptr, "\033[3~", ext(sc::kDel)},
    {KEY_PPAGE, nullptr, "\033[5~", ext(sc::kPgUp)},
    {KEY_NPAGE, nullptr, "\033[6~", ext(sc::kPgDn)},
    {KEY_BTAB, nullptr, "\033[Z", ext(sc::kShiftTab)},
    {KEY_BACKSPACE, nullptr, nullptr, kOrd(kBackspace)},
    {KEY_ENTER, nullptr, "\033OM", kOrd(kEnter)},
    // The keypad with Num Lock off: cursor keys, Ins and Del; + and - stay.
    {KEY_A1, nullptr, "\033Ow", ext(sc::kHome)},
    {0, nullptr, "\033Ox", ext(sc::kUp)},
    {KEY_A3, nullptr, "\033Oy", ext(sc::kPgUp)},
    {0, nullptr, "\033Ot", ext(sc::kLeft)},
    {KEY_B2, nullptr, "\033Ou", ext(kKeypad5)},
    {0, nullptr, "\033Ov", ext(sc::kRight)},
    {KEY_C1, nullptr, "\033Oq", ext(sc::kEnd)},
    {0, nullptr, "\033Or", ext(sc::kDown)},
    {KEY_C3, nullptr, "\033Os", ext(sc::kPgDn)},
    {0, "kpZRO", "\033Op", ext(sc::kIns)},
    {0, "kpDOT", "\033On", ext(sc::kDel)},
    {0, "kpADD", "\033Ok", kOrd('+')},
    {0, "kpSUB", "\033Om", kOrd('-')},
    {0, "kpMUL", "\033Oj", kOrd('*')},
    {0, "kpDIV", "\033Oo", kOrd('/')},
};
// clang-format on

}  // namespace

std::span<const KeyBinding> keyBindings() {
  return kTable;
}

void KeyMap::bind(int code, Key key) {
  codes_.emplace(code, key);  // the first binding of a code wins
}

void KeyMap::install() {
  codes_.clear();
  // The curses codes first: they hold whatever the terminal description says.
  for (const KeyBinding& b : kTable)
    if (b.curses != 0) bind(b.curses, b.key);
  // Extended capabilities get their codes only at run time.
  for (const KeyBinding& b : kTable) {
    if (b.cap == nullptr) continue;
    const char* s = tigetstr(const_cast<char*>(b.cap));
    if (s == nullptr || s == reinterpret_cast<char*>(-1)) continue;
    const int code = key_defined(s);
    if (code > 0) bind(code, b.key);
  }
  // Sequences the terminal does not know are bound to codes of our own;
  // known ones keep the terminal's code.
  int next = kOwnCodes;
  for (const KeyBinding& b : kTable) {
    if (b.seq == nullptr) continue;
    const int code = key_defined(b.seq);
    if (code > 0) {
      bind(code, b.key);
    } else if (code == 0 && define_key(b.seq, next) == OK) {
      bind(next++, b.key);
    }
  }
}

std::optional<Key> KeyMap::fromKeyCode(int code) const {
  auto it = codes_.find(code);
  if (it == codes_.end()) return std::nullopt;
  return it->second;
}

std::optional<Key> KeyMap::fromChar(char32_t c) {
  if (c == '\r' || c == '\n') return kOrd(kEnter);
  if (c == 127 || c == 8) return kOrd(kBackspace);
  if (c < 128) return kOrd(static_cast<uint8_t>(c));
  if (auto code = unicodeToCp437(c)) return kOrd(*code);
  return std::nullopt;
}

}  // namespace console::terminal
