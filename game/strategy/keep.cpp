// Keep values and outs of the unmelded cards: how far a card is toward a meld
// (6, 4, 2 for partial melds of two cards, 1 for a same-suit card two ranks
// away) and how many cards that could still complete it are not known to be
// out of play.
#include <algorithm>

#include "game/cards.h"
#include "game/strategy/analysis.h"
#include "game/strategy/internal.h"

namespace qav {

namespace {

// Raises the keep value at a position; a card not in the hand has position 0,
// the scratch cell, so the write affects no real card.
void raise(Analysis& a, int pos, int16_t v) {
  a.HVAL[pos] = std::max(a.HVAL[pos], v);
}

// Pass 1: the upper card (s, r) of a two-card sequence r, r + 1.
void twoCardSequence(Analysis& a, int s, int r, int pos) {
  if (a.CDA[s][r] != 2 || a.CDA[s][r + 1] != 2) return;
  if (a.CDR[r] == 1 && a.CDR[r + 1] == 1) {
    a.HVAL[pos] = 2;
    a.HVAL[a.CDB[s][r + 1]] = 2;
    return;
  }
  if (a.CDR[r] == 3 || a.CDR[r + 1] == 3) return;
  // Free cards of either rank alongside the sequence make it worth more.
  const int16_t v = (a.CDR[r] == 2 && a.CDR[r + 1] == 2) ? 6 : 4;
  for (int x = r; x <= r + 1; ++x) {
    for (int t = 1; t <= 4; ++t) {
      if (a.CDA[t][x] == 1 || a.CDA[t][x] == 2) raise(a, a.CDB[t][x], v);
    }
  }
}

// Pass 3: same-suit cards two ranks apart.
void twoRanksApart(Analysis& a, int s, int r, int pos) {
  if (r < 12 && a.CDA[s][r + 2] > 0) {
    const int p = a.CDB[s][r + 2];
    if (a.HVAL[p] == 0) a.HVAL[p] = 1;
    if (!isMelded(a.HVAL[p])) a.HVAL[pos] = 1;
  }
  if (r > 2 && a.CDA[s][r - 2] > 0) {
    const int p = a.CDB[s][r - 2];
    if (!isMelded(a.HVAL[p])) a.HVAL[pos] = 1;
  }
}

}  // namespace

void keepValues(Analysis& a, const HandSlots& hand, int n) {
  detail::requireHand(hand, n);
  // Only a card still at 0 when it is reached starts a rule; a rule may raise
  // other cards, so each pass sees what the earlier positions did.
  for (int i = 1; i <= n; ++i) {
    if (a.HVAL[i] == 0) twoCardSequence(a, CARDSUIT[hand[i]], CARDRANK[hand[i]], i);
  }
  for (int i = 1; i <= n; ++i) {
    const int r = CARDRANK[hand[i]];
    if (a.HVAL[i] != 0 || a.CDR[r] != 2) continue;
    for (int t = 1; t <= 4; ++t) raise(a, a.CDB[t][r], 2);
  }
  for (int i = 1; i <= n; ++i) {
    if (a.HVAL[i] == 0) twoRanksApart(a, CARDSUIT[hand[i]], CARDRANK[hand[i]], i);
  }
}

namespace detail {

int16_t outsOf(const Analysis& a, int s, int r) {
  const auto& cda = a.CDA[s];
  int outs = 0;
  if (a.CDR[r] > 1) outs = 4 - a.CDCT[r] - a.CDGONE[r];
  const bool inTwoCardSequence = cda[r] == 2 && ((cda[r + 1] == 2 && a.CDR[r + 1] < 3) ||
                                                 (cda[r - 1] == 2 && a.CDR[r - 1] < 3));
  if (inTwoCardSequence) {
    // The unmarked cards just beyond either end; nothing lies above the King
    // or below the Ace.
    int top = r;
    while (cda[top - 1] == 2) --top;
    int bottom = r;
    while (cda[bottom + 1] == 2) ++bottom;
    if (top > 1 && cda[top - 1] == 0) ++outs;
    if (bottom < 13 && cda[bottom + 1] == 0) ++outs;
    return static_cast<int16_t>(outs);
  }
  // Gap draws: the missing card between this one and a same-suit card two
  // ranks away that is not in a run or group.
  if (cda[r + 2] > 0 && cda[r + 2] < 3 && a.CDR[r + 2] < 3 && cda[r + 1] == 0) ++outs;
  if (r > 1 && cda[r - 2] > 0 && cda[r - 2] < 3 && a.CDR[r - 2] < 3 && cda[r - 1] == 0) ++outs;
  return static_cast<int16_t>(outs);
}

}  // namespace detail

}  // namespace qav
