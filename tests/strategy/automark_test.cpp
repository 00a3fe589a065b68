// Automatic meld marks at settlement: the knocker's melds, the layoff codes,
// and the defender's melds and layoff through chains and onto groups of three.
#include "game/strategy/automark.h"

#include <gtest/gtest.h>

#include "tests/strategy/hands.h"

namespace qav::testing {
namespace {

// The settlement's steps on both hands; `playerMarks` replaces the knocker's
// proposed marks when the knocker marked his own hand.
struct Settled {
  Analysis a;
  std::string knockerMarks, defenderMarks;
};

Settled settle(const char* knocker, const char* defender, int knockCount,
               const char* playerMarks = nullptr) {
  Settled out;
  Analysis& a = out.a;
  const Hand k = hand(knocker), d = hand(defender);
  EXPECT_EQ(k.n, 10);
  EXPECT_EQ(d.n, 10);
  clearAnalysis(a);
  analyseSettledHand(a, k.slots);
  markKnocker(a, k.slots);
  if (playerMarks) a.TAGP = playerMarks;
  out.knockerMarks = a.TAGP;
  prepareLayoff(a, k.slots);
  analyseSettledHand(a, d.slots);
  markDefender(a, d.slots, knockCount);
  out.defenderMarks = a.TAGP;
  return out;
}

// Kings and jacks grouped, 7S 6S 5S a run (meld 3), 2D unmatched.
const char* kKnocker = "KH KD KC JH JD JC 7S 6S 5S 2D";

struct LayoffCase {
  const char* name;
  const char* knocker;
  const char* defender;
  int knockCount;
  const char* knockerMarks;  // by hand position 1..10
  const char* defenderMarks;
};

const LayoffCase kLayoffCases[] = {
    // Positions QS QH JS TC 9H 9D 9C 8H 4S 3S: the nines are the defender's
    // group; 4S touches the run and carries 3S; JS is a fourth jack.
    {"chain onto a run and a card onto a group", kKnocker, "QS QH JS TC 9H 9D 9C 8H 4S 3S", 2,
     "111222333 ", "  P 111 PP"},
    {"nothing laid off on gin", kKnocker, "QS QH JS TC 9H 9D 9C 8H 4S 3S", 0, "111222333 ",
     "    111   "},
    // 9S reaches the run through 8S.
    {"chain from above", kKnocker, "QS QC TH 9S 8S 6H 4C 3D 2H AC", 2, "111222333 ", "   PP     "},
    // The defender's nines are a group (9S with 9H 9D): the walk from 8S stops
    // at the 9S, so only 8S is laid off.
    {"chain stops at a group", kKnocker, "TH 9S 9H 9D 8S QC 6H 4C 3D 2H", 2, "111222333 ",
     "  111P    "},
    // 9S 8S 7S 6S with 9H 9D 9C: the 9S stays with the run, the other nines
    // form the second meld.
    {"knocker's trimmed run and group", "KC QD 9S 9H 9D 9C 8S 7S 6S 2H",
     "KS QS JS TC 5S 5H 5D 4C 3H AD", 3, "  1222111 ", "111 222   "},
    // 6S was left to the sixes when 3S came, and keeps length 3 while 5S..2S
    // grew to 4: it still tops the run. Both hands mark it so.
    {"run topped by a left-out card", "6S 6H 6D 6C 5S 4S 3S 2S AH AC",
     "KH KD KC 8H 8D 8C 4H 4D 4C 9D", 2, "12221111  ", "111 222333"},
    {"defender's run topped by a left-out card", "KH KD KC 8H 8D 8C 4H 4D 4C 9D",
     "6S 6H 6D 6C 5S 4S 3S 2S AH AC", 9, "111 222333", "12221111  "},
    // Moving 3D to the threes joins 7D, which had gone to the sevens, to the
    // run 6D 5D 4D by its length; the sevens still count it as free, and with
    // 7D the group is 7S 7H 7D. The marks follow the melds the hand can form:
    // the group takes 7D, the run is 6D 5D 4D. The defender's 7C is the fourth
    // seven of the knocker's group of three.
    {"knocker's card counted in a run and in a group", "7S 7H 7D 6D 5D 4D 3H 3D 3C AD",
     "KS KH KD 7C 2S 2H 2C JD 9S 5H", 1, "111222333 ", "111  P 222"},
    {"defender's card counted in a run and in a group", kKnocker, "7H 7D 7C 6D 5D 4D 3H 3D 3C AD",
     2, "111222333 ", "111222333 "},
};

TEST(AutoMark, LayoffCases) {
  for (const LayoffCase& c : kLayoffCases) {
    SCOPED_TRACE(c.name);
    const Settled s = settle(c.knocker, c.defender, c.knockCount);
    EXPECT_EQ(s.knockerMarks, c.knockerMarks);
    EXPECT_EQ(s.defenderMarks, c.defenderMarks);
  }
}

TEST(AutoMark, KnockerCodesForTheLayoff) {
  const Hand k = hand("KC QD 9S 9H 9D 9C 8S 7S 6S 2H");
  Analysis a;
  analyseSettledHand(a, k.slots);
  markKnocker(a, k.slots);
  // Run cards carry minus their run length, everything else 0.
  for (const char* c : {"9S", "8S", "7S", "6S"}) EXPECT_EQ(cda(a, c), -3) << c;
  for (const char* c : {"9H", "9D", "9C", "KC", "QD", "2H"}) EXPECT_EQ(cda(a, c), 0) << c;
  EXPECT_EQ(a.KNOCKCDR[rankOf("9H")], 3);

  prepareLayoff(a, k.slots);
  // The run is meld 1; after the codes only run cards are non-zero.
  for (const char* c : {"9S", "8S", "7S", "6S"}) EXPECT_EQ(cda(a, c), -1) << c;
  for (int s = 1; s <= 4; ++s) {
    for (int r = 1; r <= 13; ++r) {
      if (s == suitOf("9S") && r >= rankOf("9S") && r <= rankOf("6S")) continue;
      EXPECT_EQ(a.CDA[s][r], 0) << s << "," << r;
    }
  }
  for (int r = 1; r <= 13; ++r) EXPECT_EQ(a.CDCT[r] | a.CDP[r] | a.CDR[r] | a.CDGONE[r], 0);
  EXPECT_EQ(a.KNOCKCDR[rankOf("9H")], 3) << "the knocker's groups stay known";
}

TEST(AutoMark, PlayersOwnGroupChangesNothingForTheLayoff) {
  // The analysis keeps 7S in the run (a tie); the player marks the sevens as a
  // group and leaves 8S 6S unmatched. KNOCKCDR of the sevens stays 2, and there
  // is no run left, so the computer's 7C stays unmatched.
  // Positions: KH KD KC 8S 7S 7H 7D 6S 2C AC.
  const Settled s =
      settle("KH KD KC 8S 7S 7H 7D 6S 2C AC", "7C QS QH JD TD 5C 4D 3H AS 9C", 17, "111 222   ");
  EXPECT_EQ(s.a.KNOCKCDR[rankOf("7C")], 2);
  EXPECT_EQ(s.defenderMarks, "          ");
}

TEST(AutoMark, ProposedMarksFollowTheAnalysis) {
  // The same knocker's own proposal: kings 1, the run 8S 7S 6S 2, 7H 7D free.
  const Settled s = settle("KH KD KC 8S 7S 7H 7D 6S 2C AC", "7C QS QH JD TD 5C 4D 3H AS 9C", 17);
  EXPECT_EQ(s.knockerMarks, "11122  2  ");
}

}  // namespace
}  // namespace qav::testing
