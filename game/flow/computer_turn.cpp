// The computer's turn driven on its analysis: draw, give-back, discard, knock.
#include "game/flow/computer_turn.h"

#include "game/flow/deal.h"
#include "game/flow/handover.h"
#include "game/scoring/messages.h"
#include "game/strategy/analysis.h"
#include "game/strategy/decisions.h"
#include "game/table/diagnostics.h"
#include "game/table/draw.h"

namespace qav {

namespace {

int pileTop(const GameState& s) {
  return s.PILE[s.PILECNT];
}

// The turn after the draw decision (TAKEPILE set).
Entry playComputerTurn(Game& g) {
  const int c = g.COMP;
  auto& hand = g.HAND[c];
  auto& backup = g.HAND[c + 2];
  for (;;) {
    if (g.UPOFFER) {
      if (!g.TAKEPILE) {
        if (g.DEALER == 'C') {  // both sides have now declined the up-card
          g.UPOFFER = false;
          msgNeitherDoI(g);
        }
        return Entry::kPlayerTurn;
      }
    } else if (g.UPCARD != 0) {
      markBuriedUpCard(g.A, g.UPCARD, g.PILE[1]);
    }

    // Kept so a pile card that would be thrown back at once can be declined
    // as if it had never been taken: the hand and the tables as before.
    const Analysis before = g.A;
    int taken = 0;
    if (g.TAKEPILE) {
      backup = hand;
      taken = pileTop(g);
      g.TOPATSTART = taken;
      hand[11] = static_cast<int16_t>(taken);
    } else {
      hand[11] = g.DECK[++g.DECKPTR];
      markDeclinedPileCard(g.A, pileTop(g));
    }
    sortHand(g, c, 11);
    fullRebuild(g.A, hand, 11);
    evaluate(g.A, hand, 11, g.KNOCKMAX);
    const int pos = choosePosition(g.A, g.rng);

    if (g.TAKEPILE && hand[pos] == taken) {
      hand = backup;
      const int16_t turns = g.A.DISCTURNS;  // the choice made still counts
      g.A = before;
      g.A.DISCTURNS = turns;
      g.TAKEPILE = false;
      // At the last chance a declined pile card ends the hand; drawing from
      // the stock would leave it with a single card.
      if (g.STOCK2) return Entry::kNoScore;
      continue;
    }

    if (g.TAKEPILE) {
      if (g.UPOFFER) {
        g.UPOFFER = false;
        msgTakingUpCard(g);
      } else {
        msgTakingDiscard(g);
      }
      g.PILE[g.PILECNT--] = 0;
    }

    const int card = hand[pos];
    for (int i = pos; i < 11; ++i) hand[i] = hand[i + 1];
    hand[11] = kFiller;
    putOnPile(g, card);
    removeDiscard(g.A, card, hand, 10);
    evaluate(g.A, hand, 10, g.KNOCKMAX);
    if (g.SHOWCOMP) analysisView(g);

    if (knockNow(g.A, g.KNOCKMAX)) {
      // The knock discard lies face down.
      g.PILE[g.PILECNT--] = 0;
      g.KNOCKER = g.CURH;
      putOnPile(g, card);
      return Entry::kGinOrKnock;
    }
    return Entry::kPlayerTurn;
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
