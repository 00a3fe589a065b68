// The player's turn: three control levels driven key by key.
#include "game/flow/player_turn.h"

#include <optional>
#include <string>

#include "game/flow/handover.h"
#include "game/keys/keys.h"
#include "game/scoring/messages.h"
#include "game/strategy/analysis.h"
#include "game/table/controls.h"
#include "game/table/diagnostics.h"
#include "game/table/draw.h"

namespace qav {

namespace {

using console::kEnter;
namespace sc = console::sc;

// How the control loop left the turn.
enum class Leave { kToComputer, kRestart, kKnock };

bool isExt(const Game& g, uint8_t code) {
  return g.EXTKEY && g.KEYCODE == code;
}
bool isChar(const Game& g, char c) {
  return !g.EXTKEY && g.K.size() == 1 && g.K[0] == c;
}

int pileTop(const GameState& s) {
  return s.PILE[s.PILECNT];
}

// Turn start: fresh controls, the arrow under the pile or the stock, and the
// offer or two-cards-left question.
void startTurn(Game& g) {
  clearControls(g);
  g.TOPATSTART = pileTop(g);
  g.TURNSTEP = 0;
  g.CTLLEVEL = 1;
  g.CTLPOS = g.UPOFFER ? 1 : 2;
  if (g.STOCK2) {
    msgTwoCardsLeft(g);
    g.CTLPOS = 1;
  }
  showPileStockArrow(g);
  if (g.UPOFFER) {
    if (g.DEALER == 'C')
      msgIDealtDoYouWant(g);
    else
      msgYouDealtDoYou(g);
  }
}

// Takes the card under the pile/stock arrow and shows it apart, blinking.
void takeCard(Game& g) {
  g.TURNSTEP = 1;
  if (g.FLASHING) stopFlashing(g);
  int card;
  if (g.CTLPOS == 1) {
    card = pileTop(g);
    g.PILE[g.PILECNT--] = 0;
    redrawPile(g);
  } else {
    card = g.DECK[++g.DECKPTR];
  }
  g.TAKENCARD = card;
  flashTakenCard(g);
}

// The taken card goes into slot 11 and moves to the insertion arrow.
void putTakenCardIn(Game& g) {
  g.TURNSTEP = 2;
  g.HAS11 = true;
  g.HAND[g.CURH][11] = static_cast<int16_t>(g.TAKENCARD);
  g.ROW = kTakenRow;
  g.COL = kTakenCol;
  eraseCard(g);
  moveCardTo(g, 11, g.ARROWPOS);
}

// Discard and end of turn. Returns how the turn goes on.
Leave endTurn(Game& g) {
  discardCard(g, g.CURH);
  if (g.PSSHOWN) erasePileStockArrow(g);
  if (g.ARROWEXISTS) eraseInsertionArrow(g);
  // The discard redrew the blinking cell (the row closed up, or the taken
  // card's place was erased), so only the flag is left to clear.
  g.FLASHING = false;
  const int top = pileTop(g);
  if (top != g.TOPATLEVEL1) g.UPOFFER = false;
  if (top == g.TOPATLEVEL1) {
    msgStillYourTurn(g);
    return Leave::kRestart;
  }
  markPlayerTake(g.A, g.TOPATSTART, g.PILE[g.PILECNT - 1]);
  return Leave::kToComputer;
}

void enterLevel1(Game& g) {
  g.CTLLEVEL = 1;
  g.TOPATLEVEL1 = pileTop(g);
}

// One key at level 1. Returns true when the turn passes to the computer.
bool level1Key(Game& g) {
  const bool limited = g.UPOFFER || g.STOCK2;
  g.VALIDKEYS = limited ? "+YNyn" : "+";
  g.VALIDEXT = limited ? extKeys({sc::kDown, sc::kIns})
                       : extKeys({sc::kDown, sc::kLeft, sc::kRight, sc::kIns});
  getKey(g);
  if (isChar(g, 'N')) {
    if (g.DEALER == 'P') g.UPOFFER = false;
    if (g.PSSHOWN) erasePileStockArrow(g);
    return true;
  }
  if (isExt(g, sc::kDown)) {
    controlToLevel3(g);
  } else if (isChar(g, '+') || isChar(g, 'Y') || isExt(g, sc::kIns)) {
    takeCard(g);
    if (g.PSSHOWN) erasePileStockArrow(g);
    controlToLevel2(g);
  } else if (isExt(g, sc::kLeft) || isExt(g, sc::kRight)) {
    togglePileStockArrow(g);
  }
  return false;
}

// One key at level 2. Returns a Leave when the turn ends, else nothing.
std::optional<Leave> level2Key(Game& g) {
  std::string keys;
  if (g.TURNSTEP >= 1) keys += '-';
  if (g.TURNSTEP == 1 || g.FLASHING) keys += static_cast<char>(kEnter);
  g.VALIDKEYS = keys;
  if (g.TURNSTEP == 0)
    g.VALIDEXT = extKeys({sc::kLeft, sc::kRight, sc::kUp, sc::kDown});
  else if (g.TURNSTEP == 1)
    g.VALIDEXT = extKeys({sc::kLeft, sc::kRight, sc::kDel, sc::kF10});
  else
    g.VALIDEXT = extKeys({sc::kLeft, sc::kRight, sc::kDel, sc::kF10, sc::kDown});
  getKey(g);
  if (isExt(g, sc::kLeft) || isExt(g, sc::kRight)) {
    moveInsertionArrow(g);
  } else if (isExt(g, sc::kDown)) {
    controlToLevel3(g);
  } else if (isExt(g, sc::kUp)) {
    controlToLevel1(g);
  } else if (isChar(g, static_cast<char>(kEnter))) {
    if (g.TURNSTEP == 1)
      putTakenCardIn(g);
    else
      moveCardTo(g, g.FLASHPOS, g.ARROWPOS);
  } else if (isChar(g, '-') || isExt(g, sc::kDel)) {
    return endTurn(g);
  } else if (isExt(g, sc::kF10)) {
    return Leave::kKnock;
  }
  return std::nullopt;
}

// One key at level 3.
std::optional<Leave> level3Key(Game& g) {
  std::string keys;
  if (g.TURNSTEP == 2) keys += '-';
  if (g.ARROWEXISTS) keys += static_cast<char>(kEnter);
  g.VALIDKEYS = keys;
  std::string ext = extKeys({sc::kLeft, sc::kRight, sc::kUp, sc::kCtrlF9, sc::kCtrlF10});
  if (g.TURNSTEP == 2) ext += extKeys({sc::kDel, sc::kF10});
  if (!g.FLASHING) ext += extKeys({sc::kDown});
  g.VALIDEXT = ext;
  getKey(g);
  if (isExt(g, sc::kLeft) || isExt(g, sc::kRight)) {
    moveFlashingCard(g);
  } else if (isExt(g, sc::kUp)) {
    controlToLevel2(g);
  } else if (isChar(g, static_cast<char>(kEnter))) {
    moveCardTo(g, g.FLASHPOS, g.ARROWPOS);
  } else if (isChar(g, '-') || isExt(g, sc::kDel)) {
    return endTurn(g);
  } else if (isExt(g, sc::kF10)) {
    return Leave::kKnock;
  } else if (isExt(g, sc::kDown)) {
    flashHandCard(g);
  } else if (isExt(g, sc::kCtrlF9)) {
    cardEntryOther(g);
  } else if (isExt(g, sc::kCtrlF10)) {
    cardEntryCurrent(g);
  }
  return std::nullopt;
}

// The key loop over the three levels from the level in CTLLEVEL.
Leave runControls(Game& g) {
  for (;;) {
    std::optional<Leave> leave;
    switch (g.CTLLEVEL) {
      case 1:
        if (level1Key(g)) return Leave::kToComputer;  // the card declined
        break;
      case 2:
        leave = level2Key(g);
        break;
      default:
        leave = level3Key(g);
        break;
    }
    if (leave) return *leave;
  }
}

Entry afterControls(Game& g, Leave leave) {
  if (leave == Leave::kKnock) {
    g.KNOCKER = g.CURH;
    return Entry::kGinOrKnock;
  }
  return Entry::kComputerTurn;
}

}  // namespace

Entry playerTurn(Game& g) {
  if (g.STOCK2) return Entry::kNoScore;
  handOver(g);
  return playTurn(g);
}

Entry playTurn(Game& g) {
  for (;;) {
    startTurn(g);
    enterLevel1(g);
    const Leave leave = runControls(g);
    if (leave != Leave::kRestart) return afterControls(g, leave);
  }
}

Entry playerTurnResume(Game& g) {
  g.CURH = g.PLYR;
  g.KNOCKER = 0;
  g.HAS11 = g.TURNSTEP == 2;
  if (g.TURNSTEP == 2) {
    // Back to the flashing card, the insertion arrow dimmed where it stood.
    if (g.ARROWEXISTS) dimInsertionArrow(g);
    g.CTLLEVEL = 3;
    g.CTLPOS = g.FLASHPOS;
    flashHandCard(g);
  } else {
    flashTakenCard(g);
    controlToLevel2(g);
  }
  const Leave leave = runControls(g);
  if (leave == Leave::kRestart) return playTurn(g);
  return afterControls(g, leave);
}

int discardChoice(const GameState& s, int hand) {
  return s.TURNSTEP == 1 ? s.TAKENCARD : s.HAND[hand][s.FLASHPOS];
}

int discardCard(Game& g, int hand) {
  const int card = discardChoice(g, hand);
  if (g.TURNSTEP == 1) {
    putOnPile(g, card);
    g.ROW = kTakenRow;
    g.COL = kTakenCol;
    eraseCard(g);
  } else {
    const int last = g.HAS11 ? 11 : 10;
    auto& h = g.HAND[hand];
    putOnPile(g, card);
    for (int i = g.FLASHPOS; i < last; ++i) {
      h[i] = h[i + 1];
      drawHandCard(g, hand, i, kPlayerRow);
    }
    h[last] = kFiller;
    g.ROW = kPlayerRow;
    g.COL = cardCol(11);
    eraseCard(g);
    g.HAS11 = false;
  }
  g.TURNSTEP = 3;
  return card;
}

void moveCardTo(Game& g, int f, int a) {
  auto& h = g.HAND[g.CURH];
  if (g.FLASHING) stopFlashing(g);
  int slot = f;
  if (a < f) {
    for (int i = f; i >= a + 1; --i) {
      std::swap(h[i], h[i - 1]);
      drawHandCard(g, g.CURH, i, kPlayerRow);
    }
    slot = a;
  } else if (a > f + 1) {
    for (int i = f; i <= a - 2; ++i) {
      std::swap(h[i], h[i + 1]);
      drawHandCard(g, g.CURH, i, kPlayerRow);
    }
    slot = a - 1;
  }
  drawHandCard(g, g.CURH, slot, kPlayerRow);
  eraseInsertionArrow(g);
  g.CTLLEVEL = 3;
  g.CTLPOS = slot;
  flashHandCard(g);
}

}  // namespace qav
