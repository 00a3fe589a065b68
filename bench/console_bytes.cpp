// Bytes the terminal backend sends for small screen changes: one cell, one
// card, a page switch there and back, against the full first drawing. The
// backend runs on a pseudo-terminal and every byte it writes is counted, for
// each terminal type. A small change must cost bytes in proportion to the
// cells it changes (their glyphs, colours and cursor moves), never a redraw.

#include <cstdio>
#include <memory>
#include <string>

#include "bench/pty.h"
#include "console/console.h"
#include "console/cp437.h"
#include "console/terminal/terminal.h"

namespace {

using console::Console;
using console::makeAttr;

// A game table: blue cloth, a title, two hands of cards, pile and stock.
void drawTable(Console& con) {
  con.color(15, 1);
  con.cls();
  con.locate(1, 14);
  con.print("   QAV!");
  con.locate(3, 3);
  con.print("Computer");
  for (int i = 1; i <= 10; ++i) {
    for (int r = 0; r < 3; ++r) {
      con.putCell(4 + r, 3 * i + 2, ' ', makeAttr(15, 3));
      con.putCell(4 + r, 3 * i + 3, ' ', makeAttr(15, 3));
      con.putCell(17 + r, 3 * i + 2, r == 0 ? "KQJ198765A"[i - 1] : ' ', makeAttr(4, 7));
      con.putCell(17 + r, 3 * i + 3, r == 2 ? 3 + i % 4 : ' ', makeAttr(i % 4 < 2 ? 4 : 0, 7));
    }
  }
  con.locate(20, 3);
  con.print("Player");
}

// The viewer page: a list of cards in text.
void drawViewer(Console& con) {
  con.setPages(1, 1);
  con.color(15, 1);
  con.cls();
  con.locate(1, 12);
  con.print("Cards in the Pile");
  for (int r = 3; r <= 20; ++r) {
    con.locate(r, 5);
    con.print("Card " + std::to_string(r) + ": Queen of Hearts");
  }
  con.setPages(0, 0);
}

void putCard(Console& con, int row, int col, char rank, uint8_t suit, int fg) {
  for (int r = 0; r < 3; ++r) {
    con.putCell(row + r, col, r == 0 ? rank : ' ', makeAttr(fg, 7));
    con.putCell(row + r, col + 1, r == 2 ? suit : ' ', makeAttr(fg, 7));
  }
}

void measure(const char* term) {
  BenchPty pty;
  Console con(std::make_unique<console::terminal::TerminalBackend>(pty.options(term)));
  drawTable(con);
  drawViewer(con);
  con.present();
  const size_t full = pty.drain();

  con.putCell(9, 6, 25, makeAttr(15, 1));  // an arrow appears
  con.present();
  const size_t oneCell = pty.drain();

  putCard(con, 17, 11, 'Q', 6, 0);  // K of hearts becomes Q of spades
  con.present();
  const size_t cardFace = pty.drain();

  for (int r = 0; r < 3; ++r)  // the card turned face down
    for (int c = 0; c < 2; ++c) con.putCell(17 + r, 11 + c, ' ', makeAttr(15, 3));
  con.present();
  const size_t cardBack = pty.drain();

  con.setPages(0, 1);
  con.present();
  const size_t toViewer = pty.drain();
  con.setPages(0, 0);
  con.present();
  const size_t back = pty.drain();

  con.present();
  const size_t unchanged = pty.drain();

  std::printf(
      "%-16s full %5zu | 1 cell %3zu (glyph %zu) | card face %3zu | card back %3zu | "
      "page 1 %5zu, page 0 %5zu | nothing changed %zu\n",
      term, full, oneCell, console::cp437ToUtf8(25).size(), cardFace, cardBack, toViewer, back,
      unchanged);
}

}  // namespace

int main() {
  std::printf("Bytes sent to a 40 x 25 terminal\n");
  for (const char* term : {"xterm-256color", "tmux-256color", "xterm"}) measure(term);
  return 0;
}
