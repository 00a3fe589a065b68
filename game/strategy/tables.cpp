// The table operations of the computer's analysis: clearing, building and
// placing a hand, the rebuild after a draw, the update after a discard, the
// evaluation, the saved copy, and the marks for cards outside the hand.
#include <stdexcept>
#include <string>

#include "game/cards.h"
#include "game/strategy/analysis.h"
#include "game/strategy/internal.h"

namespace qav {

namespace detail {

void requireHand(const HandSlots& hand, int n) {
  if (n < 1 || n > 11) {
    throw std::invalid_argument("hand of " + std::to_string(n) + " cards: must be 1 to 11");
  }
  for (int i = 1; i <= n; ++i) {
    if (!isCard(hand[i])) {
      throw std::invalid_argument("hand slot " + std::to_string(i) + " holds " +
                                  std::to_string(hand[i]) + ", not a card 1 to 52");
    }
  }
}

void requireCard(int card, const char* what) {
  if (!isCard(card)) {
    throw std::invalid_argument(std::string(what) + " " + std::to_string(card) +
                                " is not a card 1 to 52");
  }
}

void recomputeFree(Analysis& a) {
  for (int r = 1; r <= 13; ++r) a.CDR[r] = static_cast<int16_t>(a.CDCT[r] - a.CDP[r]);
}

}  // namespace detail

void clearForNewHand(Analysis& a) {
  a = Analysis{};
}

void clearAnalysis(Analysis& a) {
  for (int s = 1; s <= 4; ++s) {
    for (int r = 1; r <= 13; ++r) a.CDA[s][r] = 0;
  }
  for (int r = 1; r <= 13; ++r) a.CDCT[r] = a.CDP[r] = a.CDR[r] = 0;
}

void buildHand(Analysis& a, const HandSlots& hand, int n) {
  detail::requireHand(hand, n);
  for (int i = 1; i <= n; ++i) insertCard(a, CARDSUIT[hand[i]], CARDRANK[hand[i]]);
  detail::recomputeFree(a);
}

void placeHand(Analysis& a, const HandSlots& hand, int n) {
  detail::requireHand(hand, n);
  for (int s = 1; s <= 4; ++s) {
    for (int r = 1; r <= 13; ++r) a.CDB[s][r] = 0;
  }
  for (int i = 1; i <= n; ++i)
    a.CDB[CARDSUIT[hand[i]]][CARDRANK[hand[i]]] = static_cast<int16_t>(i);
}

void fullRebuild(Analysis& a, const HandSlots& hand, int n) {
  detail::requireHand(hand, n);
  for (int i = 1; i <= n; ++i) a.CDA[CARDSUIT[hand[i]]][CARDRANK[hand[i]]] = 0;
  for (int r = 1; r <= 13; ++r) a.CDCT[r] = a.CDP[r] = a.CDR[r] = 0;
  buildHand(a, hand, n);
  optimiseMelds(a);
  placeHand(a, hand, n);
}

void removeDiscard(Analysis& a, int card, const HandSlots& hand, int n) {
  detail::requireCard(card, "discard");
  detail::requireHand(hand, n);
  removeCard(a, CARDSUIT[card], CARDRANK[card]);
  placeHand(a, hand, n);
}

void evaluate(Analysis& a, const HandSlots& hand, int n, int knockMax) {
  classifyMelds(a, hand, n);
  keepValues(a, hand, n);
  countDeadwood(a, hand, n, knockMax);
}

void analyseDealtHand(Analysis& a, const HandSlots& hand, int knockMax) {
  buildHand(a, hand, 10);
  placeHand(a, hand, 10);
  optimiseMelds(a);
  evaluate(a, hand, 10, knockMax);
}

void saveAnalysis(const Analysis& a, Analysis& saved) {
  saved = a;
}

void restoreAnalysis(Analysis& a, const Analysis& saved) {
  a = saved;
}

void markDeclinedPileCard(Analysis& a, int card) {
  detail::requireCard(card, "declined pile card");
  a.CDA[CARDSUIT[card]][CARDRANK[card]] = kDeclinedMark;
  ++a.CDGONE[CARDRANK[card]];
}

void markPlayerTake(Analysis& a, int topAtStart, int secondFromTop) {
  if (!isCard(topAtStart) || secondFromTop == topAtStart) return;
  a.CDA[CARDSUIT[topAtStart]][CARDRANK[topAtStart]] = kTakenByPlayerMark;
}

void markBuriedUpCard(Analysis& a, int& UPCARD, int pileBottom) {
  if (UPCARD == 0) return;
  if (pileBottom == UPCARD && isCard(UPCARD)) {
    a.CDA[CARDSUIT[UPCARD]][CARDRANK[UPCARD]] = kDiscardedMark;
  } else {
    UPCARD = 0;
  }
}

}  // namespace qav
