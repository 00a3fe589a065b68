// A hand that holds one card twice, which only the diagnostic card entry can
// make (a card entered twice, or the pile's top card entered and then taken):
// the computer's analysis of it must stay inside its tables, whose zero
// borders the meld walks rely on.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "game/cards.h"
#include "game/random.h"
#include "game/strategy/analysis.h"
#include "game/strategy/decisions.h"

namespace {

// Card of rank index r (1 = K .. 13 = A) in suit s.
int16_t card(int r, int s) {
  return static_cast<int16_t>(qav::cardOf(r, s));
}

qav::HandSlots slots(std::initializer_list<int16_t> cards) {
  qav::HandSlots h{};
  h.fill(qav::kFiller);
  h[0] = 0;
  int i = 0;
  for (int16_t c : cards) h[++i] = c;
  return h;
}

std::string borderFaults(const qav::Analysis& a) {
  std::string err;
  for (int s = 0; s <= 4; ++s)
    for (int r = 0; r <= 15; ++r)
      if ((s == 0 || r == 0 || r >= 14) && a.CDA[s][r] != 0)
        err += "CDA(" + std::to_string(s) + "," + std::to_string(r) + ") is " +
               std::to_string(a.CDA[s][r]) + "; ";
  for (int r : {0, 14, 15})
    if (a.CDCT[r] != 0 || a.CDP[r] != 0 || a.CDR[r] != 0)
      err += "rank border " + std::to_string(r) + " counts cards; ";
  return err;
}

TEST(DuplicateCard, AnalysisStaysInsideItsTables) {
  struct Case {
    const char* name;
    qav::HandSlots hand;
    int n;
  };
  const Case cases[] = {
      {"a second queen below a run from the king",
       slots({card(1, 1), card(2, 1), card(3, 1), card(4, 1), card(2, 1), card(6, 2), card(7, 3),
              card(8, 4), card(9, 2), card(10, 3)}),
       10},
      {"a second three above a run down to the ace",
       slots({card(10, 2), card(11, 2), card(12, 2), card(13, 2), card(11, 2), card(1, 3),
              card(3, 4), card(5, 1), card(7, 3), card(9, 4)}),
       10},
      {"a card of a set twice",
       slots({card(5, 1), card(5, 2), card(5, 3), card(5, 2), card(1, 1), card(3, 2), card(7, 3),
              card(9, 4), card(11, 1), card(13, 2)}),
       10},
      {"the eleventh card taken from the pile is already held",
       slots({card(1, 4), card(2, 4), card(3, 4), card(4, 4), card(5, 4), card(7, 1), card(8, 2),
              card(9, 3), card(10, 1), card(12, 2), card(3, 4)}),
       11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qav::Analysis a;
    qav::clearForNewHand(a);
    qav::Random rng(7);
    if (c.n == 10) {
      qav::analyseDealtHand(a, c.hand, 10);
      EXPECT_EQ(borderFaults(a), "");
      (void)qav::decideDraw(a, card(6, 1));
    } else {
      qav::fullRebuild(a, c.hand, c.n);
      qav::evaluate(a, c.hand, c.n, 10);
      EXPECT_EQ(borderFaults(a), "");
      const int pos = qav::choosePosition(a, rng);
      EXPECT_GE(pos, 1);
      EXPECT_LE(pos, c.n);
    }
    EXPECT_EQ(borderFaults(a), "");
  }
}

}  // namespace
