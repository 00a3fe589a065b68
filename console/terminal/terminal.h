// The real backend: shows the shown page on a terminal through ncursesw,
// centred in the terminal's border colour with the key legend and the side
// panel beside it (or in 24 rows, see row_view.h), flashes blinking cells by its own timer while
// it waits for a key, decodes the terminal's key sequences into PC keys, rings
// the bell for sounds, prints through the print client and starts program
// files in place of the running program. A window too small for the screen is
// asked for 40 x 25 once; the size it had is given back when the programs end.
#pragma once

#include <termios.h>

#include <cstdio>
#include <deque>
#include <optional>
#include <string>

#include "console/console.h"
#include "console/terminal/keys.h"
#include "console/terminal/line_drawing.h"
#include "console/terminal/mouse.h"
#include "console/terminal/palette.h"
#include "console/terminal/printer.h"
#include "console/terminal/screen_compose.h"
#include "console/terminal/screen_writer.h"
#include "console/terminal/signals.h"
#include "console/terminal/terminal_modes.h"
#include "console/terminal/window_size.h"

struct screen;

namespace console::terminal {

// Half a blink cycle: the time a blinking cell shows, and the time it hides.
constexpr int kBlinkHalfPeriodMs = 270;

// Thrown from a key wait when the terminal's input has ended (end of file, a
// hang-up, a broken or closed descriptor): the program unwinds, and the
// program entry gives the terminal back and ends the program as a hang-up
// ends it.
struct TerminalLost {};

struct TerminalOptions {
  FILE* out = stdout;
  FILE* in = stdin;
  const char* term = nullptr;  // terminal type; nullptr: $TERM
  bool signals = true;         // restore the terminal when a signal ends the program
};

class TerminalBackend : public Backend {
 public:
  // Takes over the terminal; throws SystemError when there is none: the
  // standard input or output is not a terminal, or the terminal type is
  // unknown or cannot place the cursor.
  explicit TerminalBackend(const TerminalOptions& options = {});
  ~TerminalBackend() override;
  TerminalBackend(const TerminalBackend&) = delete;
  TerminalBackend& operator=(const TerminalBackend&) = delete;

  // Gives the terminal back as it was (modes, colours, a normal cursor, the
  // window size it had before the programs asked for more); safe to call
  // more than once.
  void restore();
  Palette::Mode colourMode() const { return palette_.mode(); }

  void present(const ScreenModel& model) override;
  Key waitKey(const ScreenModel& model) override;
  Input waitInput(const ScreenModel& model) override;
  bool keyWaiting() override;
  void flushKeys() override;
  void sound(int frequency, int ticks) override;
  bool printBytes(std::string_view bytes) override;
  bool closePrinter() override;
  bool stopPrinter() override;
  TimeOfDay now() override;
  [[noreturn]] void startProgram(const std::string& name) override;
  bool showsSidePanel(const ScreenModel& model) override;

 private:
  // The steps of starting, in the order the constructor takes them.
  // The notes this program reads from its environment: the window size a
  // program before it asked for, and whether the legend is shown.
  void readNotes();
  // newterm() at a size that costs curses little memory.
  screen* startCurses(const TerminalOptions& options);
  // Ends curses and throws when the terminal type cannot place the cursor.
  void refuseWithoutCursorAddressing(const TerminalOptions& options);
  // Colours, the screen writer, the glyphs for the locale, the modes' controls.
  void setUpDrawing(bool utf8Locale);
  // Keys at once, without echo or flow control, decoded by curses.
  void setKeyModes();
  // Asks for the mouse's reports (mouse.h) once the keys are installed and
  // the screen is entered; a fatal signal turns them off from then on
  // (terminal_mouse.cpp).
  void setUpMouse();
  void watchKeysWhilePrinting();
  void draw(const ScreenModel& model, bool blinkOn);
  void send(const std::string& bytes);
  // One key or click from the terminal, waiting at most timeoutMs (-1: no
  // limit); nothing when the time ran out, a signal was handled or the input
  // was neither. Throws TerminalLost when the input has ended.
  std::optional<Input> readInput(int timeoutMs);
  // A key or click curses can decode from what it has read or what is
  // waiting now.
  std::optional<Input> takeInput();
  // The click of a mouse report that the key code began, on the screen
  // last drawn.
  std::optional<Input> takeClick(int code);
  // Sleeps until input waits, a handler noted a signal, or the time runs
  // out; true when input waits.
  bool waitForInput(int timeoutMs);
  [[noreturn]] void inputLost();
  // Stops or resizes for what the signal handlers noted.
  void handleSignalEvents();
  // The terminal's modes, attributes and cursor as the shell had them.
  void leaveScreen();
  // Leaves the screen; handingOver: another program of the package takes the
  // terminal next, so the window keeps its size.
  void leave(bool handingOver);
  // The bytes a fatal signal sends to give the terminal back.
  std::string resetBytes() const;
  // Asks a window too small for the screen for 40 x 25 and waits briefly
  // for it (once for the programs of a session, see window_size.h).
  void askForRoom();
  // The control that gives the window its old size back, if the programs
  // made it larger and it is still as they made it; empty otherwise.
  std::string sizeGiveBack() const;
  // The window's present size, bounded, for the frame; curses takes a
  // small share of it (it only reads keys).
  void takeSize();
  // Everything is sent again: after a resize, or when the program goes on
  // after a stop and the terminal shows something else.
  void redrawAll();

  FILE* out_;
  int fd_;
  int inFd_;
  screen* screen_ = nullptr;
  bool active_ = false;
  termios shellModes_{};
  bool restoreOnSignal_ = false;  // fatal signals give the terminal back (in shellModes_)
  Palette palette_;
  ScreenWriter writer_;
  TerminalModes modes_;  // Alt sends Esc; a screen without an alternate cleared at the end
  Frame frame_;
  KeyMap keys_;
  MouseReports mouse_;  // the mouse's reports, where the terminal has a mouse
  Printer printer_;
  std::deque<Key> pending_;            // keys read while only looking for one
  const ScreenModel* last_ = nullptr;  // the model last shown, for redraws after a resize
  bool tooSmall_ = false;
  ScreenPlace place_;                   // where the last frame put the screen and the legend
  WindowSize size_;                     // the window, bounded
  std::optional<WindowSize> realSize_;  // the window as the system has it
  std::optional<WindowSize> oldSize_;   // the size before the programs asked for room
  std::string armedGiveBack_;           // the give-back a fatal signal sends now
  int leftOut_ = 0;                     // the page row the 24-row view leaves out
  bool legend_ = true;                  // QAV_LEGEND=0 turns the legend off
  bool sidePanel_ = true;               // QAV_STORY=0 turns the side panel off
  GlyphTable glyphs_;                   // the glyph of each character code
  SignalEvents deferred_;               // noted while waiting for room
  int shapeSent_ = -1;                  // the cursor style last sent, -1: none yet
  std::string cursorStyle_;             // the terminal's cursor-style control, if any
};

}  // namespace console::terminal
