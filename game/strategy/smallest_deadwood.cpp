// The smallest deadwood a hand can leave, by trying every way of laying its
// cards out in runs and groups: the yardstick the discard choice is weighed by
// where the tables were mended, and the player's live count. A search from
// the highest card down, cut off once nothing is left to save, it is several
// times faster than the layout's pass over the ranks (best_melds.cpp).
#include <algorithm>
#include <array>
#include <stdexcept>

#include "game/cards.h"
#include "game/strategy/best_melds.h"
#include "game/strategy/internal.h"

namespace qav {

namespace {

// Cards by suit 1..4 and rank 1..13; ranks 14 and 15 stay false and end a run.
using Held = std::array<std::array<bool, 16>, 5>;

// The highest-ranked card left is deadwood, the top card of a run, or in a
// group of its rank: nothing above it is left to join.
int leastDeadwood(Held& held) {
  int s = 0, r = 0;
  for (int rank = 1; rank <= 13 && s == 0; ++rank) {
    for (int suit = 1; suit <= 4 && s == 0; ++suit) {
      if (held[suit][rank]) {
        s = suit;
        r = rank;
      }
    }
  }
  if (s == 0) return 0;
  held[s][r] = false;
  int best = CARDVAL[r] + leastDeadwood(held);
  // Runs topped by it, three cards or more.
  int end = r;
  while (best > 0 && held[s][end + 1]) {
    held[s][++end] = false;
    if (end - r >= 2) best = std::min(best, leastDeadwood(held));
  }
  for (int x = r + 1; x <= end; ++x) held[s][x] = true;
  // Groups of its rank: any two or three of the others.
  std::array<int, 3> others{};
  int k = 0;
  for (int t = s + 1; t <= 4; ++t) {
    if (held[t][r]) others[k++] = t;
  }
  for (unsigned mask = 1; mask < (1u << k) && best > 0; ++mask) {
    if (__builtin_popcount(mask) < 2) continue;
    for (int i = 0; i < k; ++i) held[others[i]][r] = (mask & (1u << i)) == 0;
    best = std::min(best, leastDeadwood(held));
    for (int i = 0; i < k; ++i) held[others[i]][r] = true;
  }
  held[s][r] = true;
  return best;
}

}  // namespace

int smallestDeadwood(const HandSlots& hand, int n) {
  if (n == 0) return 0;
  detail::requireHand(hand, n);
  Held held{};
  for (int i = 1; i <= n; ++i) held[CARDSUIT[hand[i]]][CARDRANK[hand[i]]] = true;
  return leastDeadwood(held);
}

int deadwoodWithout(const HandSlots& hand, int n, int without) {
  if (without < 1 || without > n) throw std::invalid_argument("deadwoodWithout: slot");
  HandSlots kept = hand;
  for (int i = without; i < n; ++i) kept[i] = kept[i + 1];
  return smallestDeadwood(kept, n - 1);
}

}  // namespace qav
