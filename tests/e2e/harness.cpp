// The pseudo-terminal harness: a program runs on the slave side of a pty; its
// output is fed to libvterm, whose screen the tests read.
#include "tests/e2e/harness.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <utmp.h>
#include <vterm.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "console/cp437.h"

#ifndef QAV_BIN_DIR
#define QAV_BIN_DIR "."
#endif

namespace e2e {

std::string binPath(const std::string& program) {
  return std::string(QAV_BIN_DIR) + "/" + program;
}

char processState(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(in, line);
  const size_t close = line.rfind(')');
  return close != std::string::npos && close + 2 < line.size() ? line[close + 2] : 0;
}

pid_t firstChild(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children");
  pid_t child = -1;
  in >> child;
  return child;
}

namespace {

// How long the output must pause before a screen counts as complete.
constexpr int kSettleMs = 15;

// The terminal numbers red 1, ..., blue 4; the PC blue 1, ..., red 4. The
// exchange is its own inverse.
int terminalToPc(int index) {
  constexpr int kOrder[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  return kOrder[index & 7] | (index & 8);
}

}  // namespace

struct Callbacks {
  static int moveCursor(VTermPos pos, VTermPos, int visible, void* user) {
    auto* t = static_cast<Terminal*>(user);
    t->cursorRow_ = pos.row + 1;
    t->cursorCol_ = pos.col + 1;
    (void)visible;  // visibility comes with the property callback
    return 1;
  }
  static int setProp(VTermProp prop, VTermValue* val, void* user) {
    auto* t = static_cast<Terminal*>(user);
    switch (prop) {
      case VTERM_PROP_CURSORVISIBLE:
        t->cursorVisible_ = val->boolean != 0;
        break;
      case VTERM_PROP_CURSORSHAPE:
        t->cursorShape_ = static_cast<CursorShape>(val->number);
        break;
      case VTERM_PROP_ALTSCREEN:
        t->altScreen_ = val->boolean != 0;
        break;
      case VTERM_PROP_MOUSE:
        t->mouseReports_ = val->number != VTERM_PROP_MOUSE_NONE;
        break;
      default:
        break;
    }
    return 1;
  }
  static int bell(void* user) {
    ++static_cast<Terminal*>(user)->bells_;
    return 1;
  }
};

namespace {
const VTermScreenCallbacks kScreenCallbacks = {
    nullptr, nullptr, Callbacks::moveCursor, Callbacks::setProp, Callbacks::bell, nullptr,
    nullptr, nullptr,
};
}  // namespace

Terminal::Terminal(const std::string& program, TerminalOptions options)
    : term_(options.term),
      rows_(options.rows),
      cols_(options.cols),
      grantsSizeRequests_(options.grantsSizeRequests) {
  vt_ = vterm_new(rows_, cols_);
  vterm_set_utf8(vt_, 1);
  screen_ = vterm_obtain_screen(vt_);
  vterm_screen_enable_altscreen(screen_, 1);
  vterm_screen_set_callbacks(screen_, &kScreenCallbacks, this);
  vterm_screen_reset(screen_, 1);

  winsize size{};
  size.ws_row = static_cast<unsigned short>(options.windowRows > 0 ? options.windowRows : rows_);
  size.ws_col = static_cast<unsigned short>(options.windowCols > 0 ? options.windowCols : cols_);
  int slave = -1;
  if (openpty(&master_, &slave, nullptr, nullptr, &size) != 0)
    throw std::runtime_error("openpty failed");

  std::vector<std::string> argStrings = {program};
  argStrings.insert(argStrings.end(), options.args.begin(), options.args.end());

  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ == 0) {
    close(master_);
    login_tty(slave);  // new session, the pty as controlling terminal and stdio
    // The program starts as from a terminal's shell, with every signal at its
    // default and none blocked, whatever the test runner inherited (nohup, say).
    for (int sig = 1; sig < NSIG; ++sig) std::signal(sig, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    setenv("TERM", options.term.c_str(), 1);
    // A UTF-8 locale, as a desktop's terminal has, unless the test sets one.
    setenv("LANG", "C.UTF-8", 1);
    unsetenv("LC_ALL");
    unsetenv("LC_CTYPE");
    unsetenv("LINES");
    unsetenv("COLUMNS");
    for (const auto& [name, value] : options.env) setenv(name.c_str(), value.c_str(), 1);
    if (!options.cwd.empty() && chdir(options.cwd.c_str()) != 0) _exit(126);
    if (options.inChild) options.inChild();
    std::vector<char*> argv;
    for (auto& a : argStrings) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  // The slave stays open here too, so the modes the program leaves behind can
  // still be read after it ended.
  slave_ = slave;
  fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
}

Terminal::~Terminal() {
  if (running()) {
    kill(pid_, SIGKILL);
    reap(true);
  }
  if (master_ >= 0) close(master_);
  if (slave_ >= 0) close(slave_);
  if (vt_ != nullptr) vterm_free(vt_);
}

void Terminal::reap(bool wait) {
  if (pid_ <= 0 || status_ >= 0) return;
  int st = 0;
  pid_t r;
  do {
    r = waitpid(pid_, &st, wait ? 0 : WNOHANG);
  } while (r < 0 && errno == EINTR);
  if (r != pid_) return;
  status_ = WIFEXITED(st) ? WEXITSTATUS(st) : WIFSIGNALED(st) ? 128 + WTERMSIG(st) : 255;
}

bool Terminal::readOnce(int timeoutMs) {
  pollfd p{master_, POLLIN, 0};
  if (poll(&p, 1, timeoutMs) <= 0) return false;
  char buf[8192];
  const ssize_t n = read(master_, buf, sizeof buf);
  if (n <= 0) {
    if (n == 0 || (errno != EAGAIN && errno != EINTR)) eof_ = true;
    return false;
  }
  vterm_input_write(vt_, buf, static_cast<size_t>(n));
  for (ssize_t i = 0; i < n; ++i) highBytes_ += static_cast<unsigned char>(buf[i]) >= 0x80;
  scanForSizeRequests(buf, static_cast<size_t>(n));
  scanForSgrReports(std::string_view(buf, static_cast<size_t>(n)));
  // Answers of the emulator (to status queries) go back to the program.
  char reply[256];
  for (size_t m; (m = vterm_output_read(vt_, reply, sizeof reply)) > 0;) {
    if (write(master_, reply, m) < 0) break;
  }
  return true;
}

void Terminal::pump(std::chrono::milliseconds time) {
  const auto end = std::chrono::steady_clock::now() + time;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        end - std::chrono::steady_clock::now());
    if (left.count() <= 0) return;
    if (!readOnce(static_cast<int>(left.count())) && eof_) return;
  }
}

bool Terminal::waitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    while (readOnce(0)) {
    }
    // A screen arrives in several writes: the condition counts once the
    // output has paused with the condition still holding.
    if (condition()) {
      while (readOnce(kSettleMs)) {
      }
      if (condition()) return true;
      continue;
    }
    reap(false);
    if (!running()) {
      // Whatever it wrote before it ended is in the pty still.
      while (readOnce(0)) {
      }
      return condition();
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        end - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    readOnce(static_cast<int>(std::min<long long>(left.count(), 20)));
  }
}

