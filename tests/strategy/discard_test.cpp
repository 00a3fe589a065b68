// The discard choice on eleven cards: the few-unmelded rules, the candidate
// lists of each stage of the hand and the random pick among them.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "game/strategy/decisions.h"
#include "tests/strategy/hands.h"

namespace qav::testing {
namespace {

// The analysis after a draw: the eleven cards rebuilt and evaluated.
Analysis afterDraw(const Hand& h, int discTurns = 0) {
  Analysis a;
  clearForNewHand(a);
  fullRebuild(a, h.slots, h.n);
  evaluate(a, h.slots, h.n, 10);
  a.DISCTURNS = static_cast<int16_t>(discTurns);
  return a;
}

std::set<std::string> cardSet(const char* cards) {
  std::set<std::string> out;
  std::istringstream in(cards);
  for (std::string c; in >> c;) out.insert(c);
  return out;
}

struct FewCase {
  const char* name;
  const char* cards;
  const char* discard;
};

const FewCase kFewCases[] = {
    // Keep value 0 and no outs: the king goes before the pair.
    {"lone card without outs", "9S 8S 7S 6S 4C 3C 2C AC KC 5H 5D", "KC"},
    {"first card without outs, not the first unmelded", "9S 8S 7S 6S 4C 3C 2C AC 5H 5D 3D", "3D"},
    // Every unmelded card has outs: the first with the lowest keep value (9D,
    // keep 1) goes, not the first with the fewest outs (KS, one out).
    {"lowest keep value when all have outs", "KS QS 9D 7D 6C 5C 4C 2S 2H 2D 2C", "9D"},
    {"two unmelded, both with outs", "QH JH 9S 8S 7S 6S 5S 4C 3C 2C AC", "QH"},
    // Three cards worth keeping (4 each) and a meld of four: its first card goes.
    {"three promising cards give up a long meld's card", "TH TD 9H 8S 7S 6S 5S 4C 3C 2C AC", "8S"},
    {"everything melded", "KS QS JS TS 9H 9D 9C 4C 3C 2C AC", "KS"},
    // 9C and 8C were each left to a group of three as the clubs grew, and
    // keep length 3: no card counts for a four-card meld, yet 9C 8C 7C 6C 5C
    // is a run of five, so its top card is the spare one.
    {"everything melded, the long run topped by left-out cards", "9S 9H 9D 9C 8S 8H 8D 8C 7C 6C 5C",
     "9C"},
    // Moving 2D to the twos gives 8D, already in the eights' group, the length
    // of 8D..3D again: it counts for a meld of four and is FIRST4, but the
    // eights need it. 7D is the first counted card the melds can spare.
    {"everything melded, the first long-meld card is one a group needs",
     "8S 8H 8D 7D 6D 5D 4D 3D 2H 2D 2C", "7D"},
};

TEST(DiscardChoice, FewUnmeldedCards) {
  Random rng(1);
  for (const FewCase& c : kFewCases) {
    SCOPED_TRACE(c.name);
    const Hand h = hand(c.cards);
    ASSERT_EQ(h.n, 11);
    Analysis a = afterDraw(h, 4);
    ASSERT_LE(a.NUNMELD, 4);
    EXPECT_EQ(cardText(h.slots[choosePosition(a, rng)]), c.discard);
    EXPECT_EQ(a.DISCTURNS, 4) << "only a choice with five or more unmelded cards counts";
  }
}

struct StageCase {
  const char* name;
  const char* cards;
  int turnsBefore;
  const char* candidates;  // the candidate list; picks must cover exactly these
  bool random;             // otherwise always the first candidate
};

// KD QD (a sequence, one out each), 9H 7H (two apart, one out each) and 3S
// (no outs) unmelded; 8C 7C 6C and the fives melded.
const char* kStages = "KD QD 9H 8C 7C 7H 6C 5S 5H 5D 3S";
// 7C and 6D the only unmelded cards worth more than 5, no outs anywhere.
const char* kLowHand = "KS QS JS 9H 9D 9C 7C 6D 4H 3S AD";

const StageCase kStageCases[] = {
    {"early: cards worth 6 to 10", kStages, 0, "KD QD 9H 7H", true},
    {"early, second turn", kStages, 1, "KD QD 9H 7H", true},
    {"middle: every unmelded card, fewest outs", kStages, 2, "3S", false},
    {"middle, last turn", kStages, 4, "3S", false},
    {"late: cards worth 8 or more", kStages, 5, "KD QD 9H", true},
    {"late with nothing worth 8", kLowHand, 7, "7C 6D", true},
    {"middle with no outs anywhere: the highest card", kLowHand, 3, "7C 6D 4H 3S AD", false},
};

TEST(DiscardChoice, CandidatesByStageOfTheHand) {
  Random rng(12345);
  for (const StageCase& c : kStageCases) {
    SCOPED_TRACE(c.name);
    const Hand h = hand(c.cards);
    ASSERT_EQ(h.n, 11);
    const Analysis evaluated = afterDraw(h, c.turnsBefore);
    ASSERT_GE(evaluated.NUNMELD, 5);

    Analysis a = evaluated;
    const int pos = choosePosition(a, rng);
    EXPECT_EQ(a.DISCTURNS, c.turnsBefore + 1);
    std::set<std::string> listed;
    for (int k = 1; k <= a.NCAND; ++k) listed.insert(cardText(h.slots[a.DISCAND[k]]));
    EXPECT_EQ(listed, cardSet(c.candidates));
    EXPECT_EQ(a.MINOUTS, a.CDPOS[a.DISCAND[1]]);

    std::set<std::string> picked{cardText(h.slots[pos])};
    for (int draw = 0; draw < 200; ++draw) {
      Analysis again = evaluated;
      picked.insert(cardText(h.slots[choosePosition(again, rng)]));
    }
    if (c.random) {
      EXPECT_EQ(picked, cardSet(c.candidates)) << "every candidate is picked, nothing else";
    } else {
      EXPECT_EQ(picked, std::set<std::string>{cardText(h.slots[a.DISCAND[1]])});
    }
  }
}

TEST(DiscardChoice, SecondChoiceInOneTurnCountsAgain) {
  // The choice runs again when a pile take is undone: the stage advances twice.
  Random rng(7);
  const Hand h = hand(kStages);
  Analysis a = afterDraw(h, 0);
  choosePosition(a, rng);
  evaluate(a, h.slots, h.n, 10);
  choosePosition(a, rng);
  EXPECT_EQ(a.DISCTURNS, 2);
}

}  // namespace
}  // namespace qav::testing
