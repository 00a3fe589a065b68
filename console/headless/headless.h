// The backend for tests: keys from a script, sounds, printer bytes and program
// starts recorded, a clock the test sets. A wait past the end of the script
// throws ScriptEnded, so a test can stop a program at any prompt.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "console/console.h"

namespace console {

class HeadlessBackend : public Backend {
 public:
  struct Sound {
    int frequency;
    int ticks;
    bool operator==(const Sound&) const = default;
  };

  void present(const ScreenModel& model) override;
  Key waitKey(const ScreenModel& model) override;
  Input waitInput(const ScreenModel& model) override;
  bool keyWaiting() override { return !keys.empty(); }
  void flushKeys() override;
  void sound(int frequency, int ticks) override { sounds.push_back({frequency, ticks}); }
  bool printBytes(std::string_view bytes) override;
  bool closePrinter() override;
  bool stopPrinter() override;
  TimeOfDay now() override { return clock; }
  [[noreturn]] void startProgram(const std::string& name) override;
  bool showsSidePanel(const ScreenModel&) override { return sidePanel; }

  // Whether the side panel counts as shown (a terminal with a wide margin).
  bool sidePanel = false;

  // The script. Keys typed ahead are normally lost when a program empties the
  // type-ahead; with typeAhead false (the default) every key counts as typed
  // just when the program waits, so flushKeys() drops nothing.
  std::deque<Key> keys;
  bool typeAhead = false;
  // Clicks in the script: pushClick() puts kClickInScript among the keys,
  // and the wait that comes to it gets the next of these clicks instead.
  static constexpr Key kClickInScript{true, 255};
  std::deque<Click> clicks;
  // Called before each key is handed out (with the model as it is shown), so
  // a test can look at the screen at every wait.
  std::function<void(const ScreenModel&)> onWait;

  std::vector<Sound> sounds;
  // The printer: every byte given is kept; printJobs counts the jobs ended
  // complete, printStops those a key stopped.
  std::string printed;
  int printJobs = 0;
  int printStops = 0;
  // A printer that fails: the error is thrown on the first bytes of a job
  // when atStart (a printer that cannot be reached), else when the job ends.
  struct PrinterFault {
    std::string message;
    std::string hint;
    bool atStart = false;
  };
  std::optional<PrinterFault> printerFault;
  // A printer that holds the program up while it takes bytes: a key waiting
  // then stops the job as the Backend says (the printer takes the key and
  // printBytes() returns false).
  bool printerHoldsUp = false;
  TimeOfDay clock{12, 34, 56};
  std::vector<std::string> started;
  int presents = 0;
  int waits = 0;

 private:
  // Ends the job in progress, with the fault of a failing printer.
  void endJob();
  bool printing_ = false;  // a job has begun and not ended
};

// Helpers for building key scripts: text gives ordinary keys.
void pushText(HeadlessBackend& b, std::string_view text);
void pushKey(HeadlessBackend& b, Key k);
void pushClick(HeadlessBackend& b, Click c);
// A left click on a screen cell, or on a legend line; a wheel turn.
void pushClick(HeadlessBackend& b, int row, int col);
void pushLegendClick(HeadlessBackend& b, int line);
void pushWheel(HeadlessBackend& b, bool down, int row = 12, int col = 20);

// A console with a headless backend, and access to that backend.
struct HeadlessConsole {
  HeadlessConsole();
  HeadlessBackend* backend;  // owned by con
  Console con;
};

// A page as 25 lines of text followed by 25 lines of attributes (two hex
// digits per cell), for golden comparisons. CP437 codes outside printable
// ASCII are shown as '?' in the text lines.
std::string dumpPage(const ScreenModel& model, int page);

}  // namespace console
