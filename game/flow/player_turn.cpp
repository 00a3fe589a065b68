// The player's turn: three control levels driven key by key.
#include "game/flow/player_turn.h"

#include <array>
#include <optional>

#include "game/dialog/bindings.h"
#include "game/dialog/messages.h"
#include "game/dialog/story_panel.h"
#include "game/flow/handover.h"
#include "game/flow/hint.h"
#include "game/flow/turn_clicks.h"
#include "game/state/card_moves.h"
#include "game/state/hands.h"
#include "game/strategy/analysis.h"
#include "game/table/arrange_cards.h"
#include "game/table/controls.h"
#include "game/table/diagnostics.h"
#include "game/table/draw.h"

namespace qav {

namespace {

using console::kEnter;
namespace sc = console::sc;

// How the control loop left the turn.
enum class Leave { kToComputer, kRestart, kKnock };
using Step = std::optional<Leave>;  // nothing: the turn goes on

// Turn start: fresh controls, the arrow under the pile or the stock, and the
// offer or two-cards-left question.
void startTurn(Game& g) {
  clearControls(g.turn);
  g.turn.TOPATSTART = pileTop(g.cards);
  g.turn.TURNSTEP = TurnStep::kNothingTaken;
  g.turn.CTLLEVEL = ControlLevel::kPileStock;
  g.turn.CTLPOS = g.turn.UPOFFER ? kPilePos : kStockPos;
  if (g.turn.STOCK2) {
    msgTwoCardsLeft(g);
    g.turn.CTLPOS = kPilePos;
  }
  showPileStockArrow(g);
  if (g.turn.UPOFFER) {
    if (g.match.DEALER == kComputerDeals)
      msgIDealtDoYouWant(g);
    else
      msgYouDealtDoYou(g);
  }
}

// Takes the card under the pile/stock arrow and shows it apart, blinking.
void takeCard(Game& g) {
  g.turn.TURNSTEP = TurnStep::kTakenApart;
  if (g.turn.flashing) stopFlashing(g);
  using Kind = StoryEvent::Kind;
  Kind told = Kind::kDrewStock;
  if (g.turn.CTLPOS == kPilePos) {
    takeFromPile(g, g.turn.TAKENCARD);
    redrawPile(g);
    told = g.turn.UPOFFER ? Kind::kUpCardTaken : Kind::kTookPile;
  } else {
    drawFromStock(g, g.turn.TAKENCARD);
  }
  g.story.add({told, true, g.turn.TAKENCARD});
  flashTakenCard(g);
}

// The taken card goes into slot 11 and moves to the insertion arrow.
void putTakenCardIn(Game& g) {
  putApartIntoHand(g, g.sides.CURH);
  g.pen.ROW = kTakenRow;
  g.pen.COL = kTakenCol;
  eraseCard(g);
  moveCardTo(g, g.sides.CURH, 11, g.turn.ARROWPOS);
}

void enterLevel1(Turn& t, const Cards& c) {
  t.CTLLEVEL = ControlLevel::kPileStock;
  t.topAtLevel1 = pileTop(c);
}

// --- the actions of the turn's keys

// Discard and end of turn.
Step endTurn(Game& g) {
  g.story.add({StoryEvent::Kind::kThrew, true, static_cast<int16_t>(discardCard(g, g.sides.CURH))});
  if (g.turn.psShown) erasePileStockArrow(g);
  if (g.turn.arrowExists) eraseInsertionArrow(g);
  // The discard redrew the blinking cell (the row closed up, or the taken
  // card's place was erased), so only the flag is left to clear.
  g.turn.flashing = false;
  const int top = pileTop(g.cards);
  if (top != g.turn.topAtLevel1) g.turn.UPOFFER = false;
  if (top == g.turn.topAtLevel1) {
    msgStillYourTurn(g);
    return Leave::kRestart;
  }
  markPlayerTake(g.A, g.turn.TOPATSTART, g.cards.PILE[g.cards.PILECNT - 1]);
  return Leave::kToComputer;
}
// The card offered, or the last chance, passed over: the computer's turn.
Step decline(Game& g) {
  g.story.add({StoryEvent::Kind::kPassed, true, static_cast<int16_t>(pileTop(g.cards))});
  if (g.match.DEALER == kPlayerDeals) g.turn.UPOFFER = false;
  if (g.turn.psShown) erasePileStockArrow(g);
  return Leave::kToComputer;
}
Step take(Game& g) {
  takeCard(g);
  if (g.turn.psShown) erasePileStockArrow(g);
  controlToLevel2(g);
  return std::nullopt;
}
// A key that only does `Action` on the table; the turn goes on.
template <void (*Action)(Game&)>
Step goOn(Game& g) {
  Action(g);
  return std::nullopt;
}
// Enter at the arrows: the taken card goes in, or the flashing card moves.
Step insert(Game& g) {
  if (g.turn.TURNSTEP == TurnStep::kTakenApart)
    putTakenCardIn(g);
  else
    moveCardTo(g, g.sides.CURH, g.turn.FLASHPOS, g.turn.ARROWPOS);
  return std::nullopt;
}
Step moveFlashingToArrow(Game& g) {
  moveCardTo(g, g.sides.CURH, g.turn.FLASHPOS, g.turn.ARROWPOS);
  return std::nullopt;
}

// --- the conditions

// The up-card offer or the last chance: only the pile card, or none.
bool limited(const Turn& t) {
  return t.UPOFFER || t.STOCK2;
}
bool unlimited(const Turn& t) {
  return !limited(t);
}
bool nothingTaken(const Turn& t) {
  return t.TURNSTEP == TurnStep::kNothingTaken;
}
bool cardTaken(const Turn& t) {
  return t.TURNSTEP != TurnStep::kNothingTaken;
}
bool takenCardNotApart(const Turn& t) {
  return t.TURNSTEP != TurnStep::kTakenApart;
}
bool takenCardInHand(const Turn& t) {
  return t.TURNSTEP == TurnStep::kInHand;
}
bool cardToInsert(const Turn& t) {
  return t.TURNSTEP == TurnStep::kTakenApart || t.flashing;
}
bool arrowShown(const Turn& t) {
  return t.arrowExists;
}
bool noCardFlashing(const Turn& t) {
  return !t.flashing;
}

// The keys act on the game; whether a key is taken depends on the turn alone.
using TurnKey = KeyBinding<Game, Step, Turn>;

// What the legend calls the actions of the turn's keys.
constexpr const char* kTake = "take";
constexpr const char* kPass = "pass";
constexpr const char* kDiscard = "discard";
constexpr const char* kInsert = "insert";
constexpr const char* kGoOut = "go out";
constexpr const char* kToCards = "to your cards";
constexpr const char* kHint = "hint";
constexpr const char* kArrange = "arrange";

// Level 1: the arrow under the pile and the stock.
constexpr std::array<TurnKey, 10> kPileStockKeys = {{
    {typed('+'), nullptr, take, kTake},
    {typed('Y'), limited, take, kTake},
    {typed('N'), limited, decline, kPass},
    {typed('y'), limited, take, kTake},
    {typed('n'), limited, decline, kPass},
    {scan(sc::kDown), nullptr, goOn<controlToLevel3>, kToCards},
    {scan(sc::kLeft), unlimited, goOn<togglePileStockArrow>, "pile or stock"},
    {scan(sc::kRight), unlimited, goOn<togglePileStockArrow>, "pile or stock"},
    {scan(sc::kIns), nullptr, take, kTake},
    {typed(kHintKey), nullptr, goOn<giveHint>, kHint},
}};

// Level 2: the insertion arrow above the hand.
constexpr std::array<TurnKey, 11> kArrowKeys = {{
    {typed('-'), cardTaken, endTurn, kDiscard},
    {typed(kEnter), cardToInsert, insert, kInsert},
    {scan(sc::kLeft), nullptr, goOn<moveInsertionArrow>, "move arrow"},
    {scan(sc::kRight), nullptr, goOn<moveInsertionArrow>, "move arrow"},
    {scan(sc::kUp), nothingTaken, goOn<controlToLevel1>, "to pile/stock"},
    {scan(sc::kDel), cardTaken, endTurn, kDiscard},
    {scan(sc::kF10), cardTaken, nullptr, kGoOut, Leave::kKnock},
    {scan(sc::kDown), takenCardNotApart, goOn<controlToLevel3>, kToCards},
    {typed('S'), nullptr, goOn<arrangePlayerCards>, kArrange},
    {typed('s'), nullptr, goOn<arrangePlayerCards>, kArrange},
    {typed(kHintKey), nullptr, goOn<giveHint>, kHint},
}};

// Level 3: the flashing card in the hand. The diagnostic card entries are
// left out of the legend, as they are out of the help.
constexpr std::array<TurnKey, 13> kCardKeys = {{
    {typed('-'), takenCardInHand, endTurn, kDiscard},
    {typed(kEnter), arrowShown, moveFlashingToArrow, kInsert},
    {scan(sc::kLeft), nullptr, goOn<moveFlashingCard>, "choose card"},
    {scan(sc::kRight), nullptr, goOn<moveFlashingCard>, "choose card"},
    {scan(sc::kUp), nullptr, goOn<controlToLevel2>, "to arrows"},
    {scan(sc::kCtrlF9), nullptr, goOn<cardEntryOther>, nullptr},
    {scan(sc::kCtrlF10), nullptr, goOn<cardEntryCurrent>, nullptr},
    {scan(sc::kDel), takenCardInHand, endTurn, kDiscard},
    {scan(sc::kF10), takenCardInHand, nullptr, kGoOut, Leave::kKnock},
    {scan(sc::kDown), noCardFlashing, goOn<flashHandCard>, "flash card"},
    {typed('S'), nullptr, goOn<arrangePlayerCards>, kArrange},
    {typed('s'), nullptr, goOn<arrangePlayerCards>, kArrange},
    {typed(kHintKey), nullptr, goOn<giveHint>, kHint},
}};

// The key loop over the three levels from the level in CTLLEVEL.
Leave runControls(Game& g) {
  const ClickSourceScope clicks(g.clicks, addTurnClicks);
  for (;;) {
    Step leave;
    switch (g.turn.CTLLEVEL) {
      case ControlLevel::kPileStock:
        leave = readBoundKey(g, g, g.turn, kPileStockKeys);
        break;
      case ControlLevel::kArrows:
        leave = readBoundKey(g, g, g.turn, kArrowKeys);
        break;
      default:
        leave = readBoundKey(g, g, g.turn, kCardKeys);
        break;
    }
    if (leave) return *leave;
  }
}

Entry afterControls(Sides& s, Leave leave) {
  if (leave == Leave::kKnock) {
    s.KNOCKER = s.CURH;
    return Entry::kGinOrKnock;
  }
  return Entry::kComputerTurn;
}

}  // namespace

Entry playerTurn(Game& g) {
  if (g.turn.STOCK2) return Entry::kNoScore;
  handOver(g);
  return playTurn(g);
}

Entry playTurn(Game& g) {
  for (;;) {
    startTurn(g);
    enterLevel1(g.turn, g.cards);
    const Leave leave = runControls(g);
    if (leave != Leave::kRestart) return afterControls(g.sides, leave);
  }
}

Entry playerTurnResume(Game& g) {
  g.sides.CURH = g.sides.PLYR;
  g.sides.KNOCKER = 0;
  g.turn.HAS11 = g.turn.TURNSTEP == TurnStep::kInHand;
  if (g.turn.TURNSTEP == TurnStep::kInHand) {
    // Back to the flashing card, the insertion arrow dimmed where it stood.
    if (g.turn.arrowExists) dimInsertionArrow(g);
    g.turn.CTLLEVEL = ControlLevel::kHandCard;
    g.turn.CTLPOS = g.turn.FLASHPOS;
    flashHandCard(g);
  } else {
    flashTakenCard(g);
    controlToLevel2(g);
  }
  const Leave leave = runControls(g);
  if (leave == Leave::kRestart) return playTurn(g);
  return afterControls(g.sides, leave);
}

int discardCard(Game& g, int hand) {
  // The discard of a gin or knock leaves the knocker's work copy: the
  // settlement of that hand has begun.
  if (isWorkCopy(hand)) g.settlement.SETTLEH = sideOf(hand);
  int card;
  if (g.turn.TURNSTEP == TurnStep::kTakenApart) {
    card = putOnPileFromApart(g);
    showDiscard(g);
    g.pen.ROW = kTakenRow;
    g.pen.COL = kTakenCol;
    eraseCard(g);
  } else {
    const int last = g.turn.HAS11 ? 11 : 10;
    card = putOnPileFromHand(g, hand, g.turn.FLASHPOS, last);
    showDiscard(g);
    for (int i = g.turn.FLASHPOS; i < last; ++i) drawHandCard(g, hand, i, kPlayerRow);
    g.pen.ROW = kPlayerRow;
    g.pen.COL = cardCol(11);
    eraseCard(g);
    g.turn.HAS11 = false;
  }
  g.turn.TURNSTEP = TurnStep::kDiscarded;
  return card;
}

}  // namespace qav
