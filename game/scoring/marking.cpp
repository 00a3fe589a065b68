// The player's marking dialog of a settled hand: the displays of the hand, the
// marking keys as a table of key, condition and action, and the check.
#include "game/scoring/marking.h"

#include <array>
#include <optional>
#include <string>

#include "game/dialog/bindings.h"
#include "game/dialog/keys.h"
#include "game/dialog/messages.h"
#include "game/scoring/marking_clicks.h"
#include "game/table/controls.h"
#include "game/table/diagnostics.h"
#include "game/table/draw.h"
#include "game/table/layout.h"

namespace qav {

namespace {

namespace sc = console::sc;
using console::kEnter;
using console::kEsc;

constexpr int kSettledCards = 10;
constexpr int kPlayerMarksRow = 16;   // the marks stand above the player's cards
constexpr int kComputerBlockRow = 4;  // the computer's cards (rows 4-6) and marks row 7

// The four rows of the settled hand's block: cards and their marks row.
int cardRow(const Settlement& s, const Sides& sides) {
  return s.SETTLEH == sides.PLYR ? kPlayerRow : kComputerBlockRow;
}

void blankHandBlock(Game& g) {
  const int top = g.settlement.SETTLEH == g.sides.PLYR ? kPlayerMarksRow : kComputerBlockRow;
  g.con.color(g.opt.PRINTCLR, g.opt.TABLECLR);
  for (int row = top; row < top + 4; ++row) {
    g.con.locate(row, 1);
    g.con.print(std::string(console::kCols, ' '));
  }
}

// Grouped display of the work copy with the marks in TAGP: blanks the hand's
// four rows, draws the cards grouped, sets TAGQ and HANDCOUNT.
void groupedDisplay(Game& g, int work) {
  const GroupedHand h = groupHand(g.cards.HAND[work], g.A.TAGP);
  g.A.TAGQ = h.tags;
  g.settlement.HANDCOUNT = markedCount(h);
  blankHandBlock(g);
  g.pen.ROW = cardRow(g.settlement, g.sides);
  g.pen.COL = cardCol(1);
  for (int i = 1; i <= kSettledCards; ++i) {
    drawFace(g, h.cards[i]);
    g.pen.COL += 3;
    // One more column after the last card of each mark, so the groups stand apart.
    if (i < kSettledCards && h.tags[i] != h.tags[i - 1]) ++g.pen.COL;
  }
}

// The dialog's context: the work copy it marks and what the settlement allows.
struct Marking {
  Game& g;
  int work;            // the work copy of the player's hand
  bool knocker;        // the player went out: Esc withdraws the gin or knock
  bool layoffAllowed;  // the computer knocked: P lays a card off on its melds
};

enum class MarkingEnd { kChecked, kEscape };
using Step = std::optional<MarkingEnd>;  // nothing: the marking goes on

// The work copy in position order with each position's mark above it.
void positionDisplay(Marking& m) {
  Game& g = m.g;
  blankHandBlock(g);
  clearControls(g.turn);
  for (int p = 1; p <= kSettledCards; ++p) {
    g.pen.ROW = kPlayerRow;
    g.pen.COL = cardCol(p);
    drawFace(g, g.cards.HAND[m.work][p]);
    g.con.color(g.opt.PRINTCLR, g.opt.TABLECLR);
    g.con.locate(kPlayerMarksRow, cardCol(p));
    g.con.print(std::string(1, g.A.TAGP[p - 1]));
  }
}

// Marking starts again at the first card, flashing.
void flashFirstCard(Marking& m) {
  m.g.turn.CTLLEVEL = ControlLevel::kHandCard;
  m.g.turn.CTLPOS = 1;
  flashHandCard(m.g, m.work);
}

void showAgain(Marking& m) {
  positionDisplay(m);
  flashFirstCard(m);
}

// The check of F10; true when every group and P card passes. On a fault the
// message stands until a key, then the hand is shown in position order again.
bool checkMarking(Marking& m) {
  Game& g = m.g;
  groupedDisplay(g, m.work);
  clearControls(g.turn);
  const MarkFault f = checkMarks(groupHand(g.cards.HAND[m.work], g.A.TAGP), g.A.CDA, g.A.KNOCKCDR);
  if (f.ok()) return true;
  beginMessage(g);
  if (f.group != 0) {
    g.con.print(std::string("Group ") + f.group + " is not a group.");
  } else {
    g.con.print("The ");
    printCardName(g, f.card);
    g.con.print(" is not playable.");
  }
  nextMessageLine(g);
  waitForAnyKey(g);
  showAgain(m);
  return false;
}

// --- the actions of the marking keys

// The flashing card takes the mark typed (p as P), then the next card flashes.
Step markTyped(Marking& m) {
  Game& g = m.g;
  const char mark = g.keys.KEYCODE == 'p' ? kLayoffMark : static_cast<char>(g.keys.KEYCODE);
  g.A.TAGP[g.turn.CTLPOS - 1] = mark;
  g.con.color(g.opt.PRINTCLR, g.opt.TABLECLR);
  g.con.locate(kPlayerMarksRow, cardCol(g.turn.CTLPOS));
  g.con.print(std::string(1, mark));
  // On to the next card, as the right arrow does.
  if (g.turn.flashing) stopFlashing(g);
  g.turn.CTLPOS = g.turn.CTLPOS % kSettledCards + 1;
  flashHandCard(g, m.work);
  return std::nullopt;
}
Step moveFlashingToArrow(Marking& m) {
  moveCardTo(m.g, m.work, m.g.turn.FLASHPOS, m.g.turn.ARROWPOS);
  return std::nullopt;
}
Step check(Marking& m) {
  return checkMarking(m) ? Step(MarkingEnd::kChecked) : std::nullopt;
}
// A key that only does `Action` on the table; the marking goes on.
template <void (*Action)(Game&)>
Step goOn(Marking& m) {
  Action(m.g);
  return std::nullopt;
}
// A key that only does `Action` on the work copy; the marking goes on.
template <void (*Action)(Game&, int)>
Step goOnWithWork(Marking& m) {
  Action(m.g, m.work);
  return std::nullopt;
}
// A card entered by hand: the marking starts again on the hand as it stands.
template <void (*CardEntry)(Game&, int)>
Step enterCards(Marking& m) {
  CardEntry(m.g, m.work);
  showAgain(m);
  return std::nullopt;
}

// --- the conditions

bool layoff(const Marking& m) {
  return m.layoffAllowed;
}
bool arrowShown(const Marking& m) {
  return m.g.turn.arrowExists;
}
bool cardFlashing(const Marking& m) {
  return m.g.turn.flashing;
}
bool knocker(const Marking& m) {
  return m.knocker;
}

using MarkingKey = KeyBinding<Marking, Step>;

// What the legend calls the actions of the marking keys.
constexpr const char* kMark = "mark";
constexpr const char* kLayOff = "lay off";
constexpr const char* kInsert = "insert";
constexpr const char* kBackToPlay = "back to play";
constexpr const char* kCheck = "check";

// The keys while a card flashes (kHandCard); the diagnostic card entries are
// left out of the legend, as they are out of the help.
constexpr std::array<MarkingKey, 14> kCardKeys = {{
    {typed('1'), nullptr, markTyped, kMark},
    {typed('2'), nullptr, markTyped, kMark},
    {typed('3'), nullptr, markTyped, kMark},
    {typed(' '), nullptr, markTyped, kMark},
    {typed('P'), layoff, markTyped, kLayOff},
    {typed('p'), layoff, markTyped, kLayOff},
    {typed(kEnter), arrowShown, moveFlashingToArrow, kInsert},
    {typed(kEsc), knocker, nullptr, kBackToPlay, MarkingEnd::kEscape},
    {scan(sc::kUp), nullptr, goOn<controlToLevel2>, "to arrows"},
    {scan(sc::kLeft), nullptr, goOnWithWork<moveFlashingCard>, "choose card"},
    {scan(sc::kRight), nullptr, goOnWithWork<moveFlashingCard>, "choose card"},
    {scan(sc::kF10), nullptr, check, kCheck},
    {scan(sc::kCtrlF9), nullptr, enterCards<cardEntryOther>, nullptr},
    {scan(sc::kCtrlF10), nullptr, enterCards<cardEntry>, nullptr},
}};

// The keys at the insertion arrows (kArrows).
constexpr std::array<MarkingKey, 6> kArrowKeys = {{
    {typed(kEnter), cardFlashing, moveFlashingToArrow, kInsert},
    {typed(kEsc), knocker, nullptr, kBackToPlay, MarkingEnd::kEscape},
    {scan(sc::kLeft), nullptr, goOn<moveInsertionArrow>, "move arrow"},
    {scan(sc::kRight), nullptr, goOn<moveInsertionArrow>, "move arrow"},
    {scan(sc::kDown), nullptr, goOnWithWork<controlToLevel3>, "to your cards"},
    {scan(sc::kF10), nullptr, check, kCheck},
}};

// The marking keys, from the first card flashing until a check passes or Esc.
MarkingEnd markingKeys(Marking& m) {
  const ClickSourceScope clicks(m.g.clicks, [layoff = m.layoffAllowed](const Game& g, auto& map) {
    addMarkingClicks(g, layoff, map);
  });
  showAgain(m);
  for (;;) {
    const Step end = m.g.turn.CTLLEVEL == ControlLevel::kHandCard
                         ? readBoundKey(m.g, m, kCardKeys)
                         : readBoundKey(m.g, m, kArrowKeys);
    if (end) return *end;
  }
}

}  // namespace

bool markSettledHand(Game& g, int work) {
  groupedDisplay(g, work);
  if (g.settlement.SETTLEH != g.sides.PLYR) return true;
  Marking m{g, work, g.sides.KNOCKER == g.sides.PLYR,
            g.sides.KNOCKER == g.sides.COMP && g.settlement.KNOCKCOUNT > 0};
  for (;;) {
    beginMessage(g);
    g.con.print("Is your hand played the way you want it?");
    const char answer = m.knocker ? askYesNoOrEsc(g) : askYesNo(g);
    if (answer == 'Y' || answer == kEsc) return answer == 'Y';
    if (markingKeys(m) == MarkingEnd::kEscape) return false;
  }
}

}  // namespace qav
