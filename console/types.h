// Plain value types of the PC text machine: cells, attributes, keys, key codes,
// the error stop and the exceptions that end a program on purpose.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>

namespace console {

constexpr int kRows = 25;
constexpr int kCols = 40;
constexpr int kPages = 3;

// One screen cell: a CP437 character code and a PC attribute byte
// (foreground bits 0-3, background bits 4-6, blink bit 7).
struct Cell {
  uint8_t ch = ' ';
  uint8_t attr = 0x07;
  bool operator==(const Cell&) const = default;
};

// Attribute byte for a foreground (0..15, +16 blinks) and background (0..7).
constexpr uint8_t makeAttr(int fg, int bg) {
  return static_cast<uint8_t>(((fg & 16) ? 0x80 : 0) | ((bg & 7) << 4) | (fg & 15));
}
constexpr int attrFg(uint8_t a) {
  return a & 15;
}
constexpr int attrBg(uint8_t a) {
  return (a >> 4) & 7;
}
constexpr bool attrBlink(uint8_t a) {
  return (a & 0x80) != 0;
}

// A key as the PC keyboard delivers it: an ordinary key is its character
// code, an extended key its scan code.
struct Key {
  bool extended = false;
  uint8_t code = 0;
  bool operator==(const Key&) const = default;
};

constexpr Key ch(char c) {
  return Key{false, static_cast<uint8_t>(c)};
}
constexpr Key ext(uint8_t code) {
  return Key{true, code};
}

// Scan codes of the extended keys the programs use.
namespace sc {
constexpr uint8_t kShiftTab = 15;
constexpr uint8_t kF1 = 59;  // F1..F10 are 59..68
constexpr uint8_t kF10 = 68;
constexpr uint8_t kHome = 71;
constexpr uint8_t kUp = 72;
constexpr uint8_t kPgUp = 73;
constexpr uint8_t kLeft = 75;
constexpr uint8_t kRight = 77;
constexpr uint8_t kEnd = 79;
constexpr uint8_t kDown = 80;
constexpr uint8_t kPgDn = 81;
constexpr uint8_t kIns = 82;
constexpr uint8_t kDel = 83;
constexpr uint8_t kShiftF1 = 84;  // Shift-F1..F10 are 84..93
constexpr uint8_t kCtrlF1 = 94;   // Ctrl-F1..F10 are 94..103
constexpr uint8_t kCtrlF9 = 102;
constexpr uint8_t kCtrlF10 = 103;
constexpr uint8_t f(int n) {
  return static_cast<uint8_t>(kF1 + n - 1);
}
constexpr uint8_t shiftF(int n) {
  return static_cast<uint8_t>(kShiftF1 + n - 1);
}
constexpr uint8_t ctrlF(int n) {
  return static_cast<uint8_t>(kCtrlF1 + n - 1);
}
}  // namespace sc

constexpr uint8_t kEnter = 13;
constexpr uint8_t kEsc = 27;
constexpr uint8_t kBackspace = 8;
constexpr uint8_t kTab = 9;

// The error stop: a failure of the system (a missing file, reading past the
// end of a file, a printer error) unwinds to main with the message to show.
// The message is the system's own ("File not found"); the subject, when set,
// names what it is about (a file name), so the user sees which file is missing.
class SystemError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
  SystemError(const std::string& message, std::string subject, std::string hint = {})
      : std::runtime_error(message), subject_(std::move(subject)), hint_(std::move(hint)) {}
  const std::string& subject() const { return subject_; }
  // The line the error stop writes: the message, then the subject.
  std::string line() const { return subject_.empty() ? what() : what() + (": " + subject_); }
  // What the error stop adds on standard error once the terminal is restored
  // (why it happened, what to do); empty when there is nothing to add.
  const std::string& hint() const { return hint_; }

 private:
  std::string subject_;
  std::string hint_;
};

// Thrown by the headless backend when a program hands control to another
// program file (the terminal backend replaces the process instead).
struct ProgramStarted {
  std::string name;
};

// Thrown when a program returns to the operating system on purpose.
struct ProgramLeft {
  int status = 0;
};

// Thrown by the headless backend when a program waits for a key and the
// test's script has no more keys.
struct ScriptEnded {};

}  // namespace console