bool Terminal::waitText(int row, int col, std::string_view text,
                        std::chrono::milliseconds timeout) {
  const int to = col + static_cast<int>(text.size()) - 1;
  return waitFor([&] { return this->text(row, col, to) == text; }, timeout);
}

bool Terminal::flashes(int row, int col, std::chrono::milliseconds within) {
  bool shown = false;
  bool hidden = false;
  const auto end = std::chrono::steady_clock::now() + within;
  while (!(shown && hidden) && std::chrono::steady_clock::now() < end) {
    (cell(row, col).glyph == U' ' ? hidden : shown) = true;
    readOnce(10);
  }
  return shown && hidden;
}

int Terminal::waitExit(std::chrono::milliseconds timeout) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  while (running()) {
    readOnce(10);
    reap(false);
    if (std::chrono::steady_clock::now() > end) return -1;
  }
  while (readOnce(0)) {
  }
  return status_;
}

void Terminal::send(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(master_, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EAGAIN || errno == EINTR) {
        readOnce(5);  // let the program drain its input
        continue;
      }
      return;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
}

std::string Terminal::keyBytes(const std::string& term, console::Key key) {
  namespace sc = console::sc;
  const bool tmux = term.rfind("tmux", 0) == 0 || term.rfind("screen", 0) == 0;
  if (!key.extended) {
    switch (key.code) {
      case console::kEnter:
        return "\r";
      case console::kBackspace:
        return "\x7f";
      default: {
        std::string s;
        console::appendUtf8(s, key.code < 128 ? key.code : console::cp437ToUnicode(key.code));
        return s;
      }
    }
  }
  static const char* const kFkeys[] = {"P", "Q", "R", "S", "15", "17", "18", "19", "20", "21"};
  const auto fkey = [](int n, int modifier) {
    const std::string id = kFkeys[n - 1];
    if (n <= 4) return modifier ? "\x1b[1;" + std::to_string(modifier) + id : "\x1bO" + id;
    return "\x1b[" + id + (modifier ? ";" + std::to_string(modifier) : "") + "~";
  };
  const int c = key.code;
  if (c >= sc::kF1 && c <= sc::kF10) return fkey(c - sc::kF1 + 1, 0);
  if (c >= sc::kShiftF1 && c < sc::kShiftF1 + 10) return fkey(c - sc::kShiftF1 + 1, 2);
  if (c >= sc::kCtrlF1 && c < sc::kCtrlF1 + 10) return fkey(c - sc::kCtrlF1 + 1, 5);
  switch (c) {
    case sc::kUp:
      return "\x1bOA";
    case sc::kDown:
      return "\x1bOB";
    case sc::kRight:
      return "\x1bOC";
    case sc::kLeft:
      return "\x1bOD";
    case sc::kHome:
      return tmux ? "\x1b[1~" : "\x1bOH";
    case sc::kEnd:
      return tmux ? "\x1b[4~" : "\x1bOF";
    case sc::kIns:
      return "\x1b[2~";
    case sc::kDel:
      return "\x1b[3~";
    case sc::kPgUp:
      return "\x1b[5~";
    case sc::kPgDn:
      return "\x1b[6~";
    case sc::kShiftTab:
      return "\x1b[Z";
    default:
      throw std::invalid_argument("no key sends scan code " + std::to_string(c));
  }
}

