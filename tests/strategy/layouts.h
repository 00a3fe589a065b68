// What the cards themselves allow, by trying every way: whether a set of cards
// can be laid out exactly as runs (three or more consecutive cards of a suit)
// and groups (three or four cards of a rank), each card in one meld; the
// smallest deadwood cards can leave; and whether the meld marks of a settled
// hand name real melds.
#pragma once

#include <algorithm>
#include <array>
#include <string>

#include "game/cards.h"
#include "game/strategy/analysis.h"

namespace qav::testing {

// Cards by suit 1..4 and rank 1..13 (rank 14 stays false, the end of a walk).
using CardGrid = std::array<std::array<bool, 15>, 5>;

// True when every card of `cards` lies in exactly one run or group made of
// cards of `cards` only. The card taken first is the highest-ranked one left,
// so it can only be the top card of a run, or in a group of its rank.
inline bool canLayOut(CardGrid& cards) {
  int s = 0, r = 0;
  for (int rank = 1; rank <= 13 && s == 0; ++rank) {
    for (int suit = 1; suit <= 4; ++suit) {
      if (cards[suit][rank]) {
        s = suit;
        r = rank;
        break;
      }
    }
  }
  if (s == 0) return true;
  bool found = false;
  // Runs topped by (s, r): three cards or more.
  int bottom = r;
  while (cards[s][bottom + 1]) ++bottom;
  for (int end = r + 2; end <= bottom && !found; ++end) {
    for (int x = r; x <= end; ++x) cards[s][x] = false;
    found = canLayOut(cards);
    for (int x = r; x <= end; ++x) cards[s][x] = true;
  }
  // Groups of rank r holding (s, r): the other cards of the rank, any two or three.
  std::array<int, 3> others{};
  int k = 0;
  for (int t = 1; t <= 4; ++t) {
    if (t != s && cards[t][r]) others[k++] = t;
  }
  for (int mask = 1; mask < (1 << k) && !found; ++mask) {
    if (__builtin_popcount(static_cast<unsigned>(mask)) < 2) continue;
    cards[s][r] = false;
    for (int i = 0; i < k; ++i) {
      if (mask & (1 << i)) cards[others[i]][r] = false;
    }
    found = canLayOut(cards);
    cards[s][r] = true;
    for (int i = 0; i < k; ++i) {
      if (mask & (1 << i)) cards[others[i]][r] = true;
    }
  }
  return found;
}

// The smallest deadwood of cards 1..n over every way of laying them out in
// runs and groups, by trying each meld in turn.
inline int minDeadwood(const HandSlots& hand, int n) {
  std::array<std::array<bool, 16>, 5> held{};
  int total = 0;
  for (int i = 1; i <= n; ++i) {
    held[CARDSUIT[hand[i]]][CARDRANK[hand[i]]] = true;
    total += CARDVAL[CARDRANK[hand[i]]];
  }
  int best = total;
  auto search = [&](auto&& self, int dw) -> void {
    best = std::min(best, dw);
    for (int r = 1; r <= 13; ++r) {
      // Groups of three or four of rank r.
      std::array<int, 4> suits{};
      int k = 0;
      for (int s = 1; s <= 4; ++s) {
        if (held[s][r]) suits[k++] = s;
      }
      // All of them, or (of four) every three: skip = the card left out.
      for (int skip = -1; k >= 3 && skip < (k == 4 ? 4 : 0); ++skip) {
        for (int i = 0; i < k; ++i) {
          if (i != skip) held[suits[i]][r] = false;
        }
        self(self, dw - CARDVAL[r] * (skip < 0 ? k : k - 1));
        for (int i = 0; i < k; ++i) held[suits[i]][r] = true;
      }
      // Runs starting at rank r.
      for (int s = 1; s <= 4; ++s) {
        int v = 0, hi = r;
        for (; hi <= 13 && held[s][hi]; ++hi) {
          v += CARDVAL[hi];
          if (hi - r < 2) continue;
          for (int x = r; x <= hi; ++x) held[s][x] = false;
          self(self, dw - v);
          for (int x = r; x <= hi; ++x) held[s][x] = true;
        }
      }
    }
  };
  search(search, total);
  return best;
}

// Every meld number of `tags` (marks by hand position 1..10) marks one run or
// one group of three or more cards of `hand`.
inline bool marksAreMelds(const HandSlots& hand, const std::string& tags) {
  for (char m : std::string("123")) {
    std::array<int, 10> cards{};
    int count = 0;
    for (int i = 1; i <= 10; ++i) {
      if (tags[i - 1] == m) cards[count++] = hand[i];
    }
    if (count == 0) continue;
    if (count < 3) return false;
    bool group = true, run = true;
    for (int k = 1; k < count; ++k) {
      group = group && CARDRANK[cards[k]] == CARDRANK[cards[0]];
      run = run && CARDSUIT[cards[k]] == CARDSUIT[cards[0]] &&
            CARDRANK[cards[k]] == CARDRANK[cards[k - 1]] + 1;
    }
    if (!group && !run) return false;
  }
  return true;
}

}  // namespace qav::testing
