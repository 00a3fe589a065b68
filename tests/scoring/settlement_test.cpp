// The result of a settled hand, what it is worth, and the texts of the
// announcements and of a refused knock.
#include "game/scoring/settlement.h"

#include <gtest/gtest.h>

#include "tests/common/printers.h"

namespace qav {
namespace {

// The numbers of the two hands, not score columns. HandResult names its winner by the number
// passed in with Knocker or Defender.
constexpr int kKnocker = 1, kDefender = 2;

TEST(HandResult, TableOfOutcomes) {
  struct Case {
    const char* name;
    int knockCount, defenderCount;
    // Winner, points of the hand and bonus, in this order.
    HandResult result;
    const char* text;
    HandWin how;  // what the winner's count of the match takes
  };
  constexpr HandWin kGin = HandWin::kGin, kKnock = HandWin::kKnock, kUnder = HandWin::kUnderknock;
  // Default bonuses: GINBONUS 25, UNDERBONUS 10.
  const Case cases[] = {
      {"gin", 0, 37, {kKnocker, 37, 25}, "37 Points", kGin},
      {"gin against nothing", 0, 0, {kKnocker, 0, 25}, "0 Points", kGin},
      {"gin of one point", 0, 1, {kKnocker, 1, 25}, "1 Point", kGin},
      {"knock wins", 6, 31, {kKnocker, 25, 0}, "25 Points", kKnock},
      {"knock wins by one", 9, 10, {kKnocker, 1, 0}, "1 Point", kKnock},
      {"one-digit difference", 1, 10, {kKnocker, 9, 0}, "9 Points", kKnock},
      {"underknock", 8, 3, {kDefender, 5, 10}, "UNDERKNOCK by 5", kUnder},
      {"underknock to nothing", 10, 0, {kDefender, 10, 10}, "UNDERKNOCK by 10", kUnder},
      {"tie", 7, 7, {kDefender, 0, 10}, "UNDERKNOCK - Tie", kUnder},
  };
  const Options o;
  for (const Case& c : cases) {
    // The points are the difference of the two counts: 31 - 6 = 25 for the knocker, 8 - 3 = 5 for
    // a defender who undercuts. A knock count of 0 is gin whatever the defender holds, so 0
    // against 0 goes to the knocker, while 7 against 7 goes to the defender with the bonus alone.
    EXPECT_EQ(handResult(Knocker{kKnocker, c.knockCount}, Defender{kDefender, c.defenderCount}, o),
              c.result)
        << c.name;
    EXPECT_EQ(resultText(c.knockCount, c.defenderCount), c.text) << c.name;
    EXPECT_EQ(handWin(c.knockCount, c.defenderCount), c.how) << c.name;
  }
}

TEST(HandResult, BonusesComeFromTheOptions) {
  Options o;
  o.GINBONUS = 20;
  o.UNDERBONUS = 15;
  // Here the knocker is hand 2, which shows that the winner comes from the arguments and is not
  // fixed.
  EXPECT_EQ(handResult(Knocker{2, 0}, Defender{1, 12}, o), (HandResult{2, 12, 20}));
  EXPECT_EQ(handResult(Knocker{2, 5}, Defender{1, 5}, o), (HandResult{1, 0, 15}));
}

TEST(HandScore, SpadeDoublesThePointsNotTheBonus) {
  struct Case {
    HandResult r;
    bool spade;
    int score;
  };
  const Case cases[] = {
      {{1, 12, 0}, false, 12}, {{1, 12, 0}, true, 24}, {{1, 12, 25}, false, 37},
      {{1, 12, 25}, true, 49}, {{2, 0, 10}, true, 10}, {{2, 5, 10}, true, 20},
  };
  for (const Case& c : cases) {
    // Twice 12 plus 25 is 49. An underknock on a tie has no points to double, so its score stays
    // at the bonus of 10.
    EXPECT_EQ(handScore(c.r, c.spade), c.score)
        << c.r.handPts << "+" << c.r.bonus << (c.spade ? " spade" : "");
  }
}

TEST(Announcements, KnockerLine) {
  EXPECT_EQ(knockText(0), "GIN !!!");
  // A single digit gets no padding here, unlike in the lines of a refused knock.
  EXPECT_EQ(knockText(7), "KNOCK for 7");
  EXPECT_EQ(knockText(10), "KNOCK for 10");
}

// Counts and limits are set two characters wide, so 9 is printed with a blank before it. A limit
// of 0 changes the second line to the demand for gin, and a count of 1 takes the singular. Names
// lose their trailing blanks, and the long one ends after Bob, as its first seven characters are
// Bob and four blanks.
TEST(KnockRefusal, Lines) {
  struct Case {
    const char* name;
    int count, limit;
    const char* line1;
    const char* line2;
  };
  const Case cases[] = {
      {"Player", 15, 10, "Player, you have 15 points in your hand.",
       "You can't knock for more than 10."},
      {"Player ", 9, 7, "Player, you have  9 points in your hand.",
       "You can't knock for more than  7."},
      {"Ann", 1, 0, "Ann, you have  1 point in your hand.", "This hand you must GIN."},
      {"Bob    and a name far longer than any screen", 2, 10,
       "Bob, you have  2 points in your hand.", "You can't knock for more than 10."},
  };
  for (const Case& c : cases) {
    const auto lines = knockRefusal(c.name, c.count, c.limit);
    EXPECT_EQ(lines[0], c.line1) << c.name;
    EXPECT_EQ(lines[1], c.line2) << c.name;
  }
  // Exactly the width of a 40-column row, with a name of six letters and a count of two digits.
  EXPECT_EQ(knockRefusal("Player", 15, 10)[0].size(), 40u);
}

}  // namespace
}  // namespace qav
