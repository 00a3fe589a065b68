// Many hands of the computer playing both sides with the analysis functions in
// the order the game calls them, checking after every step that the tables
// agree with the hand, that every decision names a real card, and that the
// automatic marks at a knock are real melds.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "game/strategy/automark.h"
#include "game/strategy/decisions.h"
#include "tests/strategy/hands.h"
#include "tests/strategy/layouts.h"

namespace qav::testing {
namespace {

struct Side {
  HandSlots hand{};
  Analysis a;
};

void sortHand(HandSlots& h, int n) {
  std::sort(h.begin() + 1, h.begin() + 1 + n);
}

// Hand cards carry a positive run length and their position; no other card does.
void checkTables(const Side& side, int n, const std::string& where) {
  std::array<bool, 53> inHand{};
  for (int i = 1; i <= n; ++i) inHand[side.hand[i]] = true;
  for (int c = 1; c <= kCards; ++c) {
    const int s = CARDSUIT[c], r = CARDRANK[c];
    if (inHand[c]) {
      ASSERT_GT(side.a.CDA[s][r], 0) << where << " " << cardText(c);
    } else {
      ASSERT_LE(side.a.CDA[s][r], 0) << where << " " << cardText(c);
    }
  }
}

// The analysis never counts a card in two melds: its deadwood is never below
// what the best layout of the cards leaves, and it is the sum of the cards it
// calls unmelded.
void checkMelds(const Side& side, int n, const std::string& where) {
  const auto& a = side.a;
  int deadwood = 0, unmelded = 0;
  for (int i = 1; i <= n; ++i) {
    if (a.HVAL[i] < 8) {
      deadwood += CARDVAL[CARDRANK[side.hand[i]]];
      ++unmelded;
    }
  }
  ASSERT_EQ(a.DEADWOOD, deadwood) << where;
  ASSERT_EQ(a.NUNMELD, unmelded) << where;
  std::string text;
  for (int i = 1; i <= n; ++i) text += cardText(side.hand[i]) + " ";
  ASSERT_GE(a.DEADWOOD, minDeadwood(side.hand, n)) << where << " " << text;
}

// The marks of a settled hand: each meld number names a run or a set of at
// least three cards.
void checkMarks(const HandSlots& hand, const std::string& tags, const std::string& where) {
  std::string text;
  for (int i = 1; i <= 10; ++i) text += cardText(hand[i]) + " ";
  ASSERT_TRUE(marksAreMelds(hand, tags)) << where << " marks " << tags << " hand " << text;
  for (char t : tags) ASSERT_NE(std::string("123P ").find(t), std::string::npos) << tags;
}

TEST(SelfPlay, ThousandsOfHands) {
  Random rng(2024);
  int knocks = 0, layoffs = 0, undone = 0;
  for (int game = 0; game < 3000; ++game) {
    std::array<int16_t, 53> deck{};
    for (int i = 1; i <= kCards; ++i) deck[i] = static_cast<int16_t>(i);
    for (int i = kCards; i > 1; --i) std::swap(deck[i], deck[rng.upTo(i)]);
    std::array<Side, 2> sides;
    int next = 1;
    for (int i = 1; i <= 10; ++i) {
      for (Side& s : sides) s.hand[i] = deck[next++];
    }
    std::array<int16_t, 36> pile{};
    int pileCount = 1;
    pile[1] = deck[next++];
    int upcard = pile[1];
    const int knockMax = (game % 5 == 0) ? CARDVAL[CARDRANK[upcard]] % 10 : 10;
    for (Side& s : sides) {
      sortHand(s.hand, 10);
      s.hand[11] = kFiller;
      clearForNewHand(s.a);
      analyseDealtHand(s.a, s.hand, knockMax);
    }
    const std::string tag = "game " + std::to_string(game);
    for (int turn = 0; next <= 50; ++turn) {
      Side& me = sides[turn % 2];
      const int top = pile[pileCount];
      bool take = decideDraw(me.a, top).take;
      if (turn >= 2) markBuriedUpCard(me.a, upcard, pile[1]);
      const HandSlots backup = me.hand;
      int pos = 0;
      for (;;) {
        if (take) {
          me.hand[11] = static_cast<int16_t>(top);
        } else {
          markDeclinedPileCard(me.a, top);
          me.hand[11] = deck[next++];
        }
        sortHand(me.hand, 11);
        fullRebuild(me.a, me.hand, 11);
        evaluate(me.a, me.hand, 11, knockMax);
        checkTables(me, 11, tag);
        checkMelds(me, 11, tag);
        pos = choosePosition(me.a, rng);
        ASSERT_GE(pos, 1) << tag;
        ASSERT_LE(pos, 11) << tag;
        ASSERT_TRUE(me.a.HVAL[pos] < 8 || pos == me.a.FIRST4) << tag;
        if (!take || me.hand[pos] != top) break;
        // The pile card would go straight back: the take is undone.
        me.hand = backup;
        take = false;
        ++undone;
      }
      if (take) --pileCount;
      const int discard = me.hand[pos];
      pile[++pileCount] = static_cast<int16_t>(discard);
      for (int i = pos; i < 11; ++i) me.hand[i] = me.hand[i + 1];
      me.hand[11] = kFiller;
      removeDiscard(me.a, discard, me.hand, 10);
      evaluate(me.a, me.hand, 10, knockMax);
      checkTables(me, 10, tag);
      checkMelds(me, 10, tag);
      if (!knockNow(me.a, knockMax)) continue;

      ++knocks;
      ASSERT_LE(me.a.DEADWOOD, knockMax) << tag;
      const Side& other = sides[(turn + 1) % 2];
      Analysis saved;
      saveAnalysis(me.a, saved);
      Analysis& a = me.a;
      clearAnalysis(a);
      analyseSettledHand(a, me.hand);
      markKnocker(a, me.hand);
      checkMarks(me.hand, a.TAGP, tag + " knocker");
      int count = 0;
      for (int i = 1; i <= 10; ++i) {
        if (a.TAGP[i - 1] == ' ') count += CARDVAL[CARDRANK[me.hand[i]]];
      }
      ASSERT_GE(count, minDeadwood(me.hand, 10)) << tag;
      prepareLayoff(a, me.hand);
      analyseSettledHand(a, other.hand);
      markDefender(a, other.hand, count);
      checkMarks(other.hand, a.TAGP, tag + " defender");
      layoffs += static_cast<int>(std::count(a.TAGP.begin(), a.TAGP.end(), 'P'));
      restoreAnalysis(a, saved);
      ASSERT_EQ(a, saved);
      break;
    }
  }
  // The loop must really reach every stage it checks.
  EXPECT_GT(knocks, 1000);
  EXPECT_GT(layoffs, 100);
  EXPECT_GT(undone, 0);
}

}  // namespace
}  // namespace qav::testing
