// The real backend: shows the shown page on a terminal through ncursesw,
// centred in the terminal's border colour, flashes blinking cells by its own
// timer while it waits for a key, decodes the terminal's key sequences into PC
// keys, rings the bell for sounds, prints through the print client and starts
// program files in place of the running program.
#pragma once

#include <termios.h>

#include <cstdio>
#include <deque>
#include <optional>
#include <string>

#include "console/console.h"
#include "console/terminal/keys.h"
#include "console/terminal/palette.h"
#include "console/terminal/printer.h"
#include "console/terminal/screen_writer.h"

struct screen;

namespace console::terminal {

// Half a blink cycle: the time a blinking cell shows, and the time it hides.
constexpr int kBlinkHalfPeriodMs = 270;

struct TerminalOptions {
  FILE* out = stdout;
  FILE* in = stdin;
  const char* term = nullptr;  // terminal type; nullptr: $TERM
  bool signals = true;         // restore the terminal when a signal ends the program
};

class TerminalBackend : public Backend {
 public:
  // Takes over the terminal; throws SystemError when there is none.
  explicit TerminalBackend(const TerminalOptions& options = {});
  ~TerminalBackend() override;
  TerminalBackend(const TerminalBackend&) = delete;
  TerminalBackend& operator=(const TerminalBackend&) = delete;

  // Gives the terminal back as it was (modes, colours, a normal cursor);
  // safe to call more than once.
  void restore();
  Palette::Mode colourMode() const { return palette_.mode(); }

  void present(const ScreenModel& model) override;
  Key waitKey(const ScreenModel& model) override;
  bool keyWaiting() override;
  void flushKeys() override;
  void sound(int frequency, int ticks) override;
  void printBytes(std::string_view bytes) override;
  void closePrinter() override;
  TimeOfDay now() override;
  [[noreturn]] void startProgram(const std::string& name) override;

 private:
  void draw(const ScreenModel& model, bool blinkOn);
  void composeNotice(Frame& frame) const;
  void send(const std::string& bytes);
  // One key from the terminal, waiting at most timeoutMs (-1: no limit);
  // nothing when the time ran out or the input was not a key.
  std::optional<Key> readKey(int timeoutMs);

  FILE* out_;
  int fd_;
  screen* screen_ = nullptr;
  bool active_ = false;
  termios shellModes_{};
  Palette palette_;
  ScreenWriter writer_;
  Frame frame_;
  KeyMap keys_;
  Printer printer_;
  std::deque<Key> pending_;            // keys read while only looking for one
  const ScreenModel* last_ = nullptr;  // the model last shown, for redraws after a resize
  bool tooSmall_ = false;
  int shapeSent_ = -1;       // the cursor style last sent, -1: none yet
  std::string cursorStyle_;  // the terminal's cursor-style control, if any
};

}  // namespace console::terminal
