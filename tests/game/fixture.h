// A game on the headless console with a stacked deck, for the flow tests:
// cards named like "10S" or "QH", deals from a chosen deck order, and entries
// run until they return or the key script runs out.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "console/headless/headless.h"
#include "game/app/fkeyscreens.h"
#include "game/dialog/game.h"
#include "game/flow/deal.h"
#include "game/flow/loop.h"
#include "game/flow/startup.h"
#include "game/state/card_moves.h"
#include "game/table/draw.h"
#include "tests/common/card_text.h"
#include "tests/common/printers.h"

namespace qav::testing {

// The fixture's deals give the suit letters of tests/common/card_text.h their
// symbols: suit 1 (S) the spade, 2 (H) the heart, 3 (D) the diamond, 4 (C) the club.
inline constexpr std::array<int16_t, 5> kFixedSymbols = {0, kSpade, kHeart, kDiamond, kClub};

// "KS", "10H", "2D", "AC" -> card number (qavtest::card, by a short name).
inline int cd(std::string_view name) {
  return qavtest::card(name);
}

inline std::vector<int> cards(std::initializer_list<std::string_view> names) {
  std::vector<int> out;
  for (auto n : names) out.push_back(cd(n));
  return out;
}

// Ten cards with no meld: 10 + 10 + 10 + 9 + 8 + 7 + 6 + 5 + 4 + 2 = 71.
inline std::vector<int> looseHand() {
  return cards({"KH", "QD", "JC", "9H", "8D", "7C", "6H", "5D", "4C", "2H"});
}

// Gin as dealt: the spades K Q J, the three tens, the spades 5 4 3 2. The
// player who takes the up-card and presses F10 at once throws it face down.
inline std::vector<int> ginHand() {
  return cards({"KS", "QS", "JS", "10H", "10D", "10C", "5S", "4S", "3S", "2S"});
}

// The short name the messages give a card: rank and suit symbol.
inline std::string shortName(int card) {
  std::string rank(rankText(CARDRANK[card]));
  if (rank[1] == ' ') rank.resize(1);
  return rank + static_cast<char>(kFixedSymbols[CARDSUIT[card]]);
}

class GameTest : public ::testing::Test {
 protected:
  GameTest() : b(*hc.backend) {
    g.opt = builtInOptions();
    g.opt.OKLAHOMA = 0;  // the knock limit stays 10 unless a test asks for Oklahoma
    setUpScreen(g);
    installFunctionKeyScreens(g.fkeys);
  }

  // Deals from a deck stacked so the computer gets `computer`, the player
  // `player` (filled up with the lowest free cards), the up-card `up`, and
  // the stock starts with `stock` followed by the free cards in order.
  Entry stack(char dealer, const std::vector<int>& computer, int up, std::vector<int> player = {},
              const std::vector<int>& stock = {}) {
    std::array<bool, 53> used{};
    for (int c : computer) used[c] = true;
    for (int c : player) used[c] = true;
    for (int c : stock) used[c] = true;
    used[up] = true;
    for (int c = 1; c <= kCards && player.size() < 10; ++c)
      if (!used[c]) {
        player.push_back(c);
        used[c] = true;
      }
    EXPECT_EQ(computer.size(), 10u);
    g.match.DEALER = dealer;
    startHand(g);
    for (int i = 0; i < 10; ++i) {
      g.cards.DECK[2 * i + 1] = static_cast<int16_t>(player[i]);
      g.cards.DECK[2 * i + 2] = static_cast<int16_t>(computer[i]);
    }
    g.cards.DECK[21] = static_cast<int16_t>(up);
    int pos = 22;
    for (int c : stock) g.cards.DECK[pos++] = static_cast<int16_t>(c);
    for (int c = 1; c <= kCards; ++c)
      if (!used[c]) g.cards.DECK[pos++] = static_cast<int16_t>(c);
    g.cards.SUITSYM = kFixedSymbols;
    return dealShuffled(g);
  }

  // The deck in card order: the player holds the odd cards 1..19, the
  // computer the even cards 2..20, the up-card is 21, the stock starts at 22.
  Entry stackInOrder(char dealer) {
    std::vector<int> player, computer;
    for (int i = 1; i <= 20; i += 2) {
      player.push_back(i);
      computer.push_back(i + 1);
    }
    return stack(dealer, computer, 21, player);
  }

  void keys(std::initializer_list<console::Key> ks) {
    for (auto k : ks) b.keys.push_back(k);
  }

  // The computer (the non-dealer) has knocked for 1, its discard face down on
  // the pile; the player holds two clubs that reach its run of clubs, and a
  // settlement of Y and three keys gives the computer 27.
  void dealComputerKnocked() {
    const auto computer = cards({"6C", "5C", "4C", "KH", "KD", "KS", "9S", "8S", "7S", "AH"});
    const auto player = cards({"QH", "QD", "QC", "7C", "3C", "9H", "8D", "5D", "4H", "2H"});
    ASSERT_EQ(stack('P', computer, cd("JD"), player), Entry::kComputerTurn);
    g.turn.UPOFFER = false;
    g.sides.CURH = g.sides.COMP;
    g.sides.KNOCKER = g.sides.COMP;
    putOnPile(g, g.cards.DECK[++g.cards.DECKPTR]);
  }

  // Runs one entry; nothing when it stopped waiting for a key past the script.
  std::optional<Entry> run(Entry e) {
    try {
      return runEntry(g, e);
    } catch (const console::ScriptEnded&) {
      return std::nullopt;
    }
  }

  // A table row's text without trailing blanks.
  std::string row(int r, int page = 0) const {
    std::string t = hc.con.text(page, r);
    while (!t.empty() && t.back() == ' ') t.pop_back();
    return t;
  }

  std::vector<int> hand(int h) const {
    std::vector<int> out;
    for (int i = 1; i <= 11 && isCard(g.cards.HAND[h][i]); ++i) out.push_back(g.cards.HAND[h][i]);
    return out;
  }

  int pileTop() const { return qav::pileTop(g.cards); }

  int beeps() const {
    int n = 0;
    for (auto s : b.sounds) n += s == console::HeadlessBackend::Sound{800, 4};
    return n;
  }

  console::HeadlessConsole hc;
  console::HeadlessBackend& b;
  Game g{hc.con};
};

}  // namespace qav::testing
