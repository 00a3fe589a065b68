// The console check: draws a test pattern (every foreground on every
// background, blinking cells, all 256 glyphs, frame pieces) and shows the PC
// code of each key pressed, so a terminal can be checked by eye or by the
// end-to-end tests. A few control keys exercise the other services.
#include <cstdio>
#include <string>

#include "console/console.h"
#include "console/run.h"

namespace {

using console::Console;
using console::Key;

constexpr char kHex[] = "0123456789ABCDEF";

void drawColours(Console& con) {
  for (int bg = 0; bg < 8; ++bg) {
    con.color(7, 0);
    con.locate(2 + bg, 1);
    con.print("bg");
    con.print(std::string(1, kHex[bg]));
    con.print(" ");
    for (int fg = 0; fg < 16; ++fg) {
      con.color(fg, bg);
      con.print(std::string(1, kHex[fg]) + " ");
    }
  }
}

void drawBlink(Console& con) {
  con.color(7, 0);
  con.locate(10, 1);
  con.print("Blink:");
  con.color(4 + 16, 7);
  con.locate(10, 8);
  con.print("\x03\x04");
  con.color(0 + 16, 7);
  con.print("\x05\x06");
  con.color(15 + 16, 1);
  con.print("BLINK");
  con.color(14, 1);
  con.print("steady");
}

void drawGlyphs(Console& con) {
  for (int r = 0; r < 8; ++r) {
    con.color(7, 0);
    con.locate(11 + r, 1);
    con.print(std::string{kHex[(r * 32) >> 4], kHex[(r * 32) & 15], ' '});
    std::string codes;
    for (int c = 0; c < 32; ++c) codes.push_back(static_cast<char>(r * 32 + c));
    con.color(15, 0);
    con.print(codes);
  }
}

// A box of three rows: corners, the horizontal and the vertical piece.
void drawBox(Console& con, int col, const char* corners, char horizontal, char vertical,
             const std::string& label) {
  const std::string line(label.size(), horizontal);
  con.locate(19, col);
  con.print(corners[0] + line + corners[1]);
  con.locate(20, col);
  con.print(vertical + label + vertical);
  con.locate(21, col);
  con.print(corners[2] + line + corners[3]);
}

void drawFrames(Console& con) {
  con.color(11, 1);
  drawBox(con, 1, "\xC9\xBB\xC8\xBC", '\xCD', '\xBA', " frame");
  drawBox(con, 10, "\xDA\xBF\xC0\xD9", '\xC4', '\xB3', " lines");
}

void drawHelp(Console& con) {
  con.color(0, 7);
  con.locate(24, 1);
  con.print("Ins shape  Tab cursor  ^B beep  ^O print");
  // Up to the last cell of the screen, which must not scroll.
  con.locate(25, 1);
  con.print("^E error  ^P start  Esc Esc quits      ");
  con.print("!");
}

std::string describe(const Key& k, int count) {
  char line[41];
  std::snprintf(line, sizeof line, "Key %3d: %s %3d", count, k.extended ? "ext" : "chr", k.code);
  return line;
}

void run(Console& con) {
  con.setBorder(1);
  // The legend a wide terminal shows beside the screen.
  con.setLegend({{"Ins", "cursor shape"},
                 {"Tab", "cursor on/off"},
                 {"^B", "beep"},
                 {"^O", "print"},
                 {"Esc Esc", "quit"}});
  con.color(7, 0);
  con.cls();
  con.color(15, 1);
  con.locate(1, 1);
  con.print("Console check" + std::string(27, ' '));
  drawColours(con);
  drawBlink(con);
  drawGlyphs(con);
  drawFrames(con);
  drawHelp(con);

  bool insert = false;
  bool cursor = true;
  bool escape = false;
  int count = 0;
  for (;;) {
    con.color(14, 0);
    con.locate(23, 1);
    con.print(count == 0 ? "Press keys" : "          ");
    con.locate(23, 26);
    con.print(insert ? "insert   " : "overwrite");
    con.locate(23, 37);
    con.cursorShape(insert ? con.cursorLine() - 3 : con.cursorLine(), con.cursorLine());
    con.showCursor(cursor);
    const Key k = con.waitKey();
    ++count;
    con.color(14, 0);
    con.locate(22, 1);
    con.print(describe(k, count) + std::string(24, ' '));
    if (k == console::ext(console::sc::kIns)) insert = !insert;
    if (k == console::ch('\t')) cursor = !cursor;
    if (k == console::ch('\x05')) throw console::SystemError("Device Fault");
    if (k == console::ch('\x10')) con.startProgram("no-such-program");
    if (k == console::ch('\x02')) con.beep();
    if (k == console::ch('\x0f')) {
      con.printBytes("Console check\r\n\x0c\r\n");
      con.closePrinter();
    }
    if (k == console::ch('\x1b') && escape) return;
    escape = k == console::ch('\x1b');
  }
}

}  // namespace

int main() {
  return console::runProgram(run);
}
