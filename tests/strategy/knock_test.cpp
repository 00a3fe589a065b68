// The knock decision on the results of the evaluate after a discard.
#include <gtest/gtest.h>

#include "game/strategy/decisions.h"
#include "tests/strategy/hands.h"

namespace qav::testing {
namespace {

struct KnockCase {
  const char* name;
  int deadwood, nunmeld, maxKeep, discTurns, knockMax;
  bool knock;
};

const KnockCase kKnockCases[] = {
    {"early hand, count 8", 8, 2, 2, 0, 10, true},
    {"fourth counted turn still early", 9, 1, 0, 4, 10, true},
    {"late, one card worth 7: waits for gin", 7, 1, 0, 5, 10, false},
    {"late, one card worth 3", 3, 1, 0, 5, 10, true},
    {"late, count 4 with a pair", 4, 2, 2, 6, 10, true},
    {"late, two cards two ranks apart", 8, 2, 1, 5, 10, true},
    {"late, two cards, one of a pair", 8, 2, 2, 5, 10, false},
    {"late, three cards with a sequence", 10, 3, 4, 9, 10, false},
    {"late, four cards worth 9", 9, 4, 2, 5, 10, true},
    {"count at the limit", 10, 4, 0, 0, 10, true},
    {"count over the limit", 11, 5, 0, 0, 10, false},
    {"count over the limit, late", 11, 4, 0, 8, 10, false},
    {"gin only: gin", 0, 0, 0, 9, 0, true},
    {"gin only: count 1", 1, 1, 0, 0, 0, false},
    {"lower limit", 6, 2, 0, 0, 5, false},
};

TEST(Knock, CaseTable) {
  for (const KnockCase& c : kKnockCases) {
    Analysis a;
    a.DEADWOOD = static_cast<int16_t>(c.deadwood);
    a.NUNMELD = static_cast<int16_t>(c.nunmeld);
    a.MAXHVAL = static_cast<int16_t>(c.maxKeep);
    a.DISCTURNS = static_cast<int16_t>(c.discTurns);
    EXPECT_EQ(knockNow(a, c.knockMax), c.knock) << c.name;
  }
}

TEST(Knock, FromAnEvaluatedHand) {
  // 5S and 3S two ranks apart (keep 1 each, count 8) late in the hand: knock.
  // With 5S 5H instead (a pair, keep 2): wait.
  struct {
    const char* cards;
    bool knock;
  } cases[] = {
      {"KS QS JS TS 9S 9H 9D 9C 5S 3S", true},
      {"KS QS JS TS 9S 9H 9D 9C 5S 5H", false},
  };
  for (const auto& c : cases) {
    Analysis a = analysed(hand(c.cards));
    a.DISCTURNS = 6;
    EXPECT_EQ(knockNow(a, 10), c.knock) << c.cards;
  }
}

}  // namespace
}  // namespace qav::testing
