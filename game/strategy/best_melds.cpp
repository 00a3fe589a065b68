// The smallest deadwood by dynamic programming over the ranks, King to Ace:
// after each rank, for every suit, how long the run it is laying down has
// grown (none, one card, two, three or more). A run of one or two cards must
// go on to the next rank; each card of a rank is unmelded, in its rank's
// group (three or four cards, or none) or in its suit's run. At most 256
// states a rank and few reached, so a hand costs a few microseconds. The
// deadwood alone comes faster from the search of smallest_deadwood.cpp.
#include "game/strategy/best_melds.h"

#include <algorithm>
#include <stdexcept>

#include "game/cards.h"

namespace qav {

namespace {

constexpr int kStates = 256;
constexpr int16_t kUnreached = 0x7fff;
// The part of a suit's card in a rank's choice, two bits a suit.
constexpr int kNone = 0, kGroupBits = 1, kRunBits = 2;

int runOf(int state, int s) {
  return (state >> (2 * (s - 1))) & 3;
}

// A state whose every run is empty or long enough to end here.
bool closed(int state) {
  for (int s = 1; s <= 4; ++s) {
    const int len = runOf(state, s);
    if (len == 1 || len == 2) return false;
  }
  return true;
}

struct Step {
  int16_t cost = kUnreached;
  uint8_t from = 0;
  uint8_t parts = 0;
};

struct Rows {
  std::array<std::array<Step, kStates>, 14> at;  // after rank 1..13 (0: the start)
  std::array<std::array<uint8_t, kStates>, 14> reached;
  std::array<int, 14> count{};
};

// The choices of one rank from one state: every way of giving each held card
// (suits in `held`) a part, kept where the runs stay whole and the group is
// empty or three or more.
void stepRank(Rows& rows, int r, int state, int held) {
  const Step& here = rows.at[r - 1][state];
  std::array<int, 4> suits{};
  int k = 0;
  for (int s = 1; s <= 4; ++s) {
    const int len = runOf(state, s);
    if (held & (1 << s)) {
      suits[k++] = s;
    } else if (len == 1 || len == 2) {
      return;  // a short run broken off
    }
  }
  // Fewer than three cards of the rank make no group: two parts a card then.
  const int ways = k >= 3 ? 3 : 2;
  int choices = 1;
  for (int i = 0; i < k; ++i) choices *= ways;
  for (int code = 0; code < choices; ++code) {
    int next = 0, parts = 0, cost = here.cost, grouped = 0, c = code;
    bool whole = true;
    for (int i = 0; i < k && whole; ++i, c /= ways) {
      const int s = suits[i], len = runOf(state, s);
      const int part = ways == 3 ? c % 3 : c % 2 == 0 ? kNone : kRunBits;
      if (part == kRunBits) {
        next |= std::min(len + 1, 3) << (2 * (s - 1));
      } else {
        whole = len == 0 || len == 3;
        if (part == kNone) cost += CARDVAL[r];
        grouped += part == kGroupBits;
      }
      parts |= part << (2 * (s - 1));
    }
    if (!whole || grouped == 1 || grouped == 2) continue;
    Step& there = rows.at[r][next];
    if (there.cost == kUnreached) rows.reached[r][rows.count[r]++] = static_cast<uint8_t>(next);
    if (cost < there.cost)
      there = Step{static_cast<int16_t>(cost), static_cast<uint8_t>(state),
                   static_cast<uint8_t>(parts)};
  }
}

}  // namespace

BestMelds bestMelds(const HandSlots& hand, int n) {
  if (n < 0 || n > 11) throw std::invalid_argument("bestMelds: hand size");
  std::array<int, 14> held{};  // by rank: the suits held, a bit each
  for (int i = 1; i <= n; ++i) {
    if (!isCard(hand[i])) throw std::invalid_argument("bestMelds: not a card");
    const int bit = 1 << CARDSUIT[hand[i]];
    if (held[CARDRANK[hand[i]]] & bit) throw std::invalid_argument("bestMelds: a card twice");
    held[CARDRANK[hand[i]]] |= bit;
  }
  Rows rows;
  rows.at[0][0].cost = 0;
  rows.reached[0][0] = 0;
  rows.count[0] = 1;
  for (int r = 1; r <= 13; ++r) {
    for (auto& s : rows.at[r]) s.cost = kUnreached;
    for (int i = 0; i < rows.count[r - 1]; ++i) stepRank(rows, r, rows.reached[r - 1][i], held[r]);
  }
  int best = -1;
  for (int i = 0; i < rows.count[13]; ++i) {
    const int s = rows.reached[13][i];
    if (closed(s) && (best < 0 || rows.at[13][s].cost < rows.at[13][best].cost)) best = s;
  }
  BestMelds result;
  result.deadwood = rows.at[13][best].cost;  // the all-unmelded way always ends closed
  std::array<uint8_t, 14> parts{};
  for (int r = 13, s = best; r >= 1; --r) {
    parts[r] = rows.at[r][s].parts;
    s = rows.at[r][s].from;
  }
  for (int i = 1; i <= n; ++i) {
    const int bits = (parts[CARDRANK[hand[i]]] >> (2 * (CARDSUIT[hand[i]] - 1))) & 3;
    result.part[i] = bits == kRunBits     ? MeldPart::kRun
                     : bits == kGroupBits ? MeldPart::kGroup
                                          : MeldPart::kUnmelded;
  }
  return result;
}

}  // namespace qav
