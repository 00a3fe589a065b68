// The key reader: accepted-key lists, function-key dispatch, the New Hand and
// Exit confirmations, and the display pages the function-key screens use.
#include "game/dialog/keys.h"

#include "game/dialog/messages.h"

namespace qav {

namespace {

namespace sc = console::sc;

constexpr int kNewHandKey = sc::f(7), kExitKey = sc::f(8);
// The keypad's keys, Num Lock (69) to Del, are never served.
constexpr int kNumLock = 69, kKeypadLast = sc::kDel;
constexpr int kTurnArrowRow = 9, kTurnArrowCol = 6, kArrowDown = 25;

bool inRange(int code, int lo, int hi) {
  return lo <= code && code <= hi;
}

bool served(const Game& g, int code) {
  return inRange(code, g.FKEYLO, g.FKEYHI) || inRange(code, g.DIAGLO, g.DIAGHI);
}

// The blinking turn arrow belongs to the table page, whatever page is written.
void steadyTurnArrow(Game& g) {
  g.con.model().pages[0][kTurnArrowRow - 1][kTurnArrowCol - 1] =
      console::Cell{kArrowDown, console::makeAttr(g.opt.ARROWCLR, g.opt.TABLECLR)};
  g.TURNBLINK = false;
}

// Both confirmations: the page, the question, the Y/N answer.
bool confirm(Game& g, int titleCol, const char* title, int questionCol, const char* question) {
  openPage(g, 1);
  stopServingFunctionKeys(g);
  g.con.locate(1, titleCol);
  g.con.print(title);
  g.con.locate(10, questionCol);
  g.con.print(question);
  g.ROW = 12;  // the label goes one row further down, on row 13
  g.COL = questionCol;
  const bool yes = ASKYN(g) == 'Y';
  if (!yes) serveFunctionKeys(g);
  closePage(g);
  return yes;
}

// What a function-key screen changes and the interrupted read needs back:
// its accepted-key lists (the confirmations and the card entry set their own),
// the drawing position, and the console's cursor and colours.
class ReadContext {
 public:
  explicit ReadContext(Game& g)
      : g_(g),
        keys_(g.VALIDKEYS),
        ext_(g.VALIDEXT),
        row_(g.ROW),
        col_(g.COL),
        cursor_{g.con.row(), g.con.col(), g.con.model().fg, g.con.model().bg} {}
  ~ReadContext() {
    g_.VALIDKEYS = keys_;
    g_.VALIDEXT = ext_;
    g_.ROW = row_;
    g_.COL = col_;
    g_.con.locate(cursor_.row, cursor_.col);
    g_.con.color(cursor_.fg, cursor_.bg);
  }

 private:
  Game& g_;
  std::string keys_, ext_;
  int row_, col_;
  struct Cursor {
    int row, col, fg, bg;
  } cursor_;
};

}  // namespace

std::string extKeys(std::initializer_list<uint8_t> codes) {
  std::string s;
  for (uint8_t c : codes) s.push_back(static_cast<char>(c));
  return s;
}

void serveFunctionKeys(Game& g) {
  g.FKEYLO = kFKeyLo;
  g.FKEYHI = kFKeyHi;
  g.DIAGLO = kDiagLo;
  g.DIAGHI = kDiagHi;
}

void stopServingFunctionKeys(Game& g) {
  g.FKEYLO = g.FKEYHI = g.DIAGLO = g.DIAGHI = 0;
}

void readKey(Game& g) {
  for (;;) {
    g.con.numLockOff();
    const console::Key k = g.con.waitKey();
    g.con.flushKeys();
    g.KEYCODE = k.code;
    const char c = static_cast<char>(k.code);
    if (!k.extended) {
      g.EXTKEY = false;
      if (k.code == 0 || g.VALIDKEYS.find(c) == std::string::npos) {
        g.con.beep();
        continue;
      }
      g.K = std::string(1, k.code >= 'a' && k.code <= 'z' ? static_cast<char>(c - 32) : c);
      return;
    }
    g.EXTKEY = true;
    g.K = std::string(1, c);
    if (served(g, k.code) || g.VALIDEXT.find(c) != std::string::npos) return;
    g.con.beep();
  }
}

void getKey(Game& g) {
  for (;;) {
    readKey(g);
    if (g.TURNBLINK) steadyTurnArrow(g);
    if (g.EXTKEY && !inRange(g.KEYCODE, kNumLock, kKeypadLast)) {
      const bool asked = g.VALIDEXT.find(g.K[0]) != std::string::npos;
      if (served(g, g.KEYCODE) && !asked) {
        const ReadContext context(g);
        if (g.KEYCODE == kNewHandKey)
          newHandConfirmation(g);
        else if (g.KEYCODE == kExitKey)
          exitConfirmation(g);
        else if (FunctionKeyScreen screen = g.FKEYSCREEN[g.KEYCODE & 127])
          screen(g);
        // A served key whose screen is not installed is simply passed over.
        continue;
      }
    }
    if (g.MSGSHOWN && g.PAGE == 0) {
      MSGCLEAR(g);
      g.MSGSHOWN = false;
    }
    return;
  }
}

void newHandConfirmation(Game& g) {
  if (confirm(g, 14, "New Hand", 2, "Are you sure you want a new deal?")) {
    serveFunctionKeys(g);
    throw NewHandRequested{};
  }
}

void exitConfirmation(Game& g) {
  if (confirm(g, 15, "Exit to DOS", 1, "Are you sure you want to exit to DOS?"))
    g.con.startProgram("qavmenu");
}

void openPage(Game& g, int page) {
  g.PAGE = page;
  g.con.setPages(page, page);
  g.con.color(g.opt.PRINTCLR, g.opt.TABLECLR);
  g.con.setBorder(g.opt.TABLECLR);
  g.con.cls();
}

void closePage(Game& g) {
  g.PAGE = 0;
  g.con.setPages(0, 0);
}

}  // namespace qav
