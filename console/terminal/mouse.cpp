// Mouse modes and the reading of reports.
#include "console/terminal/mouse.h"

#include <cstdlib>
#include <cstring>

#include "console/terminal/terminfo.h"
#include "console/terminal/wide_curses.h"

namespace console::terminal {

namespace {

constexpr const char* kSgrBegin = "\033[<";
constexpr const char* kX10Begin = "\033[M";
// Codes of our own for the report beginnings, apart from the key table's.
constexpr int kSgrCode = 0x4f00, kX10Code = 0x4f01;
// The bytes of one report come together; a gap this long ends it.
constexpr int kRestMs = 50;
constexpr size_t kLongestSgrRest = 20;
// Button code bits of both forms.
constexpr int kButtonBits = 3, kMotion = 32, kWheel = 64, kMoreButtons = 128;
constexpr int kX10Offset = 32;

// Binds a report beginning to a code of ours unless the description gives
// the sequence to some other key.
int bind(const char* seq, int code) {
  const int known = key_defined(seq);
  if (known != 0 && known != KEY_MOUSE) return 0;
  if (known == KEY_MOUSE) define_key(seq, 0);
  return define_key(seq, code) == OK ? code : 0;
}

}  // namespace

MouseForm mouseFormFor(std::string_view kmous, const char* qavMouse) {
  if (qavMouse != nullptr && std::strcmp(qavMouse, "0") == 0) return MouseForm::kNone;
  if (kmous == kSgrBegin) return MouseForm::kSgr;
  if (kmous == kX10Begin) return MouseForm::kX10;
  return MouseForm::kNone;
}

std::string mouseOn(MouseForm form) {
  switch (form) {
    case MouseForm::kSgr:
      return "\033[?1000h\033[?1006h";
    case MouseForm::kX10:
      return "\033[?1000h";
    default:
      return {};
  }
}

std::string mouseOff(MouseForm form) {
  switch (form) {
    case MouseForm::kSgr:
      return "\033[?1006l\033[?1000l";
    case MouseForm::kX10:
      return "\033[?1000l";
    default:
      return {};
  }
}

std::optional<MouseReport> mousePress(int code, int x, int y, bool released) {
  if (released || code < 0 || (code & (kMotion | kMoreButtons)) || x < 1 || y < 1)
    return std::nullopt;
  const int button = code & kButtonBits;
  if (code & kWheel) {
    if (button > 1) return std::nullopt;  // sideways
    return MouseReport{button == 0 ? Button::kWheelUp : Button::kWheelDown, y - 1, x - 1};
  }
  if (button != 0) return std::nullopt;  // middle, right, or an X10 release
  return MouseReport{Button::kLeft, y - 1, x - 1};
}

std::optional<MouseReport> parseSgrReport(std::string_view rest) {
  int values[3] = {0, 0, 0};
  int n = 0;
  bool digits = false;
  for (size_t i = 0; i < rest.size(); ++i) {
    const char c = rest[i];
    if (c >= '0' && c <= '9') {
      if (values[n] > 100000) return std::nullopt;
      values[n] = values[n] * 10 + (c - '0');
      digits = true;
    } else if (c == ';' && digits && n < 2) {
      ++n;
      digits = false;
    } else if ((c == 'M' || c == 'm') && digits && n == 2 && i + 1 == rest.size()) {
      return mousePress(values[0], values[1], values[2], c == 'm');
    } else {
      return std::nullopt;
    }
  }
  return std::nullopt;
}

void MouseReports::setUp() {
  const std::string kmous = terminfoTemplate("kmous");
  form_ = mouseFormFor(kmous, std::getenv("QAV_MOUSE"));
  sgrCode_ = bind(kSgrBegin, kSgrCode);
  x10Code_ = bind(kX10Begin, kX10Code);
}

std::optional<MouseReport> MouseReports::readRest(int code) {
  timeout(kRestMs);
  std::optional<MouseReport> report;
  if (code == sgrCode_) {
    std::string rest;
    while (rest.size() < kLongestSgrRest) {
      const int c = getch();
      if (c == ERR) break;
      const bool part = (c >= '0' && c <= '9') || c == ';' || c == 'M' || c == 'm';
      if (!part) {
        ungetch(c);
        break;
      }
      rest.push_back(static_cast<char>(c));
      if (c == 'M' || c == 'm') break;
    }
    report = parseSgrReport(rest);
  } else {
    int bytes[3] = {0, 0, 0};
    for (int& b : bytes) {
      b = getch();
      if (b == ERR || b < kX10Offset || b > 255) {
        if (b != ERR) ungetch(b);
        return std::nullopt;
      }
    }
    report = mousePress(bytes[0] - kX10Offset, bytes[1] - kX10Offset, bytes[2] - kX10Offset, false);
  }
  timeout(0);
  if (form_ == MouseForm::kNone) return std::nullopt;
  return report;
}

}  // namespace console::terminal
