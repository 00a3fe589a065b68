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
  if (g.turn.UPOFFER) {
    if (g.turn.TAKEPILE) return std::nullopt;
    g.story.add({StoryEvent::Kind::kPassed, false, static_cast<int16_t>(pileTop(g.cards))});
    if (g.match.DEALER == kComputerDeals) {  // both sides have now declined the up-card
      g.turn.UPOFFER = false;
      msgNeitherDoI(g);
    }
    return Entry::kPlayerTurn;
  }
  if (g.cards.UPCARD != 0) markBuriedUpCard(g.A, g.cards.UPCARD, g.cards.PILE[1]);
  return std::nullopt;
}

// The draw: the pile card looked at in slot 11 (it stays on the pile until the
// discard is made, and the hand before it is kept in the work copy), or the
// stock card drawn; then the eleven cards analysed. Returns the position to
// discard.
int drawAndChoose(Game& g) {
  auto& hand = g.cards.HAND[g.sides.COMP];
  if (g.turn.TAKEPILE) {
    g.cards.HAND[workCopyOf(g.sides.COMP)] = hand;
    g.turn.TOPATSTART = pileTop(g.cards);
    hand[11] = static_cast<int16_t>(g.turn.TOPATSTART);
  } else {
    drawFromStock(g, hand[11]);
    markDeclinedPileCard(g.A, pileTop(g.cards));
  }
  sortHand(g.cards, g.sides.COMP, 11);
  fullRebuild(g.A, hand, 11);
  evaluate(g.A, hand, 11, g.cards.KNOCKMAX);
  return choosePosition(g.A, g.rng);
}

// The pile card would be thrown back at once, so it is declined as if it had
// never been taken: the hand and the tables as before, but the choice made
// still counts.
void giveBack(GameState& s, const Analysis& before) {
  s.cards.HAND[s.sides.COMP] = s.cards.HAND[workCopyOf(s.sides.COMP)];
  const int16_t turns = s.A.DISCTURNS;
  s.A = before;
  s.A.DISCTURNS = turns;
  s.turn.TAKEPILE = false;
}

// The pile card taken for good (with its message), the discard, and the knock
// decision on the ten cards left.
Entry discardAndDecide(Game& g, int pos) {
  // The card drawn from the stock is never named.
  using Kind = StoryEvent::Kind;
  const Kind draw = !g.turn.TAKEPILE ? Kind::kDrewStock
                    : g.turn.UPOFFER ? Kind::kUpCardTaken
                                     : Kind::kTookPile;
  g.story.add({draw, false, static_cast<int16_t>(g.turn.TAKEPILE ? g.turn.TOPATSTART : 0)});
  if (g.turn.TAKEPILE) {
    if (g.turn.UPOFFER) {
      g.turn.UPOFFER = false;
      msgTakingUpCard(g);
    } else {
      msgTakingDiscard(g);
    }
    takeFromPile(g);
  }
  auto& hand = g.cards.HAND[g.sides.COMP];
  const int card = putOnPileFromHand(g, g.sides.COMP, pos, 11);
  showDiscard(g);
  removeDiscard(g.A, card, hand, 10);
  evaluate(g.A, hand, 10, g.cards.KNOCKMAX);
  if (g.sides.SHOWCOMP) analysisView(g);
  if (!knockNow(g.A, g.cards.KNOCKMAX)) {
    g.story.add({Kind::kThrew, false, static_cast<int16_t>(card)});
    return Entry::kPlayerTurn;
  }
  // The knock discard lies face down, so the story does not name it.
  g.sides.KNOCKER = g.sides.CURH;
  showDiscard(g);
  return Entry::kGinOrKnock;
}

// The turn after the draw decision (TAKEPILE set).
Entry playComputerTurn(Game& g) {
  for (;;) {
    if (const std::optional<Entry> over = beforeTheDraw(g)) return *over;
    const Analysis before = g.A;
    const int pos = drawAndChoose(g);
    if (!g.turn.TAKEPILE || g.cards.HAND[g.sides.COMP][pos] != g.turn.TOPATSTART)
      return discardAndDecide(g, pos);
    giveBack(g, before);
    // At the last chance a declined pile card ends the hand; drawing from
    // the stock would leave it with a single card.
    if (g.turn.STOCK2) return Entry::kNoScore;
  }
}

}  // namespace

Entry computerTurn(Game& g) {
  if (g.turn.STOCK2) return Entry::kNoScore;
  handOver(g);
  g.turn.TAKEPILE = decideDraw(g.A, pileTop(g.cards)).take;
  if (g.turn.STOCK2 && !g.turn.TAKEPILE) return Entry::kNoScore;
  return playComputerTurn(g);
}

}  // namespace qav
