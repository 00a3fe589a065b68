// The discard where the tables were mended: the rules as written (their
// rebuild of the eleven cards, evaluation and choice, literal_analysis.h) may
// claim melds the cards cannot form, and the game's mended tables can lead to
// another discard. The game keeps the rules' discard unless the mended one
// leaves strictly less deadwood in the ten cards kept, for every card a random
// pick can take. The hands are the ones the literal comparison found the
// mended discard worse on (two of them from the report that found it), and a
// few where the mend stands because it is better.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <sstream>
#include <string>

#include "game/strategy/best_melds.h"
#include "game/strategy/decisions.h"
#include "game/strategy/internal.h"
#include "tests/strategy/hands.h"
#include "tests/strategy/layouts.h"
#include "tests/strategy/literal_analysis.h"

namespace qav::testing {
namespace {

using Picks = std::set<std::string>;

Picks picks(const char* cards) {
  Picks out;
  std::istringstream in(cards);
  for (std::string c; in >> c;) out.insert(c);
  return out;
}

// The smallest deadwood of the ten cards left when `discard` goes.
int kept(const Hand& h, const std::string& discard) {
  HandSlots rest{};
  int n = 0;
  for (int i = 1; i <= h.n; ++i) {
    if (cardText(h.slots[i]) != discard) rest[++n] = h.slots[i];
  }
  return minDeadwood(rest, n);
}

// Every card `choose` throws over many draws of the random source.
template <class Choose>
Picks thrown(const Hand& h, Choose choose) {
  Picks out;
  Random rng(99);
  for (int k = 0; k < 200; ++k) out.insert(cardText(h.slots[choose(rng)]));
  return out;
}

struct Case {
  const char* name;
  const char* cards;
  int turnsBefore;    // DISCTURNS before the choice
  bool mended;        // the rules' tables claim melds the cards cannot form
  const char* rules;  // every card the rules as written throw
  const char* game;   // every card the game throws
  int keeps;          // the smallest deadwood the game's discard leaves
};

// The hands with the mended discard worse than the rules' are the widest gaps
// the literal comparison found over 48,000 dealt hands of several seeds, and
// among its meld-rich hands; each stands here with clear tables, at the stage
// of the hand it met.
const Case kCases[] = {
    // From the report: the mend threw 7H and kept 7.
    {"report: the rules go gin", "8S 7S 7H 7C 6S 5S 4S 3S 2S 2H 2D", 0, true, "8S", "8S", 0},
    // From the report, where the mend threw 2S and kept 22 and the rules threw
    // KC, the first king, and kept 14. Here the rules' tables stand in every
    // suit order and at every stage, so the game throws their card: the first
    // king, KH in this order of the suits.
    {"report: the rules keep 14", "KC KH 5C 5H 5D 4D 3D 2S 2C 2D AD", 0, false, "KH", "KH", 14},
    // Found worse (the mend's discard kept 7, 10, 9, 6).
    {"the rules go gin, middle of the hand", "8D 7S 7D 7C 6D 5D 4D 3D 2S 2D 2C", 3, true, "8D",
     "8D", 0},
    {"the rules go gin with a run of five", "JH TS TH TD 9H 8H 7H 6H 5H 5D 5C", 0, true, "JH", "JH",
     0},
    {"the rules go gin with a run of six", "TS 9S 9H 9D 8S 7S 6S 5S 4S 4H 4D", 0, true, "TS", "TS",
     0},
    {"the rules go gin with two groups", "7H 6S 6H 6C 5H 4H 3H 2H AS AH AD", 0, true, "7H", "7H",
     0},
    // Found worse (the mend's discard kept 9, 9, 9, 8, 8, 7, 7 more).
    {"three tens and a club run", "JS JD JC TS TC 9C 8S 8D 8C 7C AC", 3, true, "TS", "TS", 17},
    {"aces and fours", "JD JC TC 4S 4D 4C 3C 2C AH AD AC", 4, true, "JD", "JD", 22},
    {"late in the hand", "KH KD KC QC JH JC TS TH TC 9C AS", 5, true, "JH", "JH", 21},
    {"three groups of low cards", "9D 8D 8C 4H 4D 4C 3C 2C AS AH AC", 3, true, "9D", "9D", 18},
    {"kings and tens", "KH KD KC QH QC JC TS TH TC 9C 2S", 0, true, "QH", "QH", 22},
    {"tens, eights and sevens", "TS TH TD 9D 8S 8D 7S 7H 7D 6D AH", 4, true, "8S", "8S", 15},
    {"queens and nines", "QH QD QC JC TH TC 9H 9D 9C 3H 2C", 4, true, "TH", "TH", 23},
    // As much deadwood either way (the mend's 7H keeps 7 too): the rules' card.
    {"no better: the rules' card", "7S 7H 6S 6H 6C 5H 4H 3H 2H 2D 2C", 0, true, "7S", "7S", 7},
    // The mend picks at random among QC (19), 8H (21) and 7D (22): not better
    // for every pick, so the rules' QC.
    {"a random pick not always better", "QC 8H 7D 5S 5D 5C 4D 3D 2S 2H 2D", 0, true, "QC", "QC",
     19},
    // The mend stands where it leaves less for every pick.
    {"the mend better for every random pick", "JS JD JC TC 9C 8H 8D 8C 4D 3H 3D", 0, true, "4D",
     "8H 8D", 18},
    {"the mend better, kings and tens", "KS KD KC QD JD TS TH TD 9D 3D 2D", 0, true, "3D", "TS",
     15},
    {"the mend better, tens and sevens", "TS TD TC 9C 8C 7H 7D 7C 6S 6D 2S", 0, true, "2S", "7H",
     21},
};

// Whether a literal table leaves claims the cards cannot form.
bool claimsFail(const Analysis& t, const Hand& h) {
  CardGrid claimed{};
  for (int i = 1; i <= h.n; ++i) {
    const int s = CARDSUIT[h.slots[i]], r = CARDRANK[h.slots[i]];
    claimed[s][r] = t.CDA[s][r] > 2 || t.CDCT[r] - t.CDP[r] > 2;
  }
  return !canLayOut(claimed);
}

TEST(MendedDiscard, NeverWorseThanTheRules) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.name) + ": " + c.cards);
    const Hand h = hand(c.cards);
    ASSERT_EQ(h.n, 11);
    Analysis start;
    clearForNewHand(start);
    start.DISCTURNS = static_cast<int16_t>(c.turnsBefore);

    Analysis rules = start;
    bool failed = false;
    literal::rebuild(rules, h.slots, h.n, [&](Analysis& t, int s, int r) {
      literal::moveToGroup(t, s, r);
      failed = failed || claimsFail(t, h);
    });
    literal::classify(rules, h.slots, h.n);
    literal::keepValues(rules, h.slots, h.n);
    literal::deadwood(rules, h.slots, h.n, 10);
    EXPECT_EQ(failed, c.mended);
    const Picks ruleThrows = thrown(h, [&](Random& rng) {
      Analysis t = rules;
      return literal::choosePosition(t, rng);
    });
    EXPECT_EQ(ruleThrows, picks(c.rules));

    Analysis game = start;
    fullRebuild(game, h.slots, h.n);
    evaluate(game, h.slots, h.n, 10);
    const Picks gameThrows = thrown(h, [&](Random& rng) {
      Analysis t = game;
      return choosePosition(t, rng);
    });
    EXPECT_EQ(gameThrows, picks(c.game));
    for (const std::string& g : gameThrows) {
      EXPECT_EQ(kept(h, g), c.keeps) << g;
      for (const std::string& r : ruleThrows) EXPECT_LE(kept(h, g), kept(h, r)) << g << " " << r;
    }
  }
}

// The yardstick itself against the tests' own search, on hands crowded into
// a few ranks (where runs and groups share cards) and on ordinary deals.
TEST(MendedDiscard, SmallestDeadwoodAsTheCardsAllow) {
  Random rng(31);
  int gin = 0;
  for (int k = 0; k < 4000; ++k) {
    const int n = 10 + k % 2;
    const int width = k % 4 == 0 ? 13 : 3 + k % 3;  // ranks the cards come from
    const int top = rng.upTo(14 - width);
    std::array<bool, 53> used{};
    HandSlots h{};
    for (int i = 1; i <= n;) {
      const int c = cardOf(top + rng.upTo(width) - 1, rng.upTo(4));
      if (!used[c]) {
        used[c] = true;
        h[i++] = static_cast<int16_t>(c);
      }
    }
    std::string text;
    for (int i = 1; i <= n; ++i) text += cardText(h[i]) + " ";
    const int least = smallestDeadwood(h, n);
    ASSERT_EQ(least, minDeadwood(h, n)) << text;
    gin += least == 0;
  }
  EXPECT_GT(gin, 10) << "the hands must reach layouts with no deadwood";
}

}  // namespace
}  // namespace qav::testing