void Terminal::resize(int rows, int cols) {
  rows_ = rows;
  cols_ = cols;
  vterm_set_size(vt_, rows, cols);
  resizeWindowOnly(rows, cols);
}

void Terminal::resizeWindowOnly(int rows, int cols) {
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(cols);
  ioctl(master_, TIOCSWINSZ, &size);
}

void Terminal::scanForSgrReports(std::string_view bytes) {
  // The last of the two in the output counts.
  const size_t on = bytes.rfind("\x1b[?1006h"), off = bytes.rfind("\x1b[?1006l");
  if (on != std::string_view::npos && (off == std::string_view::npos || on > off))
    sgrReports_ = true;
  else if (off != std::string_view::npos)
    sgrReports_ = false;
}

std::string Terminal::mouseReport(MouseForm form, int button, int row, int col, bool released) {
  if (form == MouseForm::kSgr)
    return "\x1b[<" + std::to_string(button) + ";" + std::to_string(col) + ";" +
           std::to_string(row) + (released ? "m" : "M");
  const int code = released ? 3 : button;
  std::string report = "\x1b[M";
  for (const int v : {code + 32, col + 32, row + 32})
    report.push_back(static_cast<char>(std::min(v, 255)));
  return report;
}

void Terminal::click(int row, int col, MouseForm form) {
  send(mouseReport(form, kLeftButton, row, col) + mouseReport(form, kLeftButton, row, col, true));
}

void Terminal::wheel(bool down, int row, int col, MouseForm form) {
  send(mouseReport(form, down ? kWheelDown : kWheelUp, row, col));
}

