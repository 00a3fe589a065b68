// The draw decision: each of its nine tests deciding, in order, on the tables
// the evaluate of a ten-card hand (or a shorter one) leaves.
#include <gtest/gtest.h>

#include <stdexcept>

#include "game/strategy/decisions.h"
#include "tests/strategy/hands.h"

namespace qav::testing {
namespace {

struct DrawCase {
  const char* name;
  const char* cards;
  const char* pile;
  int knockMax;
  bool take;
  int test;
};

const DrawCase kDrawCases[] = {
    {"no neighbour and no free card", "KS QS JS 9H 9D 9C 2H", "5C", 10, false, 1},
    {"joins two singles", "9S 7S KH QD 4C", "8S", 10, true, 2},
    {"extends a run", "7S 6S 5S KH QD 2C", "8S", 10, true, 3},
    // A four-card meld elsewhere, but the hand can knock: test 3 still decides.
    {"extends a run beside a long meld", "7S 6S 5S 5H 5D KC QC JC TC KH", "8S", 10, true, 3},
    // Same hand, knock limit 5: 20 - 10 > 5, so test 3 stands aside; the fives
    // hold exactly two free cards, so the run can spare its bottom card later.
    {"extends a run toward a free pair", "7S 6S 5S 5H 5D KC QC JC TC KH", "8S", 5, true, 8},
    {"long meld, cannot knock, nothing else", "7S 6S 5S KC QC JC TC KH QH 4D", "8S", 10, false, 9},
    {"tops a two-card sequence", "QS JS 7H 4D 2C", "KS", 10, true, 4},
    {"ends a two-card sequence", "3C 2C KH 9D", "AC", 10, true, 5},
    {"makes a group with a free pair", "5S 5D KC 9H 2D", "5H", 10, true, 6},
    // TS 9S 8S 7S is a long meld and the hand is far from knocking; the nines
    // hold a free pair beside the run's top.
    {"extends a run above toward a free pair", "TS 9S 8S 7S 9H 9D KH QD JC 3H", "6S", 10, true, 7},
};

TEST(DrawDecision, EachTestDecides) {
  for (const DrawCase& c : kDrawCases) {
    SCOPED_TRACE(c.name);
    const Analysis a = analysed(hand(c.cards), c.knockMax);
    const DrawDecision d = decideDraw(a, card(c.pile));
    EXPECT_EQ(d.take, c.take);
    EXPECT_EQ(d.test, c.test);
  }
}

TEST(DrawDecision, MarksCountAsEmpty) {
  // 9S was discarded by the computer (-1): the 8S no longer joins two singles.
  const Hand h = hand("9S 7S KH QD 4C");
  Analysis a = analysed(h);
  const Hand rest = hand("7S KH QD 4C");
  removeDiscard(a, card("9S"), rest.slots, rest.n);
  evaluate(a, rest.slots, rest.n, 10);
  const DrawDecision d = decideDraw(a, card("8S"));
  EXPECT_FALSE(d.take);
  EXPECT_EQ(d.test, 9);
}

TEST(DrawDecision, PileTopMustBeACard) {
  const Analysis a = analysed(hand("9S 7S"));
  for (int bad : {0, -1, 53, 64, 65}) {
    EXPECT_THROW(decideDraw(a, bad), std::invalid_argument) << bad;
  }
}

}  // namespace
}  // namespace qav::testing
