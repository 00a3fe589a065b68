// The smallest deadwood and its layout: chosen hands where the best layout is
// not the obvious one, and random hands of ten and eleven cards against the
// search over every layout; and the arranged order of a hand.
#include "game/strategy/best_melds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/random.h"
#include "game/strategy/arrange.h"
#include "tests/strategy/hands.h"
#include "tests/strategy/layouts.h"

namespace qav::testing {
namespace {

std::string text(const HandSlots& h, int n) {
  std::string out;
  for (int i = 1; i <= n; ++i) out += (i > 1 ? " " : "") + cardText(h[i]);
  return out;
}

// The layout's parts are real: its unmelded cards add up to its deadwood, its
// run cards lie out as runs alone and its group cards as groups alone.
void checkParts(const HandSlots& h, int n, const BestMelds& m, const std::string& where) {
  int deadwood = 0;
  CardGrid runs{}, groups{};
  for (int i = 1; i <= n; ++i) {
    const int s = CARDSUIT[h[i]], r = CARDRANK[h[i]];
    if (m.part[i] == MeldPart::kUnmelded) deadwood += CARDVAL[r];
    if (m.part[i] == MeldPart::kRun) runs[s][r] = true;
    if (m.part[i] == MeldPart::kGroup) groups[s][r] = true;
  }
  EXPECT_EQ(deadwood, m.deadwood) << where;
  for (int r = 1; r <= 13; ++r) {
    int inGroup = 0;
    for (int s = 1; s <= 4; ++s) inGroup += groups[s][r];
    EXPECT_TRUE(inGroup == 0 || inGroup >= 3) << where << " rank " << r;
  }
  // Runs alone: every maximal sequence of run cards is three long or more.
  for (int s = 1; s <= 4; ++s) {
    for (int r = 1; r <= 13;) {
      int len = 0;
      while (r + len <= 13 && runs[s][r + len]) ++len;
      EXPECT_TRUE(len == 0 || len >= 3) << where << " suit " << s << " rank " << r;
      r += std::max(len, 1);
    }
  }
}

TEST(BestMelds, ChosenHands) {
  struct Case {
    const char* cards;
    int deadwood;
  };
  const Case cases[] = {
      {"AS 2S 3S 4H 5H 6H 7D 7C 7H KS", 10},     // ace low; 7H to the group or the run
      {"KS AS 2S QD KD AD 5C 5H 9S 9H", 62},     // no run around the corner
      {"7S 7H 7D 8S 9S 8H 9H 2C 3C 4C", 7},      // 7S and 7H go to runs, 7D is left
      {"7S 7H 7D 7C 8S 9S 2D 3D 4D 5D", 0},      // the group of four spares 7S
      {"JS JH JD QS KS 5C 5H 5D 5S 3C", 23},     // JS in the run or in the group
      {"AS AH AD AC 2S 3S 2H 3H 9C TC", 21},     // two runs beat the group of four
      {"TS TH TD TC 9S 8S 9H 8H 7H 6H", 0},      // two runs and the three tens left
      {"AS 2S 3S 4S 5S 6S 7S 8S 9S TS KC", 10},  // eleven cards, one long run
      {"KS QS JS KH QH JH KD QD JD KC QC", 0},   // eleven: a run or a group each
      {"2S 2H 2D 3S 3H 3D 4S 4H 4D 5C 6C", 11},  // runs or groups, the same count
  };
  for (const Case& c : cases) {
    const Hand h = hand(c.cards);
    const BestMelds m = bestMelds(h.slots, h.n);
    EXPECT_EQ(m.deadwood, c.deadwood) << c.cards;
    EXPECT_EQ(minDeadwood(h.slots, h.n), c.deadwood) << c.cards << " (the search)";
    EXPECT_EQ(smallestDeadwood(h.slots, h.n), c.deadwood) << c.cards;
    checkParts(h.slots, h.n, m, c.cards);
  }
}

TEST(BestMelds, RandomHandsMatchTheSearchOverEveryLayout) {
  Random rng(77);
  for (int round = 0; round < 4000; ++round) {
    std::array<int16_t, 53> deck{};
    for (int i = 1; i <= kCards; ++i) deck[i] = static_cast<int16_t>(i);
    for (int i = kCards; i > 1; --i) std::swap(deck[i], deck[rng.upTo(i)]);
    // Every other round a hand rich in melds: ten or eleven of 16 cards in a row.
    const bool rich = round % 2 == 0;
    const int from = rich ? rng.upTo(kCards - 16 + 1) - 1 : 0;
    if (rich) {
      for (int i = 1; i <= 16; ++i) deck[from + i] = static_cast<int16_t>(from + i);
      for (int i = 16; i > 1; --i) std::swap(deck[from + i], deck[from + rng.upTo(i)]);
    }
    for (int n : {10, 11}) {
      HandSlots h{};
      for (int i = 1; i <= n; ++i) h[i] = deck[from + i];
      const std::string where = text(h, n);
      const BestMelds m = bestMelds(h, n);
      ASSERT_EQ(m.deadwood, minDeadwood(h, n)) << where;
      checkParts(h, n, m, where);
      if (n == 11) {
        const int without = 1 + round % 11;
        HandSlots ten{};
        for (int i = 1, k = 1; i <= 11; ++i)
          if (i != without) ten[k++] = h[i];
        ASSERT_EQ(deadwoodWithout(h, 11, without), minDeadwood(ten, 10)) << where;
      }
    }
  }
}

TEST(BestMelds, RefusesWhatIsNoHand) {
  Hand h = hand("AS 2S 3S");
  EXPECT_THROW(bestMelds(h.slots, 12), std::invalid_argument);
  h.slots[2] = h.slots[1];
  EXPECT_THROW(bestMelds(h.slots, 3), std::invalid_argument);
  h.slots[2] = 0;
  EXPECT_THROW(bestMelds(h.slots, 3), std::invalid_argument);
  EXPECT_THROW(deadwoodWithout(hand("AS 2S 3S").slots, 3, 4), std::invalid_argument);
}

TEST(Arrange, Orders) {
  struct Case {
    const char* cards;
    Arrangement how;
    const char* expected;
  };
  const Case cases[] = {
      // Runs by suit (King first within a run), then groups, then the rest by rank.
      {"9C 7S 7H 7D 8S 9S 2C 3C 4C KD", Arrangement::kMelds, "9S 8S 7S 4C 3C 2C KD 9C 7H 7D"},
      {"KS QH 5D 5C 5H 3S 2S AS JD TC", Arrangement::kMelds, "3S 2S AS 5H 5D 5C KS QH JD TC"},
      {"KS QH 5D 5C 5H 3S 2S AS JD TC", Arrangement::kSuits, "KS 3S 2S AS QH 5H JD 5D TC 5C"},
      {"AS 2S 3S 4S 5S 6S 7S 8S 9S TS KC", Arrangement::kMelds, "TS 9S 8S 7S 6S 5S 4S 3S 2S AS KC"},
  };
  for (const Case& c : cases) {
    // The cards as dealt in any order arrange the same way.
    Hand h = hand(c.cards);
    std::reverse(h.slots.begin() + 1, h.slots.begin() + 1 + h.n);
    EXPECT_EQ(text(arrangedHand(h.slots, h.n, c.how), h.n), c.expected) << c.cards;
  }
}

}  // namespace
}  // namespace qav::testing
