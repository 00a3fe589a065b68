// A game on a headless console with known colours and a known deal in its
// state, and the small readers the tests look at the screen with. The table
// page holds a pattern of text above the message area, so a test sees what a
// dialog writes over or leaves; tests/table/fixture.h draws the real table.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "console/headless/headless.h"
#include "game/dialog/game.h"
#include "game/dialog/keys.h"
#include "game/dialog/messages.h"

namespace qav::testing {

using console::ch;
using console::ext;
namespace sc = console::sc;

class ConsoleGameTest : public ::testing::Test {
 protected:
  console::HeadlessConsole hc;
  console::HeadlessBackend& keys = *hc.backend;
  Game g{hc.con};

  ConsoleGameTest() {
    // Six different colours, so a test sees which one a cell took.
    g.opt.TABLECLR = 1;
    g.opt.DECKCLR = 2;
    g.opt.FACECLR = 7;
    g.opt.PRINTCLR = 15;
    g.opt.ARROWCLR = 14;
    g.opt.NOTECLR = 11;
    g.opt.PLAYERNAME = "Ann";
    g.con.color(g.opt.PRINTCLR, g.opt.TABLECLR);
    g.con.cls();
  }
  virtual ~ConsoleGameTest() = default;

  // The deck in card order, suits 1..4 wearing heart, diamond, club, spade; the
  // player holds the odd cards 1..19, the computer the even ones 2..20, the
  // up-card is 21 (the 8 of hearts). Both hands are sorted already.
  void dealCards(char dealer) {
    g.match.DEALER = dealer;
    g.sides.PLYR = dealer == 'C' ? 1 : 2;
    g.sides.COMP = 3 - g.sides.PLYR;
    g.cards.SUITSYM = {0, 3, 4, 5, 6};
    for (int i = 1; i <= 52; ++i) g.cards.DECK[i] = static_cast<int16_t>(i);
    for (int i = 1; i <= 10; ++i) {
      g.cards.HAND[g.sides.PLYR][i] = static_cast<int16_t>(2 * i - 1);
      g.cards.HAND[g.sides.COMP][i] = static_cast<int16_t>(2 * i);
    }
    g.cards.HAND[1][11] = g.cards.HAND[2][11] = kFiller;
    g.cards.PILE[1] = 21;
    g.cards.PILECNT = 1;
    g.cards.DECKPTR = 21;
    g.sides.CURH = g.sides.PLYR;
  }

  // The deal in the state, and rows 1-21 of the table page full of text in
  // the table's colours; the message area below is blank.
  virtual void deal(char dealer = 'C') {
    dealCards(dealer);
    for (int r = 1; r <= 21; ++r)
      for (int c = 1; c <= 40; ++c)
        g.con.putCell(r, c, static_cast<uint8_t>('A' + (r + c) % 26),
                      console::makeAttr(g.opt.PRINTCLR, g.opt.TABLECLR));
    clearMessages(g);
  }

  void press(console::Key k) { console::pushKey(keys, k); }
  void type(std::string_view text) { console::pushText(keys, text); }

  std::string text(int row, int from = 1, int to = 40, int page = 0) const {
    return g.con.text(page, row, from, to);
  }
  console::Cell cell(int row, int col, int page = 0) const { return g.con.cell(page, row, col); }
  int fg(int row, int col, int page = 0) const {
    return console::attrFg(cell(row, col, page).attr);
  }
  int bg(int row, int col, int page = 0) const {
    return console::attrBg(cell(row, col, page).attr);
  }
  bool blinks(int row, int col, int page = 0) const {
    return console::attrBlink(cell(row, col, page).attr);
  }
  int beeps() const {
    int n = 0;
    for (const auto& s : keys.sounds) n += s.frequency == 800 && s.ticks == 4;
    return n;
  }
  console::Page page(int p = 0) const { return g.con.model().pages[p]; }
};

// A CP437 character as a one-character string.
inline std::string glyph(int code) {
  return std::string(1, static_cast<char>(code));
}

}  // namespace qav::testing
