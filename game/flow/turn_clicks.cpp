// The turn's click regions, level by level.
#include "game/flow/turn_clicks.h"

#include "game/table/layout.h"

namespace qav {

namespace {

using console::ClickKind;
using console::ClickMap;
using console::ClickRegion;
using console::Key;
namespace sc = console::sc;

constexpr Key kTakeKey = console::ch('+');
constexpr Key kDiscardKey = console::ch('-');
constexpr Key kEnterKey = console::ch(console::kEnter);

// A card: three rows of two columns from its top left.
ClickRegion cardRegion(int row, int col, Key key, ClickKind kind) {
  return ClickRegion{row, col, row + 2, col + 1, key, console::Button::kLeft, kind};
}

ClickRegion pileRegion(Key key, ClickKind kind) {
  return cardRegion(kPileRow, kPileCol, key, kind);
}
ClickRegion stockRegion(Key key, ClickKind kind) {
  return cardRegion(kPileRow, kStockCol, key, kind);
}

// The arrow key that moves a position from `from` towards `to`.
Key toward(int from, int to) {
  return console::ext(to > from ? sc::kRight : sc::kLeft);
}

int cardsShown(const Turn& t) {
  return t.HAS11 ? 11 : 10;
}

// Every card of the hand gives the same key.
void addHand(const Turn& t, Key key, ClickKind kind, ClickMap& clicks) {
  for (int slot = 1; slot <= cardsShown(t); ++slot)
    clicks.push_back(cardRegion(kPlayerRow, cardCol(slot), key, kind));
}

// The pile/stock arrow: the one clicked is chosen, then taken. Only the pile
// while the card is offered or the stock is nearly out.
void addPileStockLevel(const Turn& t, ClickMap& clicks) {
  const bool limited = t.UPOFFER || t.STOCK2;
  for (const int pos : {kPilePos, kStockPos}) {
    if (limited && pos == kStockPos) continue;
    const bool chosen = t.CTLPOS == pos;
    const Key key = chosen ? kTakeKey : console::ext(pos == kPilePos ? sc::kLeft : sc::kRight);
    const ClickKind kind = chosen ? ClickKind::kLast : ClickKind::kStep;
    clicks.push_back(pos == kPilePos ? pileRegion(key, kind) : stockRegion(key, kind));
  }
  addHand(t, console::ext(sc::kDown), ClickKind::kStep, clicks);
}

// The insertion arrows with the card taken apart: a card's place (or the
// arrow's) is where it goes in; the pile or the card itself discards it.
void addPlaceForTaken(const Turn& t, ClickMap& clicks) {
  clicks.push_back(pileRegion(kDiscardKey, ClickKind::kOnce));
  clicks.push_back(cardRegion(kTakenRow, kTakenCol, kDiscardKey, ClickKind::kOnce));
  for (int pos = 1; pos <= cardsShown(t) + 1; ++pos) {
    const bool there = t.CTLPOS == pos;
    const Key key = there ? kEnterKey : toward(t.CTLPOS, pos);
    const ClickKind kind = there ? ClickKind::kLast : ClickKind::kStep;
    clicks.push_back(ClickRegion{kInsertRow, 3 * pos + 1, kInsertRow, 3 * pos + 1, key,
                                 console::Button::kLeft, kind});
    if (pos <= cardsShown(t)) clicks.push_back(cardRegion(kPlayerRow, cardCol(pos), key, kind));
  }
}

// A card flashing after the draw: again, or the pile, discards it.
void addDiscardOfFlashing(const Turn& t, ClickMap& clicks) {
  if (!t.flashing || t.TURNSTEP != TurnStep::kInHand) return;
  clicks.push_back(pileRegion(kDiscardKey, ClickKind::kOnce));
  clicks.push_back(cardRegion(kPlayerRow, cardCol(t.FLASHPOS), kDiscardKey, ClickKind::kOnce));
}

void addArrowLevel(const Turn& t, ClickMap& clicks) {
  if (t.TURNSTEP == TurnStep::kTakenApart) {
    addPlaceForTaken(t, clicks);
    return;
  }
  addDiscardOfFlashing(t, clicks);
  if (t.TURNSTEP == TurnStep::kNothingTaken) {
    const Key up = console::ext(sc::kUp);
    clicks.push_back(pileRegion(up, ClickKind::kStep));
    clicks.push_back(stockRegion(up, ClickKind::kStep));
  }
  addHand(t, console::ext(sc::kDown), ClickKind::kStep, clicks);
}

// The flashing card moves to the card clicked.
void addHandCardLevel(const Turn& t, ClickMap& clicks) {
  addDiscardOfFlashing(t, clicks);
  if (t.TURNSTEP == TurnStep::kNothingTaken) {
    const Key up = console::ext(sc::kUp);
    clicks.push_back(pileRegion(up, ClickKind::kStep));
    clicks.push_back(stockRegion(up, ClickKind::kStep));
  }
  for (int slot = 1; slot <= cardsShown(t); ++slot) {
    if (slot == t.CTLPOS && t.flashing) continue;  // the discard above, or nothing
    const bool there = slot == t.CTLPOS;
    const Key key = there ? console::ext(sc::kDown) : toward(t.CTLPOS, slot);
    clicks.push_back(
        cardRegion(kPlayerRow, cardCol(slot), key, there ? ClickKind::kLast : ClickKind::kStep));
  }
}

}  // namespace

void addTurnClicks(const Game& g, ClickMap& clicks) {
  const Turn& t = g.turn;
  switch (t.CTLLEVEL) {
    case ControlLevel::kPileStock:
      addPileStockLevel(t, clicks);
      break;
    case ControlLevel::kArrows:
      addArrowLevel(t, clicks);
      break;
    default:
      addHandCardLevel(t, clicks);
      break;
  }
}

}  // namespace qav
