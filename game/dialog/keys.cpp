// The key reader: accepted-key lists, function-key dispatch, the New Hand and
// Exit confirmations, and the display pages the function-key screens use.
#include "game/dialog/keys.h"

#include <array>
#include <cstdint>
#include <vector>

#include "game/dialog/messages.h"
#include "game/dialog/story_panel.h"
#include "game/dialog/read_clicks.h"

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
  const FunctionKeyLegend& l = f.legends[code & 127];
  if (f.screens[code & 127] == nullptr || (l.acts != nullptr && !l.acts(s))) return nullptr;
  return l.action;
}

// The blinking turn arrow belongs to the table page, whatever page is written.
void steadyTurnArrow(Game& g) {
  g.con.model().pages[kTablePage][kTurnArrowRow - 1][kTurnArrowCol - 1] =
      console::Cell{kArrowDown, console::makeAttr(g.opt.ARROWCLR, g.opt.TABLECLR)};
  g.keys.turnBlink = false;
}

// Both confirmations: the page, the question, the Y/N answer.
bool confirm(Game& g, int titleCol, const char* title, int questionCol, const char* question) {
  openPage(g, kViewerPage);
  stopServingFunctionKeys(g.keys);
  g.con.locate(1, titleCol);
  g.con.print(title);
  g.con.locate(10, questionCol);
  g.con.print(question);
  g.pen.ROW = 12;  // the label goes one row further down, on row 13
  g.pen.COL = questionCol;
  const bool yes = askYesNo(g) == 'Y';
  if (!yes) serveFunctionKeys(g.keys);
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
        keys_(g.keys.VALIDKEYS),
        ext_(g.keys.VALIDEXT),
        labels_(g.keys.keyLabels),
        row_(g.pen.ROW),
        col_(g.pen.COL),
        cursor_{g.con.row(), g.con.col(), g.con.model().fg, g.con.model().bg},
        clicks_(g.clicks, nullptr) {}
  ~ReadContext() {
    g_.keys.VALIDKEYS = keys_;
    g_.keys.VALIDEXT = ext_;
    g_.keys.keyLabels = labels_;
    g_.pen.ROW = row_;
    g_.pen.COL = col_;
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
  ClickSourceScope clicks_;  // the screen's reads have none of the wait's regions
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
  r.keyLabels.assign(keys.begin(), keys.end());
}

namespace {

// The served function keys that do something now, as bits (bit 0 F1).
uint32_t actingFunctionKeys(const GameState& s, const FunctionKeys& f) {
  uint32_t bits = 0;
  if (s.keys.FKEYLO == 0) return bits;
  for (int code = s.keys.FKEYLO; code <= s.keys.FKEYHI; ++code)
    if (servedAction(s, f, code) != nullptr) bits |= 1u << (code - kFKeyLo);
  return bits;
}

console::Legend makeLegend(const GameState& s, const FunctionKeys& f, uint32_t acting) {
  // A caller that set its lists by hand may have left labels of keys that the
  // lists no longer take: those are not named.
  std::vector<LabelledKey> keys;
  for (const LabelledKey& k : s.keys.keyLabels)
    if (listed(k.key.extended ? s.keys.VALIDEXT : s.keys.VALIDKEYS, k.key.code)) keys.push_back(k);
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
bool madeFor(const ReaderLegends::MadeLegend& m, const KeyReader& r, uint32_t acting) {
  return m.acting == acting && m.validKeys == r.VALIDKEYS && m.validExt == r.VALIDEXT &&
         m.labels == r.keyLabels;
}

void make(const GameState& s, const FunctionKeys& f, ReaderLegends::MadeLegend& m,
          uint32_t acting) {
  m.acting = acting;
  m.labels = s.keys.keyLabels;
  m.validKeys = s.keys.VALIDKEYS;
  m.validExt = s.keys.VALIDEXT;
  m.legend = makeLegend(s, f, acting);
}

// The legend of the coming read on the console. The legends of the last few
// kinds of read are kept, each with what it was made from, so the many reads
// of a hand rarely make one anew. The one shown is lent to the console (moved
// there, not copied) and taken back when another is shown; the console's count
// of legends set tells whether it is still there: if another wait has set one
// since, the lent legend is gone and is made again when next wanted.
void showReaderLegend(Game& g) {
  const uint32_t acting = actingFunctionKeys(g, g.fkeys);
  const size_t n = g.legendCache.made.size();
  if (g.legendCache.shown != n) {
    const bool stillShown = g.con.legendsSet() == g.legendCache.setAt;
    ReaderLegends::MadeLegend& lent = g.legendCache.made[g.legendCache.shown];
    if (stillShown && madeFor(lent, g.keys, acting)) return;
    if (stillShown)
      lent.legend = std::move(g.con.model().legend);
    else
      lent = ReaderLegends::MadeLegend{};
    g.legendCache.shown = n;
  }
  size_t at = n;
  // From the one made last back to those made before it.
  for (size_t i = 1; i <= n && at == n; ++i)
    if (madeFor(g.legendCache.made[(g.legendCache.next + n - i) % n], g.keys, acting))
      at = (g.legendCache.next + n - i) % n;
  if (at == n) {
    at = g.legendCache.next;
    g.legendCache.next = (at + 1) % n;
    make(g, g.fkeys, g.legendCache.made[at], acting);
  }
  g.con.setLegend(std::move(g.legendCache.made[at].legend));
  g.legendCache.shown = at;
  g.legendCache.setAt = g.con.legendsSet();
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
  showStory(g);
  for (;;) {
    g.con.numLockOff();
    g.con.setClicks(readClicks(g));
    const console::Key k = g.con.waitKey();
    g.con.flushKeys();
    g.keys.KEYCODE = k.code;
    const char c = static_cast<char>(k.code);
    if (!k.extended) {
      g.keys.EXTKEY = false;
      if (k.code == 0 || g.keys.VALIDKEYS.find(c) == std::string::npos) {
        g.con.beep();
        continue;
      }
      g.keys.K = std::string(1, k.code >= 'a' && k.code <= 'z' ? static_cast<char>(c - 32) : c);
      return;
    }
    g.keys.EXTKEY = true;
    g.keys.K = std::string(1, c);
    if (served(g.keys, k.code) || g.keys.VALIDEXT.find(c) != std::string::npos) return;
    g.con.beep();
  }
}

void getKey(Game& g) {
  for (;;) {
    readKey(g);
    afterStoryKey(g);
    if (g.keys.turnBlink) steadyTurnArrow(g);
    if (g.keys.EXTKEY && !inRange(g.keys.KEYCODE, kNumLock, kKeypadLast)) {
      const bool asked = g.keys.VALIDEXT.find(g.keys.K[0]) != std::string::npos;
      if (served(g.keys, g.keys.KEYCODE) && !asked) {
        const ReadContext context(g);
        if (g.keys.KEYCODE == kNewHandKey)
          newHandConfirmation(g);
        else if (g.keys.KEYCODE == kExitKey)
          exitConfirmation(g);
        else if (FunctionKeyScreen screen = g.fkeys.screens[g.keys.KEYCODE & 127])
          screen(g);
        // A served key whose screen is not installed is simply passed over.
        continue;
      }
    }
    // A hint puts the message area back when it goes, so its key leaves it.
    const bool hint = !g.keys.EXTKEY && g.keys.KEYCODE == kHintKey;
    if (g.pen.MSGSHOWN && g.pen.PAGE == kTablePage && !hint) {
      clearMessages(g);
      g.pen.MSGSHOWN = false;
    }
    return;
  }
}

void newHandConfirmation(Game& g) {
  if (confirm(g, 14, "New Hand", 2, "Are you sure you want a new deal?")) {
    serveFunctionKeys(g.keys);
    throw NewHandRequested{};
  }
}

void exitConfirmation(Game& g) {
  if (confirm(g, 15, "Exit to DOS", 1, "Are you sure you want to exit to DOS?")) {
    if (g.fkeys.leaveHook != nullptr) g.fkeys.leaveHook(g);
    g.con.startProgram("qavmenu");
  }
}

void openPage(Game& g, int page) {
  g.pen.PAGE = page;
  g.con.setPages(page, page);
  g.con.color(g.opt.PRINTCLR, g.opt.TABLECLR);
  g.con.setBorder(g.opt.TABLECLR);
  g.con.cls();
}

void closePage(Game& g) {
  g.pen.PAGE = kTablePage;
  g.con.setPages(kTablePage, kTablePage);
}

}  // namespace qav
