// End-to-end harness: runs a program in a pseudo-terminal (40 x 25 unless told
// otherwise) and reads its screen through a terminal emulator, cell by cell:
// glyph (as Unicode and as PC character code), PC colours, blink, bold; the
// cursor's place, visibility and shape; the bells rung; the exit status.
// Keys are sent as the byte sequences the named terminal type sends. Requests
// for a window size ("CSI 8 ; rows ; cols t") are recorded, and granted when
// the test asks for a terminal that grants them.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/types.h"

struct VTerm;
struct VTermScreen;

namespace e2e {

// The path of a program file the build made (bin/ of the build folder).
std::string binPath(const std::string& program);

inline bool contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

// A process's state letter from /proc ('T' when stopped), 0 when it is gone.
char processState(pid_t pid);
// The first child of a process (the job a shell runs), or -1.
pid_t firstChild(pid_t pid);

struct ScreenCell {
  char32_t glyph = U' ';  // the Unicode character shown
  int code = -1;          // its PC character code, -1 when it has none
  int fg = 7;             // PC foreground 0..15 (bold on 0..7 counts as bright)
  int bg = 0;             // PC background 0..15
  bool blink = false;     // the terminal's own blink attribute (see Terminal::flashes)
  bool bold = false;
};

enum class CursorShape { kBlock = 1, kUnderline = 2, kBar = 3 };

// The two forms of a mouse report: SGR (CSI < b ; x ; y M) and X10 (CSI M and
// three bytes).
enum class MouseForm { kSgr, kX10 };
// Buttons as a report codes them.
constexpr int kLeftButton = 0, kWheelUp = 64, kWheelDown = 65;

struct TerminalOptions {
  std::string term = "xterm-256color";
  int rows = console::kRows;
  int cols = console::kCols;
  std::string cwd;                                       // empty: the test's own
  std::vector<std::pair<std::string, std::string>> env;  // set in the program's environment
  std::vector<std::string> args;                         // arguments after the program name
  // Runs in the child just before the program starts (limits, signal
  // dispositions, other standard files).
  std::function<void()> inChild;
  // The terminal resizes itself when the program asks for a size.
  bool grantsSizeRequests = false;
  // The window size the program is told at the start, when it is to differ
  // from the emulator's (0: the same); for sizes no emulator could hold.
  int windowRows = 0, windowCols = 0;

  // Chainable setters: TerminalOptions().withTerm("tmux-256color").inDir(dir).
  TerminalOptions& withTerm(std::string t) {
    term = std::move(t);
    return *this;
  }
  TerminalOptions& withSize(int r, int c) {
    rows = r;
    cols = c;
    return *this;
  }
  TerminalOptions& withEnv(std::string name, std::string value) {
    env.emplace_back(std::move(name), std::move(value));
    return *this;
  }
  TerminalOptions& inDir(std::string dir) {
    cwd = std::move(dir);
    return *this;
  }
  TerminalOptions& grantingSizeRequests() {
    grantsSizeRequests = true;
    return *this;
  }
};

class Terminal {
 public:
  explicit Terminal(const std::string& program, TerminalOptions options = {});
  ~Terminal();
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  // --- input -----------------------------------------------------------------
  void send(std::string_view bytes);
  // A PC key as this terminal type sends it (the main keyboard's keys).
  void sendKey(console::Key key);
  void sendText(std::string_view text);  // ordinary keys, one after another
  // The bytes this terminal type sends for a PC key.
  static std::string keyBytes(const std::string& term, console::Key key);
  // A mouse report at a terminal cell (1-based), as the terminal sends it.
  static std::string mouseReport(MouseForm form, int button, int row, int col,
                                 bool released = false);
  // A left press and its release at a terminal cell; a wheel turn there.
  void click(int row, int col, MouseForm form);
  void wheel(bool down, int row, int col, MouseForm form);
  // Changes the terminal's size (the program gets SIGWINCH).
  void resize(int rows, int cols);
  // Tells the program of a new window size while the emulator keeps its own
  // (for sizes no emulator could hold).
  void resizeWindowOnly(int rows, int cols);
  // Sends the program a signal.
  void signal(int sig);
  // Closes the terminal's side of the pseudo-terminal: the program's terminal
  // hangs up.
  void hangUp();
  // Writes to the emulator as if another program had written to the
  // terminal (a shell while the program is stopped, say).
  void scribble(std::string_view bytes);

