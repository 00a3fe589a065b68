// The table operations: clearing, placing, the rebuild after a draw, the marks
// for cards outside the hand, the saved copy, and refused input.
#include <gtest/gtest.h>

#include <stdexcept>

#include "game/strategy/automark.h"
#include "tests/common/printers.h"
#include "tests/strategy/hands.h"

namespace qav::testing {
namespace {

TEST(Tables, ClearForNewHandLeavesNothing) {
  Analysis a = analysed(hand("9S 8S 7S 9H 9D KC QC 5H 4D 2S"));
  markDeclinedPileCard(a, card("3C"));
  a.DISCTURNS = 5;
  a.TAGP = "1112223  P";
  clearForNewHand(a);
  EXPECT_EQ(a, Analysis{});
  EXPECT_EQ(a.TAGP, "          ");
  EXPECT_EQ(a.TAGQ, "          ");
}

TEST(Tables, ClearAnalysisKeepsDeadCounts) {
  Analysis a = analysed(hand("9S 8S 7S 9H 9D KC"));
  markDeclinedPileCard(a, card("3C"));
  clearAnalysis(a);
  for (int s = 0; s <= 4; ++s) {
    for (int r = 0; r <= 15; ++r) EXPECT_EQ(a.CDA[s][r], 0) << s << "," << r;
  }
  for (int r = 0; r <= 15; ++r) {
    EXPECT_EQ(a.CDCT[r] | a.CDP[r] | a.CDR[r], 0) << "rank " << r;
  }
  EXPECT_EQ(a.CDGONE[rankOf("3C")], 1);
}

TEST(Tables, PlaceGivesHandPositions) {
  const Hand h = hand("AC 9H KS 9D");  // hand order KS 9H 9D AC
  Analysis a;
  a.CDB[2][2] = 7;  // left over from an earlier hand
  placeHand(a, h.slots, h.n);
  EXPECT_EQ(a.CDB[suitOf("KS")][rankOf("KS")], 1);
  EXPECT_EQ(a.CDB[suitOf("9H")][rankOf("9H")], 2);
  EXPECT_EQ(a.CDB[suitOf("9D")][rankOf("9D")], 3);
  EXPECT_EQ(a.CDB[suitOf("AC")][rankOf("AC")], 4);
  EXPECT_EQ(a.CDB[2][2], 0);
}

TEST(Tables, ComputerDiscardIsMarkedAndCounted) {
  Analysis a = analysed(hand("8S 7S 6S 5S KH"));
  const Hand rest = hand("8S 6S 5S KH");
  removeDiscard(a, card("7S"), rest.slots, rest.n);
  EXPECT_EQ(cda(a, "7S"), -1);
  EXPECT_EQ(a.CDGONE[rankOf("7S")], 1);
  EXPECT_EQ(a.CDB[suitOf("7S")][rankOf("7S")], 0);
  EXPECT_EQ(a.CDB[suitOf("5S")][rankOf("5S")], rest.pos("5S"));
}

TEST(Tables, MarksOfCardsOutsideTheHand) {
  Analysis a = analysed(hand("KS QS JS 9H 9D"));
  const int jh = card("JH"), sevenC = card("7C"), up = card("4D");

  // Declined pile top: -2 and counted.
  markDeclinedPileCard(a, sevenC);
  EXPECT_EQ(a.CDA[CARDSUIT[sevenC]][CARDRANK[sevenC]], -2);
  EXPECT_EQ(a.CDGONE[CARDRANK[sevenC]], 1);

  // The computer's discard taken by the player: -1 becomes -3, count kept.
  const Hand h = hand("KS QS JS 9H 9D JH");
  Analysis b = analysed(h);
  const Hand rest = hand("KS QS JS 9H 9D");
  removeDiscard(b, jh, rest.slots, rest.n);
  markPlayerTake(b, jh, 0);
  EXPECT_EQ(b.CDA[CARDSUIT[jh]][CARDRANK[jh]], -3);
  EXPECT_EQ(b.CDGONE[CARDRANK[jh]], 1);
  // The player drew from the stock instead: his discard lies on top of it.
  Analysis c = analysed(h);
  removeDiscard(c, jh, rest.slots, rest.n);
  markPlayerTake(c, jh, jh);
  EXPECT_EQ(c.CDA[CARDSUIT[jh]][CARDRANK[jh]], -1);

  // The up-card still at the bottom of the pile: -1, not counted, kept recorded.
  int upcard = up;
  markBuriedUpCard(a, upcard, up);
  EXPECT_EQ(a.CDA[CARDSUIT[up]][CARDRANK[up]], -1);
  EXPECT_EQ(a.CDGONE[CARDRANK[up]], 0);
  EXPECT_EQ(upcard, up);
  // Another card at the bottom: the up-card is forgotten and later turns skip.
  markBuriedUpCard(a, upcard, card("2C"));
  EXPECT_EQ(upcard, 0);
  const Analysis before = a;
  markBuriedUpCard(a, upcard, up);
  EXPECT_EQ(a, before);
}

TEST(Tables, FullRebuildKeepsMarksOutsideTheHand) {
  // 7S was taken by the player (-3) and comes back to the computer later.
  Analysis a = analysed(hand("8S 6S KH QD 4C 3C 2H 9D 9C TH"));
  a.CDA[suitOf("7S")][rankOf("7S")] = -3;
  markDeclinedPileCard(a, card("5D"));
  const Hand eleven = hand("8S 7S 6S KH QD 4C 3C 2H 9D 9C TH");
  fullRebuild(a, eleven.slots, eleven.n);
  EXPECT_EQ(cda(a, "7S"), 3);
  EXPECT_EQ(cda(a, "8S"), 3);
  EXPECT_EQ(cda(a, "5D"), -2);
  EXPECT_EQ(a.CDGONE[rankOf("5D")], 1);
  EXPECT_EQ(a.CDB[suitOf("7S")][rankOf("7S")], eleven.pos("7S"));
}

TEST(Tables, SaveAndRestoreAroundASettlement) {
  Analysis a = analysed(hand("9S 8S 7S 9H 9D KC QC 5H 4D 2S"));
  markDeclinedPileCard(a, card("3C"));
  a.DISCTURNS = 3;
  Analysis saved;
  saveAnalysis(a, saved);

  // The settlement rebuilds the tables for both hands.
  const Hand knocker = hand("9S 8S 7S 9H 9D KC QC 5H 4D 2S");
  const Hand defender = hand("6S 5S KD QD JD 8C 7C 3H 3D AH");
  clearAnalysis(a);
  analyseSettledHand(a, knocker.slots);
  markKnocker(a, knocker.slots);
  prepareLayoff(a, knocker.slots);
  analyseSettledHand(a, defender.slots);
  markDefender(a, defender.slots, 5);
  EXPECT_NE(a, saved);

  restoreAnalysis(a, saved);
  EXPECT_EQ(a, saved);
}

TEST(Tables, RefusedInput) {
  Analysis a;
  HandSlots good = hand("9S 8S 7S").slots;
  HandSlots filler = good;
  filler[2] = kFiller;
  HandSlots zero = good;
  zero[3] = 0;
  struct {
    const char* name;
    const HandSlots& slots;
    int n;
  } cases[] = {
      {"no cards", good, 0},          {"twelve cards", good, 12},   {"filler inside", filler, 3},
      {"empty slot inside", zero, 3}, {"negative count", good, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Analysis before = a;
    EXPECT_THROW(buildHand(a, c.slots, c.n), std::invalid_argument);
    EXPECT_THROW(placeHand(a, c.slots, c.n), std::invalid_argument);
    EXPECT_THROW(fullRebuild(a, c.slots, c.n), std::invalid_argument);
    EXPECT_THROW(evaluate(a, c.slots, c.n, 10), std::invalid_argument);
    EXPECT_EQ(a, before) << "a refused hand changes nothing";
  }
  EXPECT_THROW(removeDiscard(a, 0, good, 2), std::invalid_argument);
  EXPECT_THROW(markDeclinedPileCard(a, 53), std::invalid_argument);
  EXPECT_EQ(a, Analysis{});
}

}  // namespace
}  // namespace qav::testing
