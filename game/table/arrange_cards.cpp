// The hand put in its arranged order, redrawn, the flashing card followed.
#include "game/table/arrange_cards.h"

#include "game/strategy/arrange.h"
#include "game/table/controls.h"
#include "game/table/draw.h"
#include "game/table/layout.h"

namespace qav {

void arrangePlayerCards(Game& g) {
  const Arrangement how =
      g.story.keys.arrangedTimes % 2 == 0 ? Arrangement::kMelds : Arrangement::kSuits;
  ++g.story.keys.arrangedTimes;
  const int hand = g.sides.CURH;
  const int n = g.turn.HAS11 ? 11 : 10;
  auto& cards = g.cards.HAND[hand];
  const bool flashing = g.turn.flashing;
  const int followed = g.turn.flashRemembered ? cards[g.turn.FLASHPOS] : 0;
  if (flashing) stopFlashing(g);
  cards = arrangedHand(cards, n, how);
  for (int i = 1; i <= n; ++i) drawHandCard(g, hand, i, kPlayerRow);
  if (followed == 0) return;
  for (int i = 1; i <= n; ++i)
    if (cards[i] == followed) g.turn.FLASHPOS = i;
  if (!flashing) return;
  // The blink goes on on the same card; the control stays where it was.
  const int at = g.turn.CTLPOS;
  g.turn.CTLPOS = g.turn.FLASHPOS;
  flashHandCard(g, hand);
  if (g.turn.CTLLEVEL != ControlLevel::kHandCard) g.turn.CTLPOS = at;
}

}  // namespace qav
