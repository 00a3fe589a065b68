// The terminal backend on ncursesw. curses sets the terminal up, reads and
// decodes the keys, rings the bell and gives the terminal back; the screen is
// composed here as a frame of terminal cells and the ScreenWriter sends only
// the cells that changed, in one write.
#include "console/terminal/terminal.h"

#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

#include "console/cp437.h"
#include "console/terminal/programs.h"
#include "console/terminal/signals.h"
#include "console/terminal/terminfo.h"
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

// The error stop's message when there is no terminal to draw on.
constexpr const char* kNoTerminal = "This program needs a terminal (check TERM)";

// Cursor styles of the terminal's cursor-style control.
constexpr int kStyleDefault = 0;
constexpr int kStyleBlock = 2;
constexpr int kStyleUnderline = 4;

}  // namespace

TerminalBackend::TerminalBackend(const TerminalOptions& options)
    : out_(options.out), fd_(fileno(options.out)), inFd_(fileno(options.in)) {
  if (!isatty(inFd_) || !isatty(fd_))
    throw SystemError(kNoTerminal, {}, "Standard input and output must both be a terminal.");
  useUtf8Locale();
  const bool haveModes = tcgetattr(fd_, &shellModes_) == 0;
  // Before curses starts: curses then leaves these signals to us.
  if (options.signals) installSignalHandlers();

  screen_ = newterm(options.term, out_, options.in);
  if (screen_ == nullptr) throw SystemError(kNoTerminal);
  set_term(screen_);
  if (!terminfoCanAddressCursor()) {
    // A screen of blanks and lines that scroll is no use: refuse it before
    // anything is drawn.
    endwin();
    delscreen(screen_);
    screen_ = nullptr;
    const char* type = options.term != nullptr ? options.term : std::getenv("TERM");
    throw SystemError(
        kNoTerminal, {},
        std::string("The terminal type ") + (type ? type : "") + " cannot place the cursor.");
  }
  palette_.init();
  writer_.init(palette_);
  cursorStyle_ = terminfoTemplate("Ss");
  // From here on, before the terminal's modes change, a signal that ends the
  // program gives the terminal back.
  if (options.signals && haveModes) {
    const std::string reset = terminfoParam(cursorStyle_, kStyleDefault) + writer_.leave() +
                              terminfoString("rmkx") + terminfoString("rmcup");
    armSignalRestore(fd_, shellModes_, reset);
  }
  cbreak();  // keys at once; Ctrl-C still interrupts
  noecho();
  nonl();  // Enter arrives as 13
  intrflush(stdscr, FALSE);
  // Ctrl-S, Ctrl-Q and Ctrl-Z are keys like the other control keys, as on
  // the PC: no flow control, and no suspending from the keyboard (a stop
  // from the shell is still honoured, see handleSignalEvents). Before curses
  // writes anything: with flow control gone the system restarts output that
  // a Ctrl-S typed while the previous program was leaving had stopped.
  termios modes;
  if (tcgetattr(fd_, &modes) == 0) {
    modes.c_iflag &= ~static_cast<tcflag_t>(IXON);
    modes.c_cc[VSUSP] = _POSIX_VDISABLE;
    tcsetattr(fd_, TCSANOW, &modes);
    def_prog_mode();
  }
  keypad(stdscr, TRUE);
  meta(stdscr, TRUE);
  set_escdelay(25);  // Esc alone arrives well within 50 ms
  // curses clears the screen once; from then on it is left alone, so key
  // reads never repaint it.
  refresh();

  keys_.install();
  // A key stops printing even while the print client holds us up.
  printer_.watchKeys({inFd_, [this] { return keyWaiting(); },
                      [this] {
                        if (keyWaiting()) pending_.pop_front();
                      }});
  active_ = true;
  send(writer_.enter());
}

TerminalBackend::~TerminalBackend() {
  restore();
  if (screen_ != nullptr) delscreen(screen_);
}

