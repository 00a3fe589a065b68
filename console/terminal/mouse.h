// Mouse reports on the terminal. Where the terminal description has a mouse
// (kmous), the programs ask for reports of button presses and the wheel: in
// the SGR form (CSI < b ; x ; y M) where the description's reports are that
// form, in the older X10 form (CSI M and three bytes) otherwise. QAV_MOUSE=0
// asks for none. Reports that come all the same (or come broken) are read to
// their end and let be, so their bytes never arrive as keys.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "console/pointer.h"

namespace console::terminal {

enum class MouseForm { kNone, kSgr, kX10 };

// The form of reports for the description's kmous ("" when it has none),
// unless the variable QAV_MOUSE (nullptr: unset) turns the mouse off.
MouseForm mouseFormFor(std::string_view kmous, const char* qavMouse);

// The controls that turn the reports on and off again.
std::string mouseOn(MouseForm form);
std::string mouseOff(MouseForm form);

// A press of a button the programs use, at a terminal cell (0-based).
struct MouseReport {
  Button button = Button::kLeft;
  int row = 0, col = 0;
  bool operator==(const MouseReport&) const = default;
};

// The button code and 1-based position of a report: a left press or a wheel
// turn gives a report; releases, motion and other buttons give none.
std::optional<MouseReport> mousePress(int code, int x, int y, bool released);
// The rest of an SGR report after "CSI <", up to and with its final M or m
// ("0;12;5M"); none for anything else.
std::optional<MouseReport> parseSgrReport(std::string_view rest);

// The reports of the running curses terminal: which key codes start one and
// how the rest is read.
class MouseReports {
 public:
  // Decides the form from the description and QAV_MOUSE, and binds the two
  // report beginnings to key codes of their own (needs curses with the keypad on).
  void setUp();
  MouseForm form() const { return form_; }
  // The controls that turn the reports on and off ("" where there are none).
  std::string on() const { return mouseOn(form_); }
  std::string off() const { return mouseOff(form_); }
  // Whether a key code from curses begins a report.
  bool begins(int code) const { return code != 0 && (code == sgrCode_ || code == x10Code_); }
  // Reads the rest of the report that code began; the press it reports, if
  // the programs use it (never while the mouse is off). A character that
  // cannot belong to the report ends it and stays to be read as a key.
  std::optional<MouseReport> readRest(int code);

 private:
  MouseForm form_ = MouseForm::kNone;
  int sgrCode_ = 0, x10Code_ = 0;
};

}  // namespace console::terminal
