// The arranged order: a sort key per card, stable so equal keys keep their
// places.
#include "game/strategy/arrange.h"

#include <algorithm>

#include "game/cards.h"
#include "game/strategy/best_melds.h"

namespace qav {

namespace {

// Hand order within a suit: rank index, King first.
int bySuit(int card) {
  return CARDSUIT[card] * 16 + CARDRANK[card];
}

}  // namespace

HandSlots arrangedHand(const HandSlots& hand, int n, Arrangement how) {
  std::array<int, 12> key{};
  if (how == Arrangement::kSuits) {
    for (int i = 1; i <= n; ++i) key[i] = bySuit(hand[i]);
  } else {
    const BestMelds melds = bestMelds(hand, n);
    for (int i = 1; i <= n; ++i) {
      // Runs first, by suit; then groups and the unmelded cards in hand order
      // (rank, then suit: a group's cards lie together).
      switch (melds.part[i]) {
        case MeldPart::kRun:
          key[i] = bySuit(hand[i]);
          break;
        case MeldPart::kGroup:
          key[i] = 100 + hand[i];
          break;
        default:
          key[i] = 200 + hand[i];
          break;
      }
    }
  }
  std::array<int, 12> order{};
  for (int i = 1; i <= n; ++i) order[i] = i;
  std::stable_sort(order.begin() + 1, order.begin() + 1 + n,
                   [&](int a, int b) { return key[a] < key[b]; });
  HandSlots result = hand;
  for (int i = 1; i <= n; ++i) result[i] = hand[order[i]];
  return result;
}

}  // namespace qav