  // --- waiting ----------------------------------------------------------------
  // Reads the program's output until the condition holds and the output has
  // paused (so a screen is not judged half drawn); false on timeout (or when
  // the program ended and the condition does not hold).
  bool waitFor(const std::function<bool()>& condition,
               std::chrono::milliseconds timeout = std::chrono::seconds(5));
  // Waits for the text (PC character codes) at row, col (1-based).
  bool waitText(int row, int col, std::string_view text,
                std::chrono::milliseconds timeout = std::chrono::seconds(5));
  // Whether a cell flashes: the backend blinks a cell by drawing it and a
  // blank in turn, so within the time the cell must show both.
  bool flashes(int row, int col,
               std::chrono::milliseconds within = std::chrono::milliseconds(1500));
  // Reads whatever output comes within the given time.
  void pump(std::chrono::milliseconds time);
  // Waits for the program to end; its exit status, 128 + signal when a signal
  // ended it, or -1 on timeout.
  int waitExit(std::chrono::milliseconds timeout = std::chrono::seconds(5));

  // --- the screen -------------------------------------------------------------
  ScreenCell cell(int row, int col) const;
  // A row's text as PC character codes ('?' for a glyph with no code).
  std::string text(int row, int from = 1, int to = -1) const;
  // The whole screen as UTF-8, one line per row (for failure messages).
  std::string dump() const;
  int rows() const { return rows_; }
  int cols() const { return cols_; }
  int cursorRow() const { return cursorRow_; }
  int cursorCol() const { return cursorCol_; }
  bool cursorVisible() const { return cursorVisible_; }
  CursorShape cursorShape() const { return cursorShape_; }
  bool altScreen() const { return altScreen_; }
  // Whether the program has asked for mouse reports (and not turned them
  // off), and whether in the SGR form.
  bool mouseReports() const { return mouseReports_; }
  bool sgrReports() const { return sgrReports_; }
  int bells() const { return bells_; }
  // How many bytes above 127 the program has sent so far.
  long highBytes() const { return highBytes_; }
  bool running() const { return pid_ > 0 && status_ < 0; }
  pid_t pid() const { return pid_; }
  // The window sizes the program asked for, in order.
  struct SizeRequest {
    int rows, cols;
    bool operator==(const SizeRequest&) const = default;
  };
  const std::vector<SizeRequest>& sizeRequests() const { return sizeRequests_; }
  // The program's peak resident memory so far (VmHWM) in KiB; -1 once it
  // has ended.
  long peakMemoryKiB() const;
  // The terminal modes the program left (read after it ended).
  bool echoOn() const;
  bool canonicalOn() const;
  // What is not as a shell wants the terminal back (echo, canonical input, the
  // main screen, a visible cursor), e.g. "echo off, alternate screen"; empty
  // when everything is.
  std::string notRestored() const;

 private:
  bool readOnce(int timeoutMs);
  void reap(bool wait);
  // Looks for size requests in the program's output.
  void scanForSizeRequests(const char* bytes, size_t n);
  // Looks for the SGR report form asked for or given up.
  void scanForSgrReports(std::string_view bytes);

  std::string term_;
  int rows_, cols_;
  int master_ = -1;
  int slave_ = -1;
  pid_t pid_ = -1;
  int status_ = -1;
  bool eof_ = false;
  VTerm* vt_ = nullptr;
  VTermScreen* screen_ = nullptr;
  int cursorRow_ = 1, cursorCol_ = 1;
  bool cursorVisible_ = true;
  CursorShape cursorShape_ = CursorShape::kBlock;
  bool altScreen_ = false;
  bool mouseReports_ = false;
  bool sgrReports_ = false;
  int bells_ = 0;
  long highBytes_ = 0;
  bool grantsSizeRequests_ = false;
  std::string requestSoFar_;  // a size request that began in an earlier read
  std::vector<SizeRequest> sizeRequests_;

  friend struct Callbacks;
};

}  // namespace e2e