void Terminal::scanForSizeRequests(const char* bytes, size_t n) {
  static const std::string kIntro = "\x1b[8;";
  for (size_t i = 0; i < n; ++i) {
    const char c = bytes[i];
    if (requestSoFar_.size() < kIntro.size()) {
      if (c == kIntro[requestSoFar_.size()]) {
        requestSoFar_.push_back(c);
      } else {
        requestSoFar_ = c == '\x1b' ? "\x1b" : "";
      }
      continue;
    }
    if ((c >= '0' && c <= '9') || c == ';') {
      requestSoFar_.push_back(c);
      if (requestSoFar_.size() > 24) requestSoFar_.clear();
      continue;
    }
    int rows = 0, cols = 0;
    char end = 0;
    if (c == 't' &&
        std::sscanf(requestSoFar_.c_str() + kIntro.size(), "%d;%d%c", &rows, &cols, &end) == 2) {
      sizeRequests_.push_back(SizeRequest{rows, cols});
      if (grantsSizeRequests_) resize(rows, cols);
    }
    requestSoFar_ = c == '\x1b' ? "\x1b" : "";
  }
}

long Terminal::peakMemoryKiB() const {
  std::ifstream in("/proc/" + std::to_string(pid_) + "/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  return -1;
}

void Terminal::signal(int sig) {
  if (running()) kill(pid_, sig);
}

void Terminal::hangUp() {
  if (master_ >= 0) close(master_);
  master_ = -1;
}

void Terminal::scribble(std::string_view bytes) {
  vterm_input_write(vt_, bytes.data(), bytes.size());
}

void Terminal::sendKey(console::Key key) {
  send(keyBytes(term_, key));
}

void Terminal::sendText(std::string_view text) {
  for (char c : text) sendKey(console::Key{false, static_cast<uint8_t>(c)});
}

ScreenCell Terminal::cell(int row, int col) const {
  ScreenCell out;
  if (row < 1 || row > rows_ || col < 1 || col > cols_) return out;
  VTermScreenCell c;
  vterm_screen_get_cell(screen_, VTermPos{row - 1, col - 1}, &c);
  out.glyph = c.chars[0] == 0 ? U' ' : static_cast<char32_t>(c.chars[0]);
  if (auto code = console::unicodeToCp437(out.glyph)) out.code = *code;
  out.bold = c.attrs.bold != 0;
  out.blink = c.attrs.blink != 0;
  // Default colours count as the PC's white on black; colours outside the
  // 16 named ones as -1.
  const auto pc = [](const VTermColor& colour, bool isDefault, int fallback) {
    if (isDefault) return fallback;
    if (VTERM_COLOR_IS_INDEXED(&colour) && colour.indexed.idx < 16)
      return terminalToPc(colour.indexed.idx);
    return -1;
  };
  out.fg = pc(c.fg, VTERM_COLOR_IS_DEFAULT_FG(&c.fg), 7);
  out.bg = pc(c.bg, VTERM_COLOR_IS_DEFAULT_BG(&c.bg), 0);
  if (out.bold && out.fg >= 0 && out.fg < 8) out.fg |= 8;
  if (c.attrs.reverse) std::swap(out.fg, out.bg);
  return out;
}

std::string Terminal::text(int row, int from, int to) const {
  if (to < 0) to = cols_;
  std::string out;
  for (int c = from; c <= to; ++c) {
    const int code = cell(row, c).code;
    out.push_back(code < 0 ? '?' : static_cast<char>(code));
  }
  return out;
}

std::string Terminal::dump() const {
  std::string out;
  for (int r = 1; r <= rows_; ++r) {
    for (int c = 1; c <= cols_; ++c) console::appendUtf8(out, cell(r, c).glyph);
    out.push_back('\n');
  }
  return out;
}

bool Terminal::echoOn() const {
  termios t{};
  return tcgetattr(slave_, &t) == 0 && (t.c_lflag & ECHO) != 0;
}

bool Terminal::canonicalOn() const {
  termios t{};
  return tcgetattr(slave_, &t) == 0 && (t.c_lflag & ICANON) != 0;
}

std::string Terminal::notRestored() const {
  std::string left;
  const auto note = [&left](bool broken, const char* what) {
    if (!broken) return;
    if (!left.empty()) left += ", ";
    left += what;
  };
  note(!echoOn(), "echo off");
  note(!canonicalOn(), "raw input");
  note(altScreen(), "alternate screen");
  note(!cursorVisible(), "cursor hidden");
  note(mouseReports(), "mouse reports on");
  return left;
}

}  // namespace e2e
