// The self-play player's decisions and the keys that carry them out.
#include "tools/selfplay_policy.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "game/cards.h"
#include "game/state/card_moves.h"
#include "game/strategy/decisions.h"

namespace selfplay {

using qav::ControlLevel;
using qav::TurnStep;

namespace {

using console::Key;
namespace sc = console::sc;

const Key kSpace = console::ch(' '), kEnter = console::ch(13), kYes = console::ch('Y'),
          kNo = console::ch('N'), kTake = console::ch('+');
const Key kLeft = console::ext(sc::kLeft), kRight = console::ext(sc::kRight),
          kDown = console::ext(sc::kDown), kDel = console::ext(sc::kDel),
          kF10 = console::ext(sc::kF10);

// The player's cards in card order (as the computer sorts its own), plus
// `extra` when it is a card.
qav::HandSlots sortedHand(const qav::GameState& s, int extra, int& n) {
  qav::HandSlots h{};
  n = 0;
  for (int i = 1; i <= 11; ++i)
    if (qav::isCard(s.cards.HAND[s.sides.PLYR][i])) h[++n] = s.cards.HAND[s.sides.PLYR][i];
  if (qav::isCard(extra)) h[++n] = static_cast<int16_t>(extra);
  std::sort(h.begin() + 1, h.begin() + n + 1);
  for (int i = n + 1; i <= 11; ++i) h[i] = qav::kFiller;
  return h;
}

// The shorter way round from position `at` to `to` among `count` positions.
Key stepTowards(int at, int to, int count) {
  const int right = (to - at + count) % count;
  return right <= count - right ? kRight : kLeft;
}

}  // namespace

void AnalysisPlayer::newHand(const qav::GameState&) {
  plan_ = Plan{};
  discTurns_ = 0;
}

void AnalysisPlayer::decideDiscard(const qav::GameState& g, int extra) {
  int n = 0;
  qav::HandSlots h = sortedHand(g, extra, n);
  qav::Analysis a;
  qav::clearForNewHand(a);
  qav::fullRebuild(a, h, n);
  qav::evaluate(a, h, n, g.cards.KNOCKMAX);
  a.DISCTURNS = discTurns_;
  const int pos = qav::choosePosition(a, rng_);
  discTurns_ = a.DISCTURNS;
  plan_.discard = h[pos];

  // The knock decision on the ten cards kept.
  for (int i = pos; i < n; ++i) h[i] = h[i + 1];
  h[n] = qav::kFiller;
  qav::Analysis rest;
  qav::clearForNewHand(rest);
  qav::analyseDealtHand(rest, h, g.cards.KNOCKMAX);
  rest.DISCTURNS = discTurns_;
  plan_.knock = qav::knockNow(rest, g.cards.KNOCKMAX);
}

void AnalysisPlayer::decideDraw(const qav::GameState& g) {
  plan_ = Plan{};
  plan_.decided = true;
  int n = 0;
  const qav::HandSlots h = sortedHand(g, 0, n);
  qav::Analysis a;
  qav::clearForNewHand(a);
  qav::analyseDealtHand(a, h, g.cards.KNOCKMAX);
  const int top = qav::pileTop(g.cards);
  if (!qav::isCard(top) || !qav::decideDraw(a, top).take) return;
  // As the computer does: a pile card the discard would throw back at once
  // is not taken after all.
  decideDiscard(g, top);
  plan_.takePile = plan_.discard != top;
  // At the last chance the pile card is only worth taking to go out with it.
  if (g.turn.STOCK2 && !plan_.knock) plan_.takePile = false;
  if (!plan_.takePile) {
    plan_.discard = 0;
    plan_.knock = false;
  }
}

Key AnalysisPlayer::turnKey(const qav::GameState& g) {
  if (g.turn.TURNSTEP == TurnStep::kNothingTaken) {
    // A new turn shows a changed stock or pile.
    const int mark = (g.cards.DECKPTR * 64 + g.cards.PILECNT) * 64 + qav::pileTop(g.cards);
    if (!plan_.decided || plan_.turnMark != mark) {
      decideDraw(g);
      plan_.turnMark = mark;
    }
    if (g.turn.UPOFFER || g.turn.STOCK2) return plan_.takePile ? kYes : kNo;
    if (g.turn.CTLLEVEL != ControlLevel::kPileStock)
      throw std::logic_error("the player's turn left level 1 untaken");
    return g.turn.CTLPOS == (plan_.takePile ? 1 : 2) ? kTake : kLeft;
  }
  if (plan_.discard == 0)
    decideDiscard(g, g.turn.TURNSTEP == TurnStep::kTakenApart ? g.turn.TAKENCARD : 0);
  // Back in the turn after F10: the knock was refused, so discard instead.
  if (plan_.knockTried) plan_.knock = false;
  auto finish = [this] {
    plan_.knockTried = plan_.knock;
    return plan_.knock ? kF10 : kDel;
  };

  if (g.turn.TURNSTEP == TurnStep::kTakenApart) {
    if (plan_.discard == g.turn.TAKENCARD) return finish();
    // Put the taken card in at its place in card order.
    int at = 1;
    for (int i = 1; i <= 10; ++i)
      if (qav::isCard(g.cards.HAND[g.sides.PLYR][i]) &&
          g.cards.HAND[g.sides.PLYR][i] < g.turn.TAKENCARD)
        ++at;
    return g.turn.CTLPOS == at ? kEnter : stepTowards(g.turn.CTLPOS, at, 11);
  }
  // Eleven cards: the flashing card to the discard.
  if (g.turn.CTLLEVEL != ControlLevel::kHandCard) return kDown;
  int slot = 0;
  for (int i = 1; i <= 11; ++i)
    if (g.cards.HAND[g.sides.PLYR][i] == plan_.discard) slot = i;
  if (slot == 0) throw std::logic_error("the card to discard is not in the hand");
  return g.turn.CTLPOS == slot ? finish() : stepTowards(g.turn.CTLPOS, slot, 11);
}

Key AnalysisPlayer::key(const qav::GameState& g, const console::ScreenModel& shown) {
  if (anyKeyWait(shown)) return kSpace;
  if (g.keys.VALIDKEYS == "\r\x1b") return kEnter;  // the Play Options dialog
  if (g.keys.VALIDKEYS.rfind("YNyn", 0) == 0) return kYes;
  if (g.sides.KNOCKER == 0 && g.sides.CURH == g.sides.PLYR && g.pen.PAGE == qav::kTablePage)
    return turnKey(g);
  throw std::logic_error("the self-play player has no key for this wait; the screen:\n" +
                         console::dumpPage(shown, shown.visualPage));
}

}  // namespace selfplay
