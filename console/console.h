// The PC text machine every program draws on and reads keys from: three pages of
// 25 x 40 cells (one written, one shown), the cursor, the current colours and the
// border, the print rule, and the services of a backend (keys, sound, printer,
// clock, program start). The screen model lives here; a Backend only shows the
// shown page and talks to the outside world.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "console/legend.h"
#include "console/pointer.h"
#include "console/side_panel.h"
#include "console/types.h"

namespace console {

using Page = std::array<std::array<Cell, kCols>, kRows>;

struct TimeOfDay {
  int hour = 0;
  int minute = 0;
  int second = 0;
};

// Everything the programs see of one screen; a value, so tests can copy it.
struct ScreenModel {
  std::array<Page, kPages> pages{};
  int activePage = 0;  // the page written
  int visualPage = 0;  // the page shown
  int row = 1;         // cursor row 1..25
  int col = 1;         // cursor column 1..40 (41: just after the last column)
  bool cursorVisible = false;
  int cursorStart = 6;  // cursor shape in scan lines (start..end)
  int cursorEnd = 7;
  int fg = 7;  // current foreground 0..31 (16 and above blink)
  int bg = 0;  // current background 0..7
  int border = 0;
  // The keys the next wait accepts, for a backend to show beside the screen;
  // not part of any page.
  Legend legend;
  // The lines beside the screen on the left (console/side_panel.h); not part
  // of any page.
  SidePanel sidePanel;
  // What a click does in the next wait (set for that wait alone).
  ClickMap clicks;
};

// What a wait brought: a key, or a click (then key is unset).
struct Input {
  Key key;
  std::optional<Click> click;
};

// What a backend provides. The Console owns the model and calls present()
// before every wait, so a backend shows the model's shown page then.
class Backend {
 public:
  virtual ~Backend() = default;
  // Shows the model's shown page, the border and the cursor.
  virtual void present(const ScreenModel& model) = 0;
  // Waits for a key (the backend may redraw while it waits, e.g. to blink).
  virtual Key waitKey(const ScreenModel& model) = 0;
  // Waits for a key or a click; a backend without a mouse only has keys.
  virtual Input waitInput(const ScreenModel& model) { return Input{waitKey(model), {}}; }
  virtual bool keyWaiting() = 0;
  virtual void flushKeys() = 0;
  virtual void sound(int frequency, int ticks) = 0;
  // The printer stream. printBytes() gives bytes to the print job (the first
  // bytes start one); closePrinter() ends the job with the document complete,
  // stopPrinter() ends a job cut short by a key after the bytes given so far.
  // Either hands what was given to the printer and waits until it has it.
  //
  // A key that comes while the printer holds the program up asks for a stop:
  // the printer takes that key, still gives the bytes in hand, and from then
  // on waits a few seconds at most; printBytes() then returns false and the
  // caller gives no more bytes but calls stopPrinter(). A second key ends the
  // job at once (nothing of it is printed). closePrinter() and stopPrinter()
  // return true when the printer took the job, false when a key ended it.
  //
  // A printer that cannot be reached, fails or holds up too long throws
  // SystemError ("Device Timeout", "Device Fault") with the reason as its
  // hint, in the printer's own words where it gave any; the job is over then.
  virtual bool printBytes(std::string_view bytes) = 0;
  virtual bool closePrinter() = 0;
  virtual bool stopPrinter() = 0;
  virtual TimeOfDay now() = 0;
  // Whether the side panel of the model shows now (the terminal has room for
  // it and shows it); a program says elsewhere what it would say there.
  virtual bool showsSidePanel(const ScreenModel&) { return false; }
  // Replaces the running program by the named program file of the package.
  [[noreturn]] virtual void startProgram(const std::string& name) = 0;
};

class Console {
 public:
  explicit Console(std::unique_ptr<Backend> backend);

  ScreenModel& model() { return model_; }
  const ScreenModel& model() const { return model_; }
  Backend& backend() { return *backend_; }

