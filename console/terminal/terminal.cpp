// The terminal backend on ncursesw. curses sets the terminal up, reads and
// decodes the keys, rings the bell and gives the terminal back; the screen is
// composed as a frame of terminal cells (screen_compose.h) and the
// ScreenWriter sends only the cells that changed, in one write.
#include "console/terminal/terminal.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <utility>
#include <vector>

#include "console/terminal/click_place.h"
#include "console/terminal/line_drawing.h"
#include "console/terminal/mono_tones.h"
#include "console/terminal/programs.h"
#include "console/terminal/screen_compose.h"
#include "console/terminal/signals.h"
#include "console/terminal/terminfo.h"
#include "console/terminal/wide_curses.h"
#include "posix/io.h"

namespace console::terminal {
namespace {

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
  const bool utf8Locale = useEnvironmentLocale();
  restoreOnSignal_ = options.signals && tcgetattr(fd_, &shellModes_) == 0;
  // Before curses starts: curses then leaves these signals to us.
  if (options.signals) installSignalHandlers();
  readNotes();
  glyphs_ = cp437Glyphs();

  screen_ = startCurses(options);
  if (screen_ == nullptr) throw SystemError(kNoTerminal);
  set_term(screen_);
  refuseWithoutCursorAddressing(options);
  setUpDrawing(utf8Locale);
  // From here on, before the terminal's modes change, a signal that ends the
  // program gives the terminal back.
  if (restoreOnSignal_) armSignalRestore(fd_, shellModes_, resetBytes());
  setKeyModes();
  // curses clears the screen once; from then on it is left alone, so key
  // reads never repaint it.
  takeSize();

