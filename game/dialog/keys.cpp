// The key reader: accepted-key lists, function-key dispatch, the New Hand and
// Exit confirmations, and the display pages the function-key screens use.
#include "game/dialog/keys.h"

#include <array>
#include <cstdint>
#include <vector>

#include "game/dialog/messages.h"

namespace qav {

namespace {

namespace sc = console::sc;

constexpr int kNewHandKey = sc::f(7), kExitKey = sc::f(8);
constexpr const char* kNewHandAction = "new deal";
constexpr const char* kExitAction = "menu";
// The keypad's keys, Num Lock (69) to Del, are never served.
constexpr int kNumLock = 69, kKeypadLast = sc::kDel;
constexpr int kTurnArrowRow = 9, kTurnArrowCol = 6, kArrowDown = 25;

bool inRange(int code, int lo, int hi) {
  return lo <= code && code <= hi;
}

bool served(const KeyReader& r, int code) {
  return inRange(code, r.FKEYLO, r.FKEYHI) || inRange(code, r.DIAGLO, r.DIAGHI);
}

bool listed(const std::string& list, uint8_t code) {
  return list.find(static_cast<char>(code)) != std::string::npos;
}

// What a served function key does now, for the legend; nullptr: nothing to say.
const char* servedAction(const GameState& s, const FunctionKeys& f, int code) {
  if (code == kNewHandKey) return kNewHandAction;
  if (code == kExitKey) return kExitAction;
  const FunctionKeyLegend& l = f.FKEYLEGEND[code & 127];
  if (f.FKEYSCREEN[code & 127] == nullptr || (l.acts != nullptr && !l.acts(s))) return nullptr;
  return l.action;
}

// The blinking turn arrow belongs to the table page, whatever page is written.
void steadyTurnArrow(Game& g) {
  g.con.model().pages[kTablePage][kTurnArrowRow - 1][kTurnArrowCol - 1] =
      console::Cell{kArrowDown, console::makeAttr(g.opt.ARROWCLR, g.opt.TABLECLR)};
  g.TURNBLINK = false;
}

// Both confirmations: the page, the question, the Y/N answer.
bool confirm(Game& g, int titleCol, const char* title, int questionCol, const char* question) {
  openPage(g, kViewerPage);
  stopServingFunctionKeys(g);
  g.con.locate(1, titleCol);
  g.con.print(title);
  g.con.locate(10, questionCol);
  g.con.print(question);
  g.ROW = 12;  // the label goes one row further down, on row 13
  g.COL = questionCol;
  const bool yes = askYesNo(g) == 'Y';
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
        labels_(g.KEYLABELS),
        row_(g.ROW),
        col_(g.COL),
        cursor_{g.con.row(), g.con.col(), g.con.model().fg, g.con.model().bg} {}
  ~ReadContext() {
    g_.VALIDKEYS = keys_;
    g_.VALIDEXT = ext_;
    g_.KEYLABELS = labels_;
    g_.ROW = row_;
    g_.COL = col_;
    g_.con.locate(cursor_.row, cursor_.col);
    g_.con.color(cursor_.fg, cursor_.bg);
  }

 private:
  Game& g_;
  std::string keys_, ext_;
  std::vector<LabelledKey> labels_;
  int row_, col_;
  struct Cursor {
    int row, col, fg, bg;
  } cursor_;
};

}  // namespace

void offerKeys(KeyReader& r, std::span<const LabelledKey> keys) {
  std::array<char, 64> ordinary, extended;
  size_t nOrdinary = 0, nExtended = 0;
  for (const LabelledKey& k : keys) {
    if (nOrdinary == ordinary.size() || nExtended == extended.size()) break;
    if (k.key.extended)
      extended[nExtended++] = static_cast<char>(k.key.code);
    else
      ordinary[nOrdinary++] = static_cast<char>(k.key.code);
  }
  r.VALIDKEYS.assign(ordinary.data(), nOrdinary);
  r.VALIDEXT.assign(extended.data(), nExtended);
  r.KEYLABELS.assign(keys.begin(), keys.end());
}

namespace {

// The served function keys that do something now, as bits (bit 0 F1).
uint32_t actingFunctionKeys(const GameState& s, const FunctionKeys& f) {
  uint32_t bits = 0;
  if (s.FKEYLO == 0) return bits;
  for (int code = s.FKEYLO; code <= s.FKEYHI; ++code)
    if (servedAction(s, f, code) != nullptr) bits |= 1u << (code - kFKeyLo);
  return bits;
}

console::Legend makeLegend(const GameState& s, const FunctionKeys& f, uint32_t acting) {
  // A caller that set its lists by hand may have left labels of keys that the
  // lists no longer take: those are not named.
  std::vector<LabelledKey> keys;
  for (const LabelledKey& k : s.KEYLABELS)
    if (listed(k.key.extended ? s.VALIDEXT : s.VALIDKEYS, k.key.code)) keys.push_back(k);
  console::Legend legend = legendOf(keys);
  keys.clear();
  for (int code = kFKeyLo; code <= kFKeyHi; ++code)
    if (acting & (1u << (code - kFKeyLo)))
      keys.push_back({console::ext(static_cast<uint8_t>(code)), servedAction(s, f, code)});
  addToLegend(legend, keys);
  return legend;
}

// Whether the made legend is the one for the read about to start: the same
// function keys acting, the same offered keys, the same lists.
bool madeFor(const Game::MadeLegend& m, const KeyReader& r, uint32_t acting) {
  return m.acting == acting && m.validKeys == r.VALIDKEYS && m.validExt == r.VALIDEXT &&
         m.labels == r.KEYLABELS;
}

void make(const GameState& s, const FunctionKeys& f, Game::MadeLegend& m, uint32_t acting) {
  m.acting = acting;
  m.labels = s.KEYLABELS;
  m.validKeys = s.VALIDKEYS;
  m.validExt = s.VALIDEXT;
  m.legend = makeLegend(s, f, acting);
}

// The legend of the coming read on the console. The legends of the last few
// kinds of read are kept, each with what it was made from, so the many reads
// of a hand rarely make one anew. The one shown is lent to the console (moved
// there, not copied) and taken back when another is shown; the console's count
// of legends set tells whether it is still there: if another wait has set one
// since, the lent legend is gone and is made again when next wanted.
void showReaderLegend(Game& g) {
  const uint32_t acting = actingFunctionKeys(g, g);
  const size_t n = g.LEGENDS.size();
  if (g.LEGENDSHOWN != n) {
    const bool stillShown = g.con.legendsSet() == g.LEGENDSETAT;
    Game::MadeLegend& lent = g.LEGENDS[g.LEGENDSHOWN];
    if (stillShown && madeFor(lent, g, acting)) return;
    if (stillShown)
      lent.legend = std::move(g.con.model().legend);
    else
      lent = Game::MadeLegend{};
    g.LEGENDSHOWN = n;
  }
  size_t at = n;
  // From the one made last back to those made before it.
  for (size_t i = 1; i <= n && at == n; ++i)
    if (madeFor(g.LEGENDS[(g.LEGENDNEXT + n - i) % n], g, acting)) at = (g.LEGENDNEXT + n - i) % n;
  if (at == n) {
    at = g.LEGENDNEXT;
    g.LEGENDNEXT = (at + 1) % n;
    make(g, g, g.LEGENDS[at], acting);
  }
  g.con.setLegend(std::move(g.LEGENDS[at].legend));
  g.LEGENDSHOWN = at;
  g.LEGENDSETAT = g.con.legendsSet();
}

}  // namespace

console::Legend readerLegend(const GameState& s, const FunctionKeys& f) {
  return makeLegend(s, f, actingFunctionKeys(s, f));
}

void serveFunctionKeys(KeyReader& r) {
  r.FKEYLO = kFKeyLo;
  r.FKEYHI = kFKeyHi;
  r.DIAGLO = kDiagLo;
  r.DIAGHI = kDiagHi;
}

void stopServingFunctionKeys(KeyReader& r) {
  r.FKEYLO = r.FKEYHI = r.DIAGLO = r.DIAGHI = 0;
}

void readKey(Game& g) {
  showReaderLegend(g);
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
    if (g.MSGSHOWN && g.PAGE == kTablePage) {
      clearMessages(g);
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
  if (confirm(g, 15, "Exit to DOS", 1, "Are you sure you want to exit to DOS?")) {
    if (g.LEAVEHOOK != nullptr) g.LEAVEHOOK(g);
    g.con.startProgram("qavmenu");
  }
}

void openPage(Game& g, int page) {
  g.PAGE = page;
  g.con.setPages(page, page);
  g.con.color(g.opt.PRINTCLR, g.opt.TABLECLR);
  g.con.setBorder(g.opt.TABLECLR);
  g.con.cls();
}

void closePage(Game& g) {
  g.PAGE = kTablePage;
  g.con.setPages(kTablePage, kTablePage);
}

}  // namespace qav
