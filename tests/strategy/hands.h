// Test helpers: cards written as text ("9S", "TH", "AC"; suits S H D C are
// suit indexes 1..4) and hands built from them in hand order, with the
// analysis run the way the game runs it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "game/cards.h"
#include "game/strategy/analysis.h"

namespace qav::testing {

inline constexpr std::string_view kRanks = "KQJT98765432A";
inline constexpr std::string_view kSuits = "SHDC";

inline int rankOf(std::string_view text) {
  return static_cast<int>(kRanks.find(text[0])) + 1;
}
inline int suitOf(std::string_view text) {
  return static_cast<int>(kSuits.find(text[1])) + 1;
}

// "9S" -> card number; throws on anything else, so a typo in a case fails loudly.
inline int card(std::string_view text) {
  if (text.size() != 2 || kRanks.find(text[0]) == std::string_view::npos ||
      kSuits.find(text[1]) == std::string_view::npos) {
    throw std::invalid_argument("bad card text: " + std::string(text));
  }
  return cardOf(rankOf(text), suitOf(text));
}

inline std::string cardText(int c) {
  if (!isCard(c)) return "--";
  return {kRanks[CARDRANK[c] - 1], kSuits[CARDSUIT[c] - 1]};
}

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
