// The terminal backend on ncursesw. The model is drawn into the curses screen
// on every present and curses sends the terminal only the cells that changed.
#include "console/terminal/terminal.h"

#include <langinfo.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstring>
#include <ctime>
#include <vector>

#include "console/cp437.h"
#include "console/terminal/programs.h"
#include "console/terminal/signals.h"
#include "console/terminal/wide_curses.h"

namespace console::terminal {
namespace {

// Screen glyphs need a UTF-8 character type; an inherited LC_ALL=C would make
// every non-ASCII cell blank, so fall back to the C.UTF-8 locale then.
void useUtf8Locale() {
  std::setlocale(LC_CTYPE, "");
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
}

long long steadyMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

bool blinkShowing(long long ms) {
  return (ms / kBlinkHalfPeriodMs) % 2 == 0;
}

int msToBlinkChange(long long ms) {
  return static_cast<int>(kBlinkHalfPeriodMs - ms % kBlinkHalfPeriodMs) + 1;
}

bool hasBlinkingCell(const ScreenModel& m) {
  for (const auto& row : m.pages[m.visualPage])
    for (const Cell& c : row)
      if (attrBlink(c.attr)) return true;
  return false;
}

// Cursor styles of the terminal's cursor-style control.
constexpr int kStyleDefault = 0;
constexpr int kStyleBlock = 2;
constexpr int kStyleUnderline = 4;

void putGlyph(int y, int x, char32_t glyph, attr_t attrs, short pair) {
  const wchar_t text[2] = {static_cast<wchar_t>(glyph), L'\0'};
  cchar_t cc;
  setcchar(&cc, text, attrs, pair, nullptr);
  mvadd_wch(y, x, &cc);  // the terminal's last cell reports an error but is written
}

}  // namespace

TerminalBackend::TerminalBackend(const TerminalOptions& options) : out_(options.out) {
  useUtf8Locale();
  const int fd = fileno(out_);
  const bool haveModes = tcgetattr(fd, &shellModes_) == 0;

  screen_ = newterm(options.term, out_, options.in);
  if (screen_ == nullptr) throw SystemError("This program needs a terminal (check TERM)");
  set_term(screen_);
  cbreak();  // keys at once; Ctrl-C still interrupts
  noecho();
  nonl();  // Enter arrives as 13
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  meta(stdscr, TRUE);
  set_escdelay(25);  // Esc alone arrives well within 50 ms
  curs_set(0);
  // Ctrl-S and Ctrl-Q are keys like the other control keys, not flow control.
  termios modes;
  if (tcgetattr(fd, &modes) == 0) {
    modes.c_iflag &= ~static_cast<tcflag_t>(IXON);
    tcsetattr(fd, TCSANOW, &modes);
    def_prog_mode();
  }

  palette_.init();
  keys_.install();
  active_ = true;

  if (options.signals && haveModes) {
    const std::string reset = capability("Ss", kStyleDefault) + capability("sgr0") +
                              capability("cnorm") + capability("rmkx") + capability("rmcup");
    armSignalRestore(fd, shellModes_, reset);
  }
}

TerminalBackend::~TerminalBackend() {
  restore();
  if (screen_ != nullptr) delscreen(screen_);
}

std::string TerminalBackend::capability(const char* name, int param) const {
  const char* s = tigetstr(const_cast<char*>(name));
  if (s == nullptr || s == reinterpret_cast<char*>(-1)) return {};
  if (param >= 0) s = tiparm(s, param);
  return s != nullptr ? std::string(s) : std::string();
}

void TerminalBackend::restore() {
  if (!active_) return;
  active_ = false;
  disarmSignalRestore();
  printer_.abandon();
  if (shapeSent_ >= 0) {
    std::fputs(capability("Ss", kStyleDefault).c_str(), out_);
    std::fflush(out_);
  }
  curs_set(1);
  endwin();
}

void TerminalBackend::drawNotice() {
  static const char* const kLines[] = {"This screen needs",
                                       "40 x 25 characters:", "please make the", "window larger."};
  erase();
  attr_t attrs;
  short pair;
  palette_.cell(7, 0, attrs, pair);
  const int n = static_cast<int>(std::size(kLines));
  for (int i = 0; i < n && i < LINES; ++i) {
    const int len = static_cast<int>(std::strlen(kLines[i]));
    const int x = std::max(0, (COLS - len) / 2);
    const int y = std::max(0, (LINES - n) / 2) + i;
    for (int k = 0; k < len && x + k < COLS; ++k)
      putGlyph(y, x + k, static_cast<unsigned char>(kLines[i][k]), attrs, pair);
  }
  leaveok(stdscr, TRUE);
  curs_set(0);
  refresh();
}

void TerminalBackend::draw(const ScreenModel& m, bool blinkOn) {
  if (!active_) return;
  const bool small = LINES < kRows || COLS < kCols;
  if (small != tooSmall_) clearok(curscr, TRUE);
  tooSmall_ = small;
  if (small) {
    drawNotice();
    return;
  }
  const int top = (LINES - kRows) / 2;
  const int left = (COLS - kCols) / 2;

  // The border colour all round the screen.
  attr_t attrs;
  short pair;
  palette_.borderCell(m.border, attrs, pair);
  for (int y = 0; y < LINES; ++y) {
    const bool inside = y >= top && y < top + kRows;
    for (int x = 0; x < COLS; ++x)
      if (!inside || x < left || x >= left + kCols) putGlyph(y, x, U' ', attrs, pair);
  }

  const Page& page = m.pages[m.visualPage];
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kCols; ++c) {
      const Cell cell = page[r][c];
      palette_.cell(attrFg(cell.attr), attrBg(cell.attr), attrs, pair);
      const bool hidden = attrBlink(cell.attr) && !blinkOn;
      putGlyph(top + r, left + c, hidden ? U' ' : cp437ToUnicode(cell.ch), attrs, pair);
    }
  }

  if (m.cursorVisible) {
    leaveok(stdscr, FALSE);
    move(top + std::clamp(m.row, 1, kRows) - 1, left + std::clamp(m.col, 1, kCols) - 1);
    curs_set(1);
  } else {
    leaveok(stdscr, TRUE);  // no cursor moves for a cursor nobody sees
    curs_set(0);
  }
  refresh();
  if (m.cursorVisible) setCursorShape(m);
}