void TerminalBackend::send(const std::string& bytes) {
  std::fflush(out_);
  std::string_view rest = bytes;
  while (!rest.empty()) {
    const ssize_t n = ::write(fd_, rest.data(), rest.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // a terminal that is gone shows nothing more
    rest.remove_prefix(static_cast<size_t>(n));
  }
}

void TerminalBackend::leaveScreen() {
  std::string reset = writer_.leave();
  if (shapeSent_ >= 0) reset += terminfoParam(cursorStyle_, kStyleDefault);
  send(reset);
  endwin();
}

void TerminalBackend::restore() {
  if (!active_) return;
  active_ = false;
  // The handlers stay armed until the terminal is given back: a signal in
  // between gives it back once more, which does no harm.
  printer_.abandon();
  leaveScreen();
  disarmSignalRestore();
}

void TerminalBackend::composeNotice(Frame& frame) const {
  static const char* const kLines[] = {"This screen needs",
                                       "40 x 25 characters:", "please make the", "window larger."};
  const int n = static_cast<int>(std::size(kLines));
  const int top = std::max(0, (frame.rows - n) / 2);
  for (int i = 0; i < n && top + i < frame.rows; ++i) {
    const int len = static_cast<int>(std::strlen(kLines[i]));
    const int left = std::max(0, (frame.cols - len) / 2);
    for (int k = 0; k < len && left + k < frame.cols; ++k)
      frame.at(top + i, left + k).glyph = static_cast<unsigned char>(kLines[i][k]);
  }
}

void TerminalBackend::draw(const ScreenModel& m, bool blinkOn) {
  if (!active_) return;
  frame_.rows = std::max(LINES, 1);
  frame_.cols = std::max(COLS, 1);
  tooSmall_ = frame_.rows < kRows || frame_.cols < kCols;
  frame_.cursorVisible = false;

  if (tooSmall_) {
    frame_.cells.assign(static_cast<size_t>(frame_.rows * frame_.cols), TermCell{U' ', Pen{7, 0}});
    composeNotice(frame_);
    send(writer_.update(frame_));
    return;
  }

  // The border colour all round, the shown page in the middle.
  frame_.cells.assign(static_cast<size_t>(frame_.rows * frame_.cols),
                      TermCell{U' ', Pen{0, m.border & 15}});
  const int top = (frame_.rows - kRows) / 2;
  const int left = (frame_.cols - kCols) / 2;
  const Page& page = m.pages[m.visualPage];
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kCols; ++c) {
      const Cell cell = page[r][c];
      // A blinking cell in its dark phase shows only its background.
      const bool hidden = attrBlink(cell.attr) && !blinkOn;
      frame_.at(top + r, left + c) = TermCell{hidden ? U' ' : cp437ToUnicode(cell.ch),
                                              Pen{attrFg(cell.attr), attrBg(cell.attr)}};
    }
  }
  if (m.cursorVisible) {
    frame_.cursorVisible = true;
    frame_.cursorRow = top + std::clamp(m.row, 1, kRows) - 1;
    frame_.cursorCol = left + std::clamp(m.col, 1, kCols) - 1;
  }
  std::string bytes = writer_.update(frame_);
  // A cursor of one or two scan lines is an underline, a taller one a block.
  if (m.cursorVisible && !cursorStyle_.empty()) {
    const int style = m.cursorEnd - m.cursorStart >= 2 ? kStyleBlock : kStyleUnderline;
    if (style != shapeSent_) {
      bytes += terminfoParam(cursorStyle_, style);
      shapeSent_ = style;
    }
  }
  send(bytes);
}

void TerminalBackend::present(const ScreenModel& model) {
  last_ = &model;
  draw(model, blinkShowing(steadyMs()));
}

void TerminalBackend::takeSize() {
  winsize size{};
  if (ioctl(fd_, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
    resizeterm(size.ws_row, size.ws_col);
  // curses repaints its own (empty) screen after a resize or a stop; let it
  // now, before the frame goes out, rather than in the middle of a key read.
  refresh();
}

void TerminalBackend::redrawAll() {
  writer_.invalidate();
  shapeSent_ = -1;
  send(writer_.enter());
  if (last_ != nullptr) draw(*last_, blinkShowing(steadyMs()));
}

void TerminalBackend::handleSignalEvents() {
  SignalEvents events = takeSignalEvents();
  if (!active_ || !(events.stop || events.resumed || events.resized)) return;
  if (events.stop) {
    // The shell gets the terminal as it was while the program is stopped.
    leaveScreen();
    stopProcess();
    // The resume of this stop is handled here; a resize meanwhile counts.
    events.resized |= takeSignalEvents().resized;
  } else if (events.resumed) {
    // Stopped and continued by someone else: whoever had the terminal
    // meanwhile may have changed its modes and what it shows.
    reset_prog_mode();
  }
  takeSize();
  redrawAll();
}

void TerminalBackend::inputLost() {
  throw TerminalLost{};
}

bool TerminalBackend::waitForInput(int timeoutMs) {
  pollfd fds[2] = {{inFd_, POLLIN, 0}, {signalWakeFd(), POLLIN, 0}};
  const int n = poll(fds, 2, timeoutMs);
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return false;
  if (n < 0 || (fds[0].revents & (POLLNVAL | POLLERR))) inputLost();
  if (!(fds[0].revents & (POLLIN | POLLHUP))) return false;  // the time, or a signal
  // Readable with nothing to read is the end of the input: a hang-up.
  int waiting = 0;
  if (ioctl(inFd_, FIONREAD, &waiting) != 0 || waiting <= 0) inputLost();
  return true;
}

std::optional<Key> TerminalBackend::takeKey() {
  timeout(0);
  wint_t wc = 0;
  errno = 0;
  const int r = get_wch(&wc);
  if (r == ERR) {
    // Input that cannot be read (a terminal gone or taken away).
    if (errno == EIO || errno == EBADF || errno == ENXIO) inputLost();
    return std::nullopt;
  }
  if (tooSmall_) return std::nullopt;  // nobody can see what a key would do
  if (r == KEY_CODE_YES) return keys_.fromKeyCode(static_cast<int>(wc));
  return KeyMap::fromChar(static_cast<char32_t>(wc));
}

std::optional<Key> TerminalBackend::readKey(int timeoutMs) {
  handleSignalEvents();
  // curses may hold bytes it read ahead while it decoded the last key.
  if (auto k = takeKey()) return k;
  if (!waitForInput(timeoutMs)) {
    handleSignalEvents();
    return std::nullopt;
  }
  return takeKey();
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

bool TerminalBackend::printBytes(std::string_view bytes) {
  return printer_.write(bytes);
}

bool TerminalBackend::closePrinter() {
  return printer_.close();
}

bool TerminalBackend::stopPrinter() {
  return printer_.stop();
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
  throw SystemError(errno == ENOENT ? "File not found" : "Path/File access error", name);
}

}  // namespace console::terminal
