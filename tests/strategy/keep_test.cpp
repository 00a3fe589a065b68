// Keep values and outs of unmelded cards, with the computer's own discards
// marked as it marks them in play.
#include <gtest/gtest.h>

#include <sstream>

#include "tests/strategy/hands.h"

namespace qav::testing {
namespace {

struct KeepCase {
  const char* name;
  const char* cards;
  const char* discard;  // a card of the hand the computer then discards, or ""
  const char* expect;   // "card:keep/outs ..."
};

const KeepCase kKeepCases[] = {
    {"lone two-card sequence", "9S 8S KH 4D", "", "9S:2/2 8S:2/2 KH:0/0 4D:0/0"},
    {"sequence with both ranks paired", "9S 8S 9H 8H", "", "9S:6/4 8S:6/4 9H:6/4 8H:6/4"},
    // The free 9H makes both ranks worth 4; the nines also count a free rank's outs.
    {"sequence with one rank paired", "9S 8S 9H", "", "9S:4/4 8S:4/2 9H:4/2"},
    {"sequence beside a group", "9S 8S 8H 8D", "", "9S:0/0 8S:8/0"},
    // The 8S belongs to the group of eights, so the nines' pair gets no
    // sequence outs from it.
    {"pair beside a group's card", "9S 8S 9H 8H 8D", "", "9S:2/2 9H:2/2"},
    {"pair", "5H 5D KC", "", "5H:2/2 5D:2/2 KC:0/0"},
    {"two ranks apart", "9S 7S", "", "9S:1/1 7S:1/1"},
    {"two ranks apart from a group card", "9S 7S 7H 7D", "", "9S:0/0 7S:8/0"},
    // 8S already holds 2 from its sequence, so only 6S starts the two-apart rule.
    {"two apart from a sequence", "9S 8S 6S", "", "9S:2/2 8S:2/2 6S:1/1"},
    {"king queen: nothing above the king", "KS QS", "", "KS:2/1 QS:2/1"},
    {"two ace with the three discarded", "3H 2H AH", "3H", "2H:2/0 AH:2/0"},
    {"gap card discarded", "9S 8S 7S", "8S", "9S:1/0 7S:1/0"},
    // 4 - 3 in the hand - 1 discarded.
    {"pair with a run card and a discard", "9S 9H 9D TD 8D 9C", "9C", "9S:2/0 9H:2/0 9D:9/0"},
};

TEST(KeepValues, CaseTable) {
  for (const KeepCase& c : kKeepCases) {
    SCOPED_TRACE(c.name);
    Hand h = hand(c.cards);
    Analysis a = analysed(h);
    if (*c.discard) {
      const int gone = card(c.discard);
      Hand rest = hand(c.cards);
      int k = 0;
      for (int i = 1; i <= h.n; ++i) {
        if (h.slots[i] != gone) rest.slots[++k] = h.slots[i];
      }
      rest.n = k;
      rest.slots[k + 1] = kFiller;
      removeDiscard(a, gone, rest.slots, rest.n);
      evaluate(a, rest.slots, rest.n, 10);
      h = rest;
    }
    std::istringstream checks(c.expect);
    for (std::string item; checks >> item;) {
      const int pos = h.pos(item.substr(0, 2));
      ASSERT_NE(pos, 0) << item;
      const int keep = std::stoi(item.substr(3));
      const int outs = std::stoi(item.substr(item.find('/') + 1));
      EXPECT_EQ(a.HVAL[pos], keep) << item;
      EXPECT_EQ(a.CDPOS[pos], outs) << item;
    }
  }
}

TEST(KeepValues, MaxKeepValueOfUnmeldedCards) {
  const Hand h = hand("9S 8S 7S 6S 9H 8H 2C");
  const Analysis a = analysed(h);
  // 9H 8H is a lone sequence (2); the run cards do not count.
  EXPECT_EQ(a.MAXHVAL, 2);
  EXPECT_EQ(a.HVAL[h.pos("2C")], 0);
}

}  // namespace
}  // namespace qav::testing