// A cursor of one or two scan lines is an underline, a taller one a block.
void TerminalBackend::setCursorShape(const ScreenModel& m) {
  const int style = m.cursorEnd - m.cursorStart >= 2 ? kStyleBlock : kStyleUnderline;
  if (style == shapeSent_) return;
  const std::string seq = capability("Ss", style);
  if (seq.empty()) return;
  // Written after the refresh, so curses has flushed everything before it.
  std::fputs(seq.c_str(), out_);
  std::fflush(out_);
  shapeSent_ = style;
}

void TerminalBackend::present(const ScreenModel& model) {
  last_ = &model;
  draw(model, blinkShowing(steadyMs()));
}

std::optional<Key> TerminalBackend::readKey(int timeoutMs) {
  timeout(timeoutMs);
  wint_t wc = 0;
  const int r = get_wch(&wc);
  if (r == ERR) return std::nullopt;
  if (r == KEY_CODE_YES && wc == KEY_RESIZE) {
    clearok(curscr, TRUE);
    if (last_ != nullptr) draw(*last_, blinkShowing(steadyMs()));
    return std::nullopt;
  }
  if (tooSmall_) return std::nullopt;  // nobody can see what a key would do
  if (r == KEY_CODE_YES) return keys_.fromKeyCode(static_cast<int>(wc));
  return KeyMap::fromChar(static_cast<char32_t>(wc));
}

Key TerminalBackend::waitKey(const ScreenModel& model) {
  last_ = &model;
  for (;;) {
    if (!pending_.empty()) {
      const Key k = pending_.front();
      pending_.pop_front();
      return k;
    }
    const long long ms = steadyMs();
    draw(model, blinkShowing(ms));
    // Sleep until a key comes, or until blinking cells change phase.
    const int wait = !tooSmall_ && hasBlinkingCell(model) ? msToBlinkChange(ms) : -1;
    if (auto k = readKey(wait)) return *k;
  }
}

bool TerminalBackend::keyWaiting() {
  if (pending_.empty()) {
    if (auto k = readKey(0)) pending_.push_back(*k);
  }
  return !pending_.empty();
}

void TerminalBackend::flushKeys() {
  pending_.clear();
  flushinp();
}

void TerminalBackend::sound(int, int) {
  beep();
}

void TerminalBackend::printBytes(std::string_view bytes) {
  printer_.write(bytes);
}

void TerminalBackend::closePrinter() {
  printer_.close();
}

TimeOfDay TerminalBackend::now() {
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  return TimeOfDay{local.tm_hour, local.tm_min, local.tm_sec};
}

void TerminalBackend::startProgram(const std::string& name) {
  const std::string path = programPath(name);
  // The next program must find the terminal in its ordinary modes.
  restore();
  std::vector<char*> argv = {const_cast<char*>(name.c_str()), nullptr};
  execv(path.c_str(), argv.data());
  throw SystemError(errno == ENOENT ? "File not found" : "Path/File access error");
}

}  // namespace console::terminal
