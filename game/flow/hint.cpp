// The hint's moment from the turn's state, the advice on a copy of the random
// source, and its lines.
#include "game/flow/hint.h"

#include "game/cards.h"
#include "game/dialog/story_panel.h"
#include "game/state/card_moves.h"
#include "game/story/story_text.h"
#include "game/strategy/advice.h"

namespace qav {

void giveHint(Game& g) {
  const HandSlots& hand = g.cards.HAND[g.sides.PLYR];
  SeenCards seen = seenByPlayer(g.cards, g.story);
  const int top = pileTop(g.cards);
  HintMoment moment = HintMoment::kDiscard;
  Advice advice;
  if (g.turn.TURNSTEP == TurnStep::kNothingTaken) {
    moment = g.turn.UPOFFER || g.turn.STOCK2 ? HintMoment::kOffer : HintMoment::kDraw;
    advice = adviseDraw(hand, seen, top, g.cards.KNOCKMAX, g.rng);
  } else {
    // With the draw made, the pile's top is out of play as well.
    if (isCard(top)) seen.buried[top] = true;
    HandSlots eleven = hand;
    if (g.turn.TURNSTEP == TurnStep::kTakenApart) eleven[11] = g.turn.TAKENCARD;
    advice = adviseDiscard(eleven, seen, g.cards.KNOCKMAX, g.rng);
  }
  showHint(g, hintLines(advice, moment, top, g.cards));
}

}  // namespace qav
