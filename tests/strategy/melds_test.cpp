// Meld detection: insertion with trimming, the run-or-group passes, the
// classification of melded cards, the deadwood and CANKNOCK, on hand-made hands.
#include <gtest/gtest.h>

#include <sstream>

#include "tests/strategy/hands.h"

namespace qav::testing {
namespace {

struct MeldCase {
  const char* name;
  const char* cards;
  const char* melded;  // cards with keep value 8 or 9, in hand order
  int nunmeld, deadwood, fourmeld;
  const char* first4;  // "" when no card counts for a four-card meld
  const char* cda;     // "card=value ..." checked after the analysis
};

const MeldCase kMeldCases[] = {
    // G = 9 x 2 = 18 beats the 9S's cost 8 + 7 = 15.
    {"nine pair takes the run's top card", "9S 8S 7S 9H 9D", "9S 9H 9D", 2, 15, 0, "",
     "9S=1 8S=2 7S=2"},
    // G = 13 x 2 = 26 beats 12 + 11 = 23.
    {"king pair takes the run's top card", "KS QS JS KH KD", "KS KH KD", 2, 20, 0, "",
     "KS=1 QS=2 JS=2"},
    // The 5S costs nothing: 4S 3S 2S stay a run.
    {"five leaves a run of three", "5S 4S 3S 2S 5H 5D", "5S 5H 5D 4S 3S 2S", 0, 0, 0, "",
     "5S=1 4S=3 3S=3 2S=3"},
    // Middle card: 9 + 7 = 16 = G, and the sevens are not a pair beside a run.
    {"tie keeps the run", "9C 8C 7C 8H 8D", "9C 8C 7C", 2, 16, 0, "", "8C=3 8H=1 8D=1"},
    // The same tie, but the sevens below hold a free pair and a run card: the
    // eights go to a group, which frees 7C to make the sevens a group too.
    {"tie with a pair below goes to the group", "9C 8C 7C 8H 8D 7H 7D", "8H 8D 8C 7H 7D 7C", 1, 9,
     0, "", "9C=1 8C=1 7C=1"},
    // One free nine and two runs of four: both run tops cost 0, G = 9.
    {"free card and two long runs", "9S 8S 7S 6S 9H 8H 7H 6H 9D", "9S 9H 9D 8S 8H 7S 7H 6S 6H", 0,
     0, 0, "", "9S=1 9H=1 8S=3 6H=3"},
    {"free card and two short runs stay", "9S 8S 7S 9H 8H 7H 9D", "9S 9H 8S 8H 7S 7H", 1, 9, 0, "",
     "9S=3 9D=1"},
    // Three parallel runs plus a fourth nine become three groups. Once the
    // nines have moved, the eights and sevens are two-card sequences, no
    // longer in runs, so they stay where they are: their ranks count them as
    // free cards, and that makes them groups.
    {"parallel runs become groups", "9S 8S 7S 9H 8H 7H 9D 8D 7D 9C",
     "9S 9H 9D 9C 8S 8H 8D 7S 7H 7D", 0, 0, 1, "9S", "9S=1 8S=2 7S=2"},
    // Two runs start at the nines with one free nine and one free eight: the
    // nines and eights become groups and the sevens a free pair.
    {"run starts become groups", "9S 8S 7S 9H 8H 7H 9D 8D", "9S 9H 9D 8S 8H 8D", 2, 14, 0, "",
     "9S=1 8S=2 7S=2 7H=2 9D=2 8D=2"},
    // Moving 8C to the eights joins 4C, which trimming had left to the fours,
    // to the clubs' run 7C..4C: a run of three without it, so the fours keep
    // it. Moving 7C then leaves 6C 5C 4C, which needs the 4C as much as the
    // fours do; a card cannot be in both, so it goes to the run.
    {"a card two melds need goes to the run", "8S 8H 8C 7S 7H 7C 6C 5C 4S 4D 4C",
     "8S 8H 8C 7S 7H 7C 6C 5C 4C", 2, 8, 0, "", "8C=1 7C=1 6C=3 4C=3 4S=1"},
    // When 6S comes the nines hold three cards outside runs: 9S is left out of
    // the sequence but keeps its length and its count in a run.
    {"trim the top card", "9S 8S 7S 6S 9H 9D 9C", "9S 9H 9D 9C 8S 7S 6S", 0, 0, 0, "",
     "9S=3 8S=3 6S=3 9H=1"},
    // The new card itself is left to its rank's group of three.
    {"trim the new card", "9C 8C 7C 6C 6S 6H", "9C 8C 7C 6S 6H 6C", 0, 0, 0, "", "9C=3 7C=3 6C=1"},
    // Taking 9C to the nines' group relabels 8C 7C 6C as a run of three; 6C,
    // which trimming had left to the sixes, now counts in the run only, so
    // 6H 6D are a pair, not a group.
    {"card relabelled into a run leaves its group", "9S 9H 9C 8C 7S 7C 6H 6D 6C 5H",
     "9S 9H 9C 8C 7C 6C", 4, 24, 0, "", "6C=3 6H=2 6D=1"},
    {"run of four counts for a four-card meld", "8S 7S 6S 5S", "8S 7S 6S 5S", 0, 0, 1, "8S",
     "8S=4 5S=4"},
    {"run of five after two high cards", "KC QD 9H 8H 7H 6H 5H", "9H 8H 7H 6H 5H", 2, 20, 1, "9H",
     "9H=5"},
    {"two four-card runs", "9S 8S 7S 6S 5H 4H 3H 2H", "9S 8S 7S 6S 5H 4H 3H 2H", 0, 0, 2, "9S", ""},
    {"group of four", "5S 5H 5D 5C", "5S 5H 5D 5C", 0, 0, 1, "5S", "5S=1"},
    {"ace is low only", "KS 2S AS", "", 3, 13, 0, "", "KS=1 2S=2 AS=2"},
    {"ace two three", "3S 2S AS", "3S 2S AS", 0, 0, 0, "", "AS=3"},
    {"king and queen", "KS QS", "", 2, 20, 0, "", "KS=2 QS=2"},
};

TEST(Melds, CaseTable) {
  for (const MeldCase& c : kMeldCases) {
    SCOPED_TRACE(c.name);
    const Hand h = hand(c.cards);
    const Analysis a = analysed(h);
    EXPECT_EQ(melded(a, h), c.melded);
    EXPECT_EQ(a.NUNMELD, c.nunmeld);
    EXPECT_EQ(a.DEADWOOD, c.deadwood);
    EXPECT_EQ(a.FOURMELD, c.fourmeld);
    EXPECT_EQ(a.FIRST4, *c.first4 ? h.pos(c.first4) : 0);
    std::istringstream checks(c.cda);
    for (std::string item; checks >> item;) {
      EXPECT_EQ(cda(a, item.substr(0, 2)), std::stoi(item.substr(3))) << item;
    }
    // The zero borders are never written.
    for (int s = 0; s <= 4; ++s) {
      EXPECT_EQ(a.CDA[s][0], 0);
      EXPECT_EQ(a.CDA[s][14], 0);
      EXPECT_EQ(a.CDA[s][15], 0);
    }
  }
}

TEST(Melds, TrimmedCardKeepsItsRunCount) {
  const Analysis a = analysed(hand("9S 8S 7S 6S 9H 9D 9C"));
  // Nines: four cards, the 9S still counted in a run, three free for the group.
  EXPECT_EQ(a.CDCT[5], 4);
  EXPECT_EQ(a.CDP[5], 1);
  EXPECT_EQ(a.CDR[5], 3);
  for (int r = 6; r <= 8; ++r) EXPECT_EQ(a.CDP[r], 1) << "rank " << r;
}

TEST(Melds, BuildOfFourCardRun) {
  const Hand h = hand("8S 7S 6S 5S");
  Analysis a;
  buildHand(a, h.slots, h.n);
  for (int r = 6; r <= 9; ++r) {
    EXPECT_EQ(a.CDA[1][r], 4) << "rank " << r;
    EXPECT_EQ(a.CDP[r], 1) << "rank " << r;
    EXPECT_EQ(a.CDR[r], 0) << "rank " << r;
  }
}

TEST(Melds, RemoveSplitsTheRun) {
  const Hand h = hand("8S 7S 6S 5S");
  Analysis a;
  buildHand(a, h.slots, h.n);
  removeCard(a, 1, rankOf("7S"));
  EXPECT_EQ(cda(a, "8S"), 1);
  EXPECT_EQ(cda(a, "7S"), -1);
  EXPECT_EQ(cda(a, "6S"), 2);
  EXPECT_EQ(cda(a, "5S"), 2);
  for (int r = 6; r <= 9; ++r) EXPECT_EQ(a.CDP[r], 0) << "rank " << r;
  EXPECT_EQ(a.CDCT[7], 0);
  EXPECT_EQ(a.CDGONE[7], 1);
  EXPECT_EQ(a.CDR[6], 1);
}

// A computer's turn from the draw: the rebuild on the cards held, then the
// removal of the discard and the evaluation of what is left.
struct RemovalCase {
  const char* name;
  const char* cards;
  const char* discard;
  const char* melded;  // after the removal, in hand order
  int deadwood;
  const char* cda;   // "card=value ..." after the removal
  const char* free;  // "card=CDR of its rank ..." after the removal
};

const RemovalCase kRemovalCases[] = {
    // 5D went to the fives' group, apart from 4D 3D 2D AD. Discarding 6D makes
    // 5D the top of a run of five by its length, yet the fives still count it
    // as free: the run stands without it (4D..AD), so both melds are real and
    // the hand is gin.
    {"a free card next to a run stays in its group", "6D 5H 5D 5C 4D 3D 3C 2D 2C AD AC", "6D",
     "5H 5D 5C 4D 3D 3C 2D 2C AD AC", 0, "5D=5 4D=5", "5D=3"},
    // The run-or-group choice gives 4C to the fours (run 8C..5C); 3C thrown
    // back puts 4C next to the run again. The fours keep it: 8C..5C plus the
    // three fours, deadwood 3D 2H 2C.
    {"thrown-back card beside a group of three", "8C 7C 6C 5C 4C 4D 4H 3D 2C 2H 3C", "3C",
     "8C 7C 6C 5C 4H 4D 4C", 7, "4C=5", "4C=3"},
    // 9C was trimmed to the nines; without KC, QC JC TC is still a run.
    {"discarding the top of a long run keeps gin", "KC QC JC TC 9S 9H 9C 2S 2H 2D 2C", "KC",
     "QC JC TC 9S 9H 9C 2S 2H 2D 2C", 0, "9C=4", "9C=3"},
    // 8C and 7C went to their groups; without 8C the sevens' 7C would top
    // 6C 5C, which is no run without it, while 7S 7H need it for a group. A
    // card cannot be in both: it goes to the run, and 7S 7H are a pair.
    {"a card both melds need goes to the run", "8S 8H 8C 7S 7H 7C 6C 5C", "8C", "7C 6C 5C", 30,
     "7C=3 5C=3", "7C=2"},
};

TEST(Melds, RemovalAfterADiscard) {
  for (const RemovalCase& c : kRemovalCases) {
    SCOPED_TRACE(c.name);
    const Hand held = hand(c.cards);
    Analysis a;
    clearForNewHand(a);
    fullRebuild(a, held.slots, held.n);
    std::string rest;
    for (int i = 1; i <= held.n; ++i) {
      if (held.slots[i] != card(c.discard)) rest += cardText(held.slots[i]) + " ";
    }
    const Hand kept = hand(rest);
    removeDiscard(a, card(c.discard), kept.slots, kept.n);
    evaluate(a, kept.slots, kept.n, 10);
    EXPECT_EQ(melded(a, kept), c.melded);
    EXPECT_EQ(a.DEADWOOD, c.deadwood);
    EXPECT_EQ(a.CDGONE[rankOf(c.discard)], 1);
    std::istringstream lengths(c.cda);
    for (std::string item; lengths >> item;) {
      EXPECT_EQ(cda(a, item.substr(0, 2)), std::stoi(item.substr(3))) << item;
    }
    std::istringstream frees(c.free);
    for (std::string item; frees >> item;) {
      EXPECT_EQ(a.CDR[rankOf(item.substr(0, 2))], std::stoi(item.substr(3))) << item;
    }
  }
}

TEST(Melds, MoveToGroupKeepsTheDeadCount) {
  const Hand h = hand("9S 8S 7S 6S");
  Analysis a;
  buildHand(a, h.slots, h.n);
  a.CDGONE[5] = 2;
  moveToGroup(a, 1, 5);
  EXPECT_EQ(cda(a, "9S"), 1);
  EXPECT_EQ(cda(a, "8S"), 3);  // 8S 7S 6S is still a run
  EXPECT_EQ(a.CDCT[5], 1);
  EXPECT_EQ(a.CDP[5], 0);
  EXPECT_EQ(a.CDR[5], 1);
  EXPECT_EQ(a.CDGONE[5], 2);
}

struct KnockLimitCase {
  const char* cards;
  int knockMax;
  bool canKnock;
};

TEST(Melds, CanKnockLeavesOutTheHighestUnmeldedCard) {
  const KnockLimitCase cases[] = {
      {"KC QD 9H 8H 7H 6H 5H", 10, true},  // 20 - 10 = 10
      {"KC QD 9H 8H 7H 6H 5H", 9, false},
      {"KS QS JS 9H 9D 9C 4C 3C 2C AC", 0, true},  // nothing unmelded
      {"KC 2D", 0, false},                         // 12 - 10 = 2
      {"KC 2D", 2, true},
  };
  for (const auto& c : cases) {
    const Hand h = hand(c.cards);
    const Analysis a = analysed(h, c.knockMax);
    EXPECT_EQ(a.CANKNOCK != 0, c.canKnock) << c.cards << " limit " << c.knockMax;
    if (c.canKnock) {
      EXPECT_EQ(a.CANKNOCK, -1) << "truth values are -1";
    }
  }
}

TEST(Melds, DeadwoodListsUnmeldedCardsInHandOrder) {
  const Hand h = hand("KC QD 9H 8H 7H 6H 5H 3S");
  const Analysis a = analysed(h);
  EXPECT_EQ(a.NUNMELD, 3);
  EXPECT_EQ(a.DEADWOOD, 23);
  const int values[] = {10, 10, 3, 0, 0};
  const int positions[] = {1, 2, 8};
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(a.DWVAL[k], values[k - 1]) << "k " << k;
  for (int k = 1; k <= 3; ++k) EXPECT_EQ(a.DWPOS[k], positions[k - 1]) << "k " << k;
}

}  // namespace
}  // namespace qav::testing
