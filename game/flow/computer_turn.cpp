// The computer's turn driven on its analysis: draw, give-back, discard, knock.
#include "game/flow/computer_turn.h"

#include <optional>

#include "game/dialog/messages.h"
#include "game/flow/deal.h"
#include "game/flow/handover.h"
#include "game/state/card_moves.h"
#include "game/state/hands.h"
#include "game/strategy/analysis.h"
#include "game/strategy/decisions.h"
#include "game/table/diagnostics.h"
#include "game/table/draw.h"

namespace qav {

namespace {

// Before the draw: an up-card both sides declined ends the offer; once the
// offer is over, an up-card still at the bottom of the pile is marked. Returns
// the next entry when the turn ends here.
std::optional<Entry> beforeTheDraw(Game& g) {
  if (g.UPOFFER) {
    if (g.TAKEPILE) return std::nullopt;
    if (g.DEALER == kComputerDeals) {  // both sides have now declined the up-card
      g.UPOFFER = false;
      msgNeitherDoI(g);
    }
    return Entry::kPlayerTurn;
  }
  if (g.UPCARD != 0) markBuriedUpCard(g.A, g.UPCARD, g.PILE[1]);
  return std::nullopt;
}

// The draw: the pile card looked at in slot 11 (it stays on the pile until the
// discard is made, and the hand before it is kept in the work copy), or the
// stock card drawn; then the eleven cards analysed. Returns the position to
// discard.
int drawAndChoose(Game& g) {
  auto& hand = g.HAND[g.COMP];
  if (g.TAKEPILE) {
    g.HAND[workCopyOf(g.COMP)] = hand;
    g.TOPATSTART = pileTop(g);
    hand[11] = static_cast<int16_t>(g.TOPATSTART);
  } else {
    drawFromStock(g, hand[11]);
    markDeclinedPileCard(g.A, pileTop(g));
  }
  sortHand(g, g.COMP, 11);
  fullRebuild(g.A, hand, 11);
  evaluate(g.A, hand, 11, g.KNOCKMAX);
  return choosePosition(g.A, g.rng);
}

// The pile card would be thrown back at once, so it is declined as if it had
// never been taken: the hand and the tables as before, but the choice made
// still counts.
void giveBack(GameState& s, const Analysis& before) {
  s.HAND[s.COMP] = s.HAND[workCopyOf(s.COMP)];
  const int16_t turns = s.A.DISCTURNS;
  s.A = before;
  s.A.DISCTURNS = turns;
  s.TAKEPILE = false;
}

// The pile card taken for good (with its message), the discard, and the knock
// decision on the ten cards left.
Entry discardAndDecide(Game& g, int pos) {
  if (g.TAKEPILE) {
    if (g.UPOFFER) {
      g.UPOFFER = false;
      msgTakingUpCard(g);
    } else {
      msgTakingDiscard(g);
    }
    takeFromPile(g);
  }
  auto& hand = g.HAND[g.COMP];
  const int card = putOnPileFromHand(g, g.COMP, pos, 11);
  showDiscard(g);
  removeDiscard(g.A, card, hand, 10);
  evaluate(g.A, hand, 10, g.KNOCKMAX);
  if (g.SHOWCOMP) analysisView(g);
  if (!knockNow(g.A, g.KNOCKMAX)) return Entry::kPlayerTurn;
  // The knock discard lies face down.
  g.KNOCKER = g.CURH;
  showDiscard(g);
  return Entry::kGinOrKnock;
}

// The turn after the draw decision (TAKEPILE set).
Entry playComputerTurn(Game& g) {
  for (;;) {
    if (const std::optional<Entry> over = beforeTheDraw(g)) return *over;
    const Analysis before = g.A;
    const int pos = drawAndChoose(g);
    if (!g.TAKEPILE || g.HAND[g.COMP][pos] != g.TOPATSTART) return discardAndDecide(g, pos);
    giveBack(g, before);
    // At the last chance a declined pile card ends the hand; drawing from
    // the stock would leave it with a single card.
    if (g.STOCK2) return Entry::kNoScore;
  }
}

}  // namespace

Entry computerTurn(Game& g) {
  if (g.STOCK2) return Entry::kNoScore;
  handOver(g);
  g.TAKEPILE = decideDraw(g.A, pileTop(g)).take;
  if (g.STOCK2 && !g.TAKEPILE) return Entry::kNoScore;
  return playComputerTurn(g);
}

}  // namespace qav
