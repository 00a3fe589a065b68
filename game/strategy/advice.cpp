// The hint worked out in the order the computer plays its own turn: the draw
// decision on ten cards, then the eleven cards sorted into hand order,
// rebuilt and evaluated, the discard chosen, and the knock decided on the ten
// left.
#include "game/strategy/advice.h"

#include <algorithm>

#include "game/cards.h"
#include "game/strategy/decisions.h"

namespace qav {

namespace {

// A fresh analysis that knows what the player knows.
Analysis knowing(const SeenCards& seen) {
  Analysis a;
  clearForNewHand(a);
  for (int c = 1; c <= kCards; ++c) {
    auto& mark = a.CDA[CARDSUIT[c]][CARDRANK[c]];
    if (seen.buried[c]) {
      mark = kDiscardedMark;
      ++a.CDGONE[CARDRANK[c]];
    } else if (seen.takenByOther[c]) {
      mark = kTakenByPlayerMark;
    }
  }
  return a;
}

void analyse(Analysis& a, HandSlots& hand, int n, int knockMax) {
  std::sort(hand.begin() + 1, hand.begin() + 1 + n);
  fullRebuild(a, hand, n);
  evaluate(a, hand, n, knockMax);
}

// The discard of eleven cards on `a` as it knows the rest, and the knock.
Advice discardOf(Analysis a, HandSlots hand, int knockMax, Random& rng) {
  analyse(a, hand, 11, knockMax);
  const int pos = choosePosition(a, rng);
  Advice advice;
  advice.discard = hand[pos];
  for (int i = pos; i < 11; ++i) hand[i] = hand[i + 1];
  removeDiscard(a, advice.discard, hand, 10);
  evaluate(a, hand, 10, knockMax);
  advice.knock = knockNow(a, knockMax);
  advice.gin = advice.knock && a.NUNMELD == 0;
  return advice;
}

}  // namespace

Advice adviseDraw(const HandSlots& hand, const SeenCards& seen, int pileTop, int knockMax,
                  Random rng) {
  Analysis a = knowing(seen);
  HandSlots ten = hand;
  analyse(a, ten, 10, knockMax);
  if (!decideDraw(a, pileTop).take) return Advice{};
  HandSlots eleven = ten;
  eleven[11] = static_cast<int16_t>(pileTop);
  Advice advice = discardOf(a, eleven, knockMax, rng);
  // A pile card the computer would throw straight back it does not take.
  if (advice.discard == pileTop) return Advice{};
  advice.takePile = true;
  return advice;
}

Advice adviseDiscard(const HandSlots& hand, const SeenCards& seen, int knockMax, Random rng) {
  return discardOf(knowing(seen), hand, knockMax, rng);
}

}  // namespace qav