  keys_.install();
  watchKeysWhilePrinting();
  active_ = true;
  send(writer_.enter() + modes_.enter());
  setUpMouse();
  // Last: nothing after it may throw, or the window would keep the size
  // asked for.
  askForRoom();
}

void TerminalBackend::readNotes() {
  // A program before this one in the session asked the window for room
  // already: this one gives the old size back in the end, without asking
  // again. The note is for this program alone.
  oldSize_ = parseOldWindow(std::getenv(kOldWindowVariable));
  unsetenv(kOldWindowVariable);
  const char* legend = std::getenv("QAV_LEGEND");
  legend_ = legend == nullptr || std::strcmp(legend, "0") != 0;
  const char* story = std::getenv("QAV_STORY");
  sidePanel_ = story == nullptr || std::strcmp(story, "0") != 0;
}

void TerminalBackend::refuseWithoutCursorAddressing(const TerminalOptions& options) {
  if (terminfoCanAddressCursor()) return;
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

void TerminalBackend::setUpDrawing(bool utf8Locale) {
  palette_.init();
  writer_.init(palette_);
  // A locale that is not UTF-8: the terminal's line drawing and ASCII where
  // it has the set, UTF-8 all the same where it has none.
  if (!utf8Locale && writer_.useLineDrawing())
    glyphs_ = writer_.lineDrawingGlyphs();
  else
    useUtf8Locale();
  modes_.init();
  cursorStyle_ = terminfoTemplate("Ss");
}

void TerminalBackend::setKeyModes() {
  cbreak();  // keys at once; Ctrl-C still interrupts, Ctrl-Z suspends
  noecho();
  nonl();  // Enter arrives as 13
  intrflush(stdscr, FALSE);
  // Ctrl-S and Ctrl-Q are keys like the other control keys: no flow
  // control. Before curses writes anything: with flow control gone the
  // system restarts output that a Ctrl-S typed while the previous program
  // was leaving had stopped. Ctrl-Z stays the terminal's suspend key, as in
  // every terminal program (handleSignalEvents gives the terminal back first).
  termios modes;
  if (tcgetattr(fd_, &modes) == 0) {
    modes.c_iflag &= ~static_cast<tcflag_t>(IXON);
    tcsetattr(fd_, TCSANOW, &modes);
    def_prog_mode();
  }
  keypad(stdscr, TRUE);
  meta(stdscr, TRUE);
  set_escdelay(25);  // Esc alone arrives well within 50 ms
}

void TerminalBackend::watchKeysWhilePrinting() {
  // A key stops printing even while the print client holds us up.
  printer_.watchKeys({inFd_, [this] { return keyWaiting(); },
                      [this] {
                        if (keyWaiting()) pending_.pop_front();
                      }});
}

screen* TerminalBackend::startCurses(const TerminalOptions& options) {
  // curses only reads keys and sets modes, but keeps windows of the size it
  // is told, at a cost in memory for every cell: it is told the window's
  // size cut to the screen's, through LINES and COLUMNS for the moment it
  // starts (the window's own size, never what the environment says, as
  // some terminal descriptions give none). The user's values come back at
  // once, for the programs started later.
  const auto real = readWindowSize(fd_);
  const WindowSize told = real
                              ? WindowSize{std::min(real->rows, kRows), std::min(real->cols, kCols)}
                              : WindowSize{kRows, kCols};
  const auto saved = [](const char* name) -> std::optional<std::string> {
    const char* value = std::getenv(name);
    return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
  };
  const auto put = [](const char* name, const std::optional<std::string>& value) {
    if (value)
      setenv(name, value->c_str(), 1);
    else
      unsetenv(name);
  };
  const auto lines = saved("LINES");
  const auto columns = saved("COLUMNS");
  put("LINES", std::to_string(told.rows));
  put("COLUMNS", std::to_string(told.cols));
  use_env(TRUE);
  use_tioctl(FALSE);
  screen* s = newterm(options.term, out_, options.in);
  put("LINES", lines);
  put("COLUMNS", columns);
  return s;
}

TerminalBackend::~TerminalBackend() {
  restore();
  if (screen_ != nullptr) delscreen(screen_);
}

void TerminalBackend::send(const std::string& bytes) {
  std::fflush(out_);
  // A terminal that is gone shows nothing more: a failed write is let be.
  (void)posix::writeAll(fd_, bytes);
}

std::string TerminalBackend::resetBytes() const {
  return terminfoParam(cursorStyle_, kStyleDefault) + writer_.leave() + terminfoString("rmkx") +
         terminfoString("rmcup") + armedGiveBack_ + modes_.leave() + mouse_.off();
}

void TerminalBackend::leaveScreen() {
  std::string reset = writer_.leave();
  if (shapeSent_ >= 0) reset += terminfoParam(cursorStyle_, kStyleDefault);
  send(reset);
  endwin();
  send(modes_.leave() + mouse_.off());
}

void TerminalBackend::leave(bool handingOver) {
  if (!active_) return;
  active_ = false;
  // The handlers stay armed until the terminal is given back: a signal in
  // between gives it back once more, which does no harm.
  printer_.abandon();
  leaveScreen();
  if (!handingOver) send(sizeGiveBack());
  disarmSignalRestore();
}

void TerminalBackend::restore() {
  leave(false);
}

std::string TerminalBackend::sizeGiveBack() const {
  if (!oldSize_ || !realSize_ || !(*realSize_ == roomFor(*oldSize_))) return {};
  return sizeRequest(*oldSize_);
}

void TerminalBackend::askForRoom() {
  if (oldSize_ || !realSize_ || !needsMoreRoom(*realSize_)) return;
  oldSize_ = realSize_;
  const WindowSize wanted = roomFor(*realSize_);
  send(sizeRequest(wanted));
  // Terminals that grant it answer with a resize at once; a short wait
  // keeps the first screen from showing in the small window. Whatever
  // else a signal noted meanwhile is kept for the key wait; keys typed
  // meanwhile wait in the input.
  constexpr int kWaitMs = 250;
  constexpr int kStepMs = 25;
  const long long end = steadyMs() + kWaitMs;
  for (long long now = steadyMs(); now < end; now = steadyMs()) {
    pollfd wake{signalWakeFd(), POLLIN, 0};
    poll(&wake, wake.fd >= 0 ? 1 : 0, static_cast<int>(std::min<long long>(kStepMs, end - now)));
    deferred_ |= takeSignalEvents();
    const auto size = readWindowSize(fd_);
    if (size && size->rows >= wanted.rows && size->cols >= wanted.cols) break;
  }
  takeSize();
}

void TerminalBackend::draw(const ScreenModel& m, bool blinkOn) {
  if (!active_) return;
  const ComposeOptions options{size_.rows, size_.cols, legend_, &glyphs_, sidePanel_};
  const ScreenPlace place = composeFrame(m, blinkOn, options, leftOut_, frame_);
  if (place.shown && palette_.mode() == Palette::Mode::kMono) monochromeTones(frame_, m.border);
  leftOut_ = place.leftOut;
  tooSmall_ = !place.shown;
  place_ = place;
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

bool TerminalBackend::showsSidePanel(const ScreenModel&) {
  // The rows as the frame has them: 25, or 24 for the view that leaves one out.
  return active_ && sidePanel_ && size_.rows >= kRows - 1 && size_.cols >= kCols &&
         sidePanelPlace(0, (size_.cols - kCols) / 2, kRows - 1).width > 0;
}

void TerminalBackend::present(const ScreenModel& model) {
  last_ = &model;
  draw(model, blinkShowing(steadyMs()));
}

void TerminalBackend::takeSize() {
  realSize_ = readWindowSize(fd_);
  if (realSize_) {
    size_ = boundedSize(*realSize_);
    // curses only reads keys and sets modes: it is told no more than the
    // screen's own size, as its windows cost memory with every row and
    // column (and nothing it draws goes beyond it).
    resizeterm(std::min(size_.rows, kRows), std::min(size_.cols, kCols));
  } else {
    size_ = WindowSize{std::max(LINES, 1), std::max(COLS, 1)};
  }
  // curses repaints its own (empty) screen after a resize or a stop; let it
  // now, before the frame goes out, rather than in the middle of a key read.
  refresh();
  // A fatal signal gives the old size back only while the window is as the
  // programs made it.
  const std::string giveBack = sizeGiveBack();
  if (giveBack != armedGiveBack_) {
    armedGiveBack_ = giveBack;
    if (restoreOnSignal_) armSignalRestore(fd_, shellModes_, resetBytes());
  }
}

void TerminalBackend::redrawAll() {
  writer_.invalidate();
  shapeSent_ = -1;
  send(writer_.enter() + modes_.enter() + mouse_.on());
  if (last_ != nullptr) draw(*last_, blinkShowing(steadyMs()));
}

void TerminalBackend::handleSignalEvents() {
  SignalEvents events = std::exchange(deferred_, SignalEvents{});
  events |= takeSignalEvents();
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

std::optional<Input> TerminalBackend::takeInput() {
  timeout(0);
  wint_t wc = 0;
  errno = 0;
  const int r = get_wch(&wc);
  if (r == ERR) {
    // Input that cannot be read (a terminal gone or taken away).
    if (errno == EIO || errno == EBADF || errno == ENXIO) inputLost();
    return std::nullopt;
  }
  if (r == KEY_CODE_YES && mouse_.begins(static_cast<int>(wc)))
    return takeClick(static_cast<int>(wc));
  if (tooSmall_) return std::nullopt;  // nobody can see what a key would do
  const auto key = r == KEY_CODE_YES ? keys_.fromKeyCode(static_cast<int>(wc))
                                     : KeyMap::fromChar(static_cast<char32_t>(wc));
  if (!key) return std::nullopt;
  return Input{*key, {}};
}

std::optional<Input> TerminalBackend::takeClick(int code) {
  const auto report = mouse_.readRest(code);
  if (!report || last_ == nullptr) return std::nullopt;
  const auto click = clickOnFrame(place_, last_->legend.size(), *report);
  if (!click) return std::nullopt;
  return Input{{}, click};
}

std::optional<Input> TerminalBackend::readInput(int timeoutMs) {
  handleSignalEvents();
  // curses may hold bytes it read ahead while it decoded the last key.
  if (auto in = takeInput()) return in;
  if (!waitForInput(timeoutMs)) {
    handleSignalEvents();
    return std::nullopt;
  }
  return takeInput();
}

Input TerminalBackend::waitInput(const ScreenModel& model) {
  last_ = &model;
  for (;;) {
    if (!pending_.empty()) {
      const Key k = pending_.front();
      pending_.pop_front();
      return Input{k, {}};
    }
    const long long ms = steadyMs();
    draw(model, blinkShowing(ms));
    // Sleep until a key comes, or until blinking cells change phase.
    const int wait = !tooSmall_ && hasBlinkingCell(model) ? msToBlinkChange(ms) : -1;
    if (auto in = readInput(wait)) return *in;
  }
}

Key TerminalBackend::waitKey(const ScreenModel& model) {
  for (;;) {
    const Input in = waitInput(model);
    if (!in.click) return in.key;
  }
}

bool TerminalBackend::keyWaiting() {
  // A click meanwhile is let be: only a key is typed ahead.
  if (pending_.empty()) {
    if (auto in = readInput(0); in && !in->click) pending_.push_back(in->key);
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
  // The next program must find the terminal in its ordinary modes, and the
  // window as it is: it gives the old size back in the end (or hands it on).
  leave(true);
  if (oldSize_) setenv(kOldWindowVariable, formatOldWindow(*oldSize_).c_str(), 1);
  std::vector<char*> argv = {const_cast<char*>(name.c_str()), nullptr};
  execv(path.c_str(), argv.data());
  const int error = errno;
  unsetenv(kOldWindowVariable);
  send(sizeGiveBack());
  throw SystemError(error == ENOENT ? "File not found" : "Path/File access error", name);
}

}  // namespace console::terminal
