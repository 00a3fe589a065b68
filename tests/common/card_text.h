// Cards written as text in the tests: a rank (K Q J, T or 10, 9 .. 2, A) and
// a suit letter (S H D C for suit indexes 1..4): "KS", "TH", "10H", "AC".
// A text that names no card throws, so a typo in a case fails loudly.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "game/cards.h"

namespace qavtest {

inline constexpr std::string_view kRankLetters = "KQJT98765432A";  // rank index 1..13
inline constexpr std::string_view kSuitLetters = "SHDC";           // suit index 1..4

// Rank index 1..13 and suit index 1..4 of a card's text.
struct CardText {
  int rank = 0, suit = 0;
};

inline CardText readCard(std::string_view text) {
  const std::string_view rank = text.substr(0, text.empty() ? 0 : text.size() - 1);
  const size_t r = rank == "10"       ? kRankLetters.find('T')
                   : rank.size() == 1 ? kRankLetters.find(rank[0])
                                      : std::string_view::npos;
  const size_t s = text.empty() ? std::string_view::npos : kSuitLetters.find(text.back());
  if (r == std::string_view::npos || s == std::string_view::npos)
    throw std::invalid_argument("no card is written " + std::string(text));
  return {static_cast<int>(r) + 1, static_cast<int>(s) + 1};
}

// "9S" -> the card number.
inline int card(std::string_view text) {
  const CardText c = readCard(text);
  return qav::cardOf(c.rank, c.suit);
}
inline int rankOf(std::string_view text) {
  return readCard(text).rank;
}
inline int suitOf(std::string_view text) {
  return readCard(text).suit;
}

// The card's text in two characters ("TS" for the ten), as card() reads it
// back; "--" for anything but a card.
inline std::string cardText(int c) {
  if (!qav::isCard(c)) return "--";
  return {kRankLetters[qav::CARDRANK[c] - 1], kSuitLetters[qav::CARDSUIT[c] - 1]};
}

}  // namespace qavtest
