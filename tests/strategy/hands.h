// Test helpers: hands built from cards written as text ("9S", "TH", "AC";
// tests/common/card_text.h) in hand order, with the analysis run the way the
// game runs it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "game/cards.h"
#include "game/strategy/analysis.h"
#include "tests/common/card_text.h"

namespace qav::testing {

using qavtest::card;
using qavtest::cardText;
using qavtest::rankOf;
using qavtest::suitOf;

// A hand from space-separated cards, sorted into hand order in slots 1..n.
struct Hand {
  HandSlots slots{};
  int n = 0;
  int pos(std::string_view text) const {  // position of a card, 0 if absent
    for (int i = 1; i <= n; ++i) {
      if (slots[i] == card(text)) return i;
    }
    return 0;
  }
};

inline Hand hand(const std::string& cards) {
  std::istringstream in(cards);
  std::vector<int> list;
  for (std::string word; in >> word;) list.push_back(card(word));
  std::sort(list.begin(), list.end());
  Hand h;
  h.n = static_cast<int>(list.size());
  for (int i = 0; i < h.n; ++i) h.slots[i + 1] = static_cast<int16_t>(list[i]);
  if (h.n < 11) h.slots[h.n + 1] = kFiller;
  return h;
}

// CDA of a card given as text.
inline int cda(const Analysis& a, std::string_view text) {
  return a.CDA[suitOf(text)][rankOf(text)];
}

// The analysis the game makes of a fresh hand: build, place, optimise, evaluate.
inline Analysis analysed(const Hand& h, int knockMax = 10) {
  Analysis a;
  clearForNewHand(a);
  buildHand(a, h.slots, h.n);
  placeHand(a, h.slots, h.n);
  optimiseMelds(a);
  evaluate(a, h.slots, h.n, knockMax);
  return a;
}

// The melded cards (keep value 8 or 9) as text in hand order.
inline std::string melded(const Analysis& a, const Hand& h) {
  std::string out;
  for (int i = 1; i <= h.n; ++i) {
    if (a.HVAL[i] >= 8) out += (out.empty() ? "" : " ") + cardText(h.slots[i]);
  }
  return out;
}

}  // namespace qav::testing