  // --- screen -------------------------------------------------------------
  // Selects the page written and the page shown (0..2).
  void setPages(int active, int visual);
  int activePage() const { return model_.activePage; }
  int visualPage() const { return model_.visualPage; }
  // Current colours: foreground 0..31 (16 and above blink), background 0..7.
  void color(int fg, int bg);
  void setBorder(int colour);
  // Clears the written page in the current colours; cursor to row 1, column 1.
  void cls();
  // Cursor position (1-based) for the next print.
  void locate(int row, int col);
  int row() const { return model_.row; }
  int col() const { return model_.col; }
  // The print rule: the text goes at the cursor in the current colours; a
  // text that does not fit into the rest of the row starts at column 1 of the
  // next row; a longer text runs on row by row; the last cell of the screen
  // can be written without scrolling.
  void print(std::string_view text);
  // A line end: cursor to column 1 of the next row (scrolling the page up
  // when it is already on the last row).
  void newline();
  void printLine(std::string_view text) {
    print(text);
    newline();
  }
  // Writes one cell of the written page directly, cursor and colours unchanged.
  void putCell(int row, int col, uint8_t ch, uint8_t attr);
  Cell cell(int page, int row, int col) const;
  // Text of a page row (columns from..to), for tests and tools.
  std::string text(int page, int row, int from = 1, int to = kCols) const;

  // --- cursor -------------------------------------------------------------
  void showCursor(bool visible);
  // Cursor shape in scan lines (an underline is one line, a block several).
  void cursorShape(int start, int end);
  // Bottom scan line of the text cursor on this display (a colour adapter).
  int cursorLine() const { return 7; }

  // --- keyboard and mouse --------------------------------------------------
  // Shows the model and waits for a key. A click counts as the key the click
  // map and the legend give it (console/pointer.h); a click that gives none
  // is let be. The click map serves this one wait and is cleared after it.
  Key waitKey();
  // What a click does in the next wait.
  void setClicks(ClickMap clicks) { model_.clicks = std::move(clicks); }
  bool keyWaiting();
  void flushKeys();
  // The key legend of the waits from now on (Legend in console/legend.h);
  // shown at the next wait or present, where the backend has room.
  void setLegend(Legend legend) {
    model_.legend = std::move(legend);
    ++legendsSet_;
  }
  const Legend& legend() const { return model_.legend; }
  // How many legends have been set so far: a program that keeps the legend it
  // set can tell that no other has been set since without comparing them.
  uint64_t legendsSet() const { return legendsSet_; }
  // The side panel from now on, shown with the page where the backend has room.
  void setSidePanel(SidePanel panel) { model_.sidePanel = std::move(panel); }
  const SidePanel& sidePanel() const { return model_.sidePanel; }
  bool sidePanelShown() { return backend_->showsSidePanel(model_); }
  // The keypad always gives the cursor keys, Ins and Del here; kept so the
  // programs say where they switch Num Lock off.
  void numLockOff() {}

  // --- sounds, printer, clock, programs -------------------------------------
  void sound(int frequency, int ticks);
  void beep() { sound(800, 4); }
  void tone() { sound(500, 2); }
  // The printer; see Backend for how a key stops a job.
  bool printBytes(std::string_view bytes);
  bool closePrinter();
  bool stopPrinter();
  TimeOfDay now();
  // Shows the final screen and hands control to another program file.
  [[noreturn]] void startProgram(const std::string& name);
  // Updates the shown screen without waiting.
  void present();

 private:
  Page& written() { return model_.pages[model_.activePage]; }
  void scrollUp();

  // The key of a click kept from the wait before, if its map gives one now.
  std::optional<Key> keptClickKey();

  ScreenModel model_;
  uint64_t legendsSet_ = 0;
  // A click that takes several keys stays for the next waits (a few at most).
  std::optional<Click> keptClick_;
  int keptSteps_ = 0;
  std::unique_ptr<Backend> backend_;
};

}  // namespace console
