// The fuzzer's inputs. Keys the programs act on come often, so random input
// gets through the menus into the game and the options program; the rest is
// whatever a terminal, a paste or a line fault could deliver.
#include "tests/keyfuzz/inputs.h"

#include <csignal>
#include <cstdio>
#include <cstring>  // sigabbrev_np
#include <iterator>

#include "console/cp437.h"
#include "console/terminal/keys.h"
#include "console/types.h"
#include "tests/e2e/harness.h"

namespace keyfuzz {
namespace {

using console::ch;
using console::ext;
namespace sc = console::sc;

// The keys the three programs read: digits of the menu, answers, the cursor
// and editing keys, the function keys in all three shifts.
const console::Key kKeys[] = {
    ch('1'),
    ch('2'),
    ch('3'),
    ch('4'),
    ch('5'),
    ch('y'),
    ch('Y'),
    ch('n'),
    ch('N'),
    ch('\r'),
    ch(27),
    ch(' '),
    ch('+'),
    ch('-'),
    ch('\t'),
    ch(8),
    ch('a'),
    ch('K'),
    ch('G'),
    ext(sc::kUp),
    ext(sc::kDown),
    ext(sc::kLeft),
    ext(sc::kRight),
    ext(sc::kPgUp),
    ext(sc::kPgDn),
    ext(sc::kHome),
    ext(sc::kEnd),
    ext(sc::kIns),
    ext(sc::kDel),
    ext(sc::kShiftTab),
    ext(sc::f(1)),
    ext(sc::f(2)),
    ext(sc::f(3)),
    ext(sc::f(4)),
    ext(sc::f(5)),
    ext(sc::f(6)),
    ext(sc::f(7)),
    ext(sc::f(8)),
    ext(sc::f(9)),
    ext(sc::f(10)),
    ext(sc::shiftF(1)),
    ext(sc::shiftF(2)),
    ext(sc::shiftF(9)),
    ext(sc::shiftF(10)),
    ext(sc::ctrlF(9)),
    ext(sc::ctrlF(10)),
    ext(sc::ctrlF(1)),
};

// Kinds by weight, out of 100.
constexpr int kWeights[kKinds] = {34, 14, 6, 12, 8, 6, 8, 6, 6};

}  // namespace

const char* kindName(Kind kind) {
  static const char* const kNames[kKinds] = {"key",   "text",   "control", "escape", "utf-8",
                                             "burst", "resize", "signal",  "mouse"};
  return kNames[static_cast<int>(kind)];
}

std::string Action::describe() const {
  char line[96];
  if (kind == Kind::kResize) {
    std::snprintf(line, sizeof line, "resize %d x %d", rows, cols);
    return line;
  }
  if (kind == Kind::kSignal) {
    std::snprintf(line, sizeof line, "signal %s%s", sigabbrev_np(signal),
                  keysWhileStopped ? " (keys while stopped)" : "");
    return line;
  }
  std::string out = std::string(kindName(kind)) + " ";
  for (unsigned char c : bytes) {
    if (c >= 0x20 && c < 0x7f && c != '\\') {
      out.push_back(static_cast<char>(c));
    } else {
      std::snprintf(line, sizeof line, "\\x%02x", c);
      out += line;
    }
  }
  return out;
}

bool Action::deliversEsc() const {
  if (bytes.find('\x1b') == std::string::npos) return false;
  // A report, whole or broken, is read to its end and let be.
  if (kind == Kind::kMouse) return false;
  if (kind == Kind::kBurst) return true;
  for (const auto& b : console::terminal::keyBindings())
    if (b.seq != nullptr && bytes == b.seq) return false;
  return true;
}

std::string InputSource::key() {
  return e2e::Terminal::keyBytes(term_, kKeys[pick(static_cast<int>(std::size(kKeys)))]);
}

std::string InputSource::text() {
  return std::string(1, static_cast<char>(0x20 + pick(0x5f)));
}

std::string InputSource::control() {
  // Ctrl-C and Ctrl-\ end the program by a signal: rare, or every run is short.
  if (pick(100) == 0) return pick(2) ? "\x03" : "\x1c";
  int c;
  do {
    c = pick(33);
  } while (c == 3 || c == 0x1c);
  return std::string(1, static_cast<char>(c == 32 ? 0x7f : c));
}

std::string InputSource::escape() {
  const auto bindings = console::terminal::keyBindings();
  switch (pick(5)) {
    case 0:
    case 1: {
      // A sequence the key table knows.
      for (;;) {
        const auto& b = bindings[static_cast<size_t>(pick(static_cast<int>(bindings.size())))];
        if (b.seq != nullptr) return b.seq;
      }
    }
    case 2: {
      // A control sequence with random parameters and final byte.
      std::string s = "\x1b[";
      for (int n = pick(6); n > 0; --n) s.push_back("0123456789;?>"[pick(13)]);
      s.push_back(static_cast<char>(0x40 + pick(0x3f)));
      return s;
    }
    case 3:
      return std::string("\x1bO") + static_cast<char>(0x20 + pick(0x5f));
    default: {
      // Esc alone, twice, or before a character; or a sequence cut short.
      const char* const kShort[] = {"\x1b", "\x1b\x1b", "\x1b[", "\x1b[1;", "\x1bO", "\x1b[2"};
      std::string s = kShort[pick(static_cast<int>(std::size(kShort)))];
      if (pick(3) == 0) s += text();
      return s;
    }
  }
}

std::string InputSource::utf8() {
  std::string s;
  switch (pick(3)) {
    case 0:  // a glyph of the PC character set, typed as its Unicode character
      console::appendUtf8(s, console::cp437ToUnicode(static_cast<uint8_t>(pick(256))));
      return s;
    case 1: {  // any character: accents, wide characters, beyond the first plane
      const char32_t planes[] = {0x80, 0x800, 0x10000, 0x110000};
      const char32_t top = planes[pick(4)];
      char32_t c;
      do {
        c = static_cast<char32_t>(0x80 + pick(static_cast<int>(top - 0x80)));
      } while (c >= 0xd800 && c < 0xe000);
      console::appendUtf8(s, c);
      return s;
    }
    default: {  // broken: a stray continuation, a lead byte alone, overlong, invalid bytes
      const char* const kBad[] = {"\x80",     "\xbf", "\xc3", "\xe2\x99",     "\xf0\x9f\x98",
                                  "\xc0\xaf", "\xfe", "\xff", "\xed\xa0\x80", "\xf4\x90\x80\x80"};
      return kBad[pick(static_cast<int>(std::size(kBad)))];
    }
  }
}

std::string InputSource::burst() {
  std::string s;
  for (int n = 1 + pick(12); n > 0; --n) {
    switch (pick(6)) {
      case 0:
        s += key();
        break;
      case 1:
        s += text();
        break;
      case 2:
        s += escape();
        break;
      case 3:
        s += utf8();
        break;
      case 4:
        s += mouse();
        break;
      default: {
        int c;
        do {
          c = pick(256);
        } while (c == 3 || c == 0x1c);  // the signal keys only through control()
        s.push_back(static_cast<char>(c));
        break;
      }
    }
  }
  return s;
}

std::string InputSource::mouse() {
  const e2e::MouseForm form = pick(2) == 0 ? e2e::MouseForm::kSgr : e2e::MouseForm::kX10;
  // Mostly presses of the left button and the wheel; releases, motion, other
  // buttons and modifiers too.
  const int kButtons[] = {0, 0, 0, 0, 64, 65, 1, 2, 3, 32, 35, 66, 67, 16, 4, 8, 128, 255};
  const int button = kButtons[pick(static_cast<int>(std::size(kButtons)))];
  // Mostly on a window of the usual sizes, sometimes far outside it.
  const bool far = pick(8) == 0;
  const int row = 1 + pick(far ? 400 : 30), col = 1 + pick(far ? 400 : 90);
  std::string s = e2e::Terminal::mouseReport(form, button, row, col, pick(4) == 0);
  switch (pick(8)) {
    case 0:  // cut short after its beginning
      s.resize(3 + static_cast<size_t>(pick(static_cast<int>(s.size()) - 3)));
      break;
    case 1:  // a byte of it replaced by any byte
      s[3 + static_cast<size_t>(pick(static_cast<int>(s.size()) - 3))] =
          static_cast<char>(pick(256));
      break;
    case 2:  // numbers no terminal sends
      s = "\x1b[<" + std::to_string(pick(1 << 30)) + ";" + std::to_string(pick(1 << 30)) +
          std::string(static_cast<size_t>(pick(30)), '9') + ";-1M";
      break;
    default:
      break;
  }
  return s;
}

Action InputSource::next() {
  int roll = pick(100);
  int k = 0;
  while (roll >= kWeights[k]) roll -= kWeights[k++];
  Action a;
  a.kind = static_cast<Kind>(k);
  switch (a.kind) {
    case Kind::kKey:
      a.bytes = key();
      break;
    case Kind::kText:
      a.bytes = text();
      break;
    case Kind::kControl:
      a.bytes = control();
      break;
    case Kind::kEscape:
      a.bytes = escape();
      break;
    case Kind::kUtf8:
      a.bytes = utf8();
      break;
    case Kind::kBurst:
      a.bytes = burst();
      break;
    case Kind::kMouse:
      a.bytes = mouse();
      break;
    case Kind::kResize:
      // Back to the usual size half the time; otherwise smaller or larger.
      if (pick(2) == 0) {
        a.rows = 25;
        a.cols = 40;
      } else {
        a.rows = 5 + pick(56);
        a.cols = 10 + pick(111);
      }
      break;
    case Kind::kSignal: {
      const int kSignals[] = {SIGTSTP, SIGTSTP, SIGSTOP, SIGSTOP, SIGCONT, SIGWINCH};
      a.signal = kSignals[pick(static_cast<int>(std::size(kSignals)))];
      a.keysWhileStopped = a.signal == SIGSTOP && pick(3) == 0;
      break;
    }
  }
  return a;
}

}  // namespace keyfuzz
