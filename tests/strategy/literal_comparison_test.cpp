// The game's analysis beside the rules as written (literal_analysis.h), step
// by step over random computer turns: the deal, the draw decision, the rebuild
// after the draw (every insertion, the run-or-group passes and every Move to
// group inside them), the evaluation, the discard choice, the removal of the
// discard, the knock decision, and at a knock the marks of both hands. Each
// step starts both sides from the game's tables as they stand, and play goes
// on with the game's result.
//
// The game may depart from the rules only where the rules plainly fail: where
// the tables they leave claim melds (keep value 8 or 9, that is CDA above 2 or
// more than two free cards of the rank) that the cards cannot form as disjoint
// runs and groups, where a count leaves its range, or where a decision names
// no card. Every other difference fails the test.
//
// Beside the steps, every discard of a turn is also chosen along the rules'
// whole path (their rebuild of the eleven cards, evaluation and choice, from
// the tables the turn started with and the same random source). Where the
// game's discard differs, the rules must have failed on the way, and the
// game's discard must leave no more deadwood (the smallest of the ten cards
// kept) than theirs.
//
// A second test deals eleven cards made mostly of runs and groups that share
// cards, where the rules fail far more often, and removes each card in turn.
//
// The test command runs a short comparison. For the long one, from the build
// folder (QAV_LITERAL_SEED picks other deals, QAV_LITERAL_DEALS asks for at
// least that many dealt hands; both tests print their counts):
//   QAV_LITERAL_TURNS=300000 QAV_LITERAL_HANDS=100000 bin/test_strategy --gtest_filter='Lit*'

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/strategy/automark.h"
#include "game/strategy/decisions.h"
#include "game/strategy/internal.h"
#include "tests/strategy/hands.h"
#include "tests/strategy/layouts.h"
#include "tests/strategy/literal_analysis.h"

namespace qav::testing {
namespace {

enum Step {
  kInsert,
  kPasses,
  kMoveToGroup,
  kRemoval,
  kClassify,
  kKeepValues,
  kDeadwood,
  kDiscardChoice,
  kDrawDecision,
  kKnockDecision,
  kKnockerMarks,
  kLayoffCodes,
  kDefenderMarks,
  kStepCount
};

constexpr const char* kStepNames[kStepCount] = {
    "insertion",       "run-or-group passes", "move to group",   "removal of a discard",
    "classify",        "keep values",         "deadwood, outs",  "discard choice",
    "draw decision",   "knock decision",      "knocker's marks", "layoff codes",
    "defender's marks"};

struct Tally {
  long compared = 0;
  long differences = 0;
  long impossible = 0;  // the rules' tables claim what cannot be formed, or leave a range
  long other = 0;       // a difference where the rules' result stands: a fault
  // Of the impossible ones: the game's own claims can be formed.
  long mendFormed = 0;
  // Of the other ones: the game leaves more deadwood, and of those a gin lost.
  long worse = 0, ginLost = 0;
  // The game's own result fails its check (a fault): tables claiming melds
  // that cannot be formed after a step that relabels runs, marks that are not
  // melds, a melded card discarded that the other melds need.
  long gameFault = 0;
};

// The cards a step's tables describe.
struct Cards {
  HandSlots slots{};
  int n = 0;
};

int envNumber(const char* name, int fallback) {
  const char* text = std::getenv(name);
  return text && *text ? std::atoi(text) : fallback;
}

bool claimed(const Analysis& t, int s, int r) {
  return t.CDA[s][r] > 2 || t.CDCT[r] - t.CDP[r] > 2;
}

// Why tables cannot stand for these cards ("" when they can): a count out of
// its range, a hand card without a sequence length, or claimed melds that the
// cards do not form.
std::string tableFault(const Analysis& t, const Cards& c) {
  for (int r = 1; r <= 13; ++r) {
    if (t.CDCT[r] < 0 || t.CDCT[r] > 4 || t.CDP[r] < 0 || t.CDP[r] > t.CDCT[r]) return "count";
  }
  CardGrid grid{};
  for (int i = 1; i <= c.n; ++i) {
    const int s = CARDSUIT[c.slots[i]], r = CARDRANK[c.slots[i]];
    if (t.CDA[s][r] < 1 || t.CDA[s][r] > 11) return "length";
    grid[s][r] = claimed(t, s, r);
  }
  return canLayOut(grid) ? "" : "layout";
}

// The deadwood the tables' claims leave.
int claimedDeadwood(const Analysis& t, const Cards& c) {
  int sum = 0;
  for (int i = 1; i <= c.n; ++i) {
    const int s = CARDSUIT[c.slots[i]], r = CARDRANK[c.slots[i]];
    if (!claimed(t, s, r)) sum += CARDVAL[r];
  }
  return sum;
}

// Whether the melds the tables claim, but for the card at `pos`, can all be
// formed: the card is one a long meld can spare.
bool canSpare(const Analysis& t, const Cards& c, int pos) {
  CardGrid rest{};
  for (int i = 1; i <= c.n; ++i) {
    if (i != pos && t.HVAL[i] >= 8) rest[CARDSUIT[c.slots[i]]][CARDRANK[c.slots[i]]] = true;
  }
  return canLayOut(rest);
}

// Why the rules' discard cannot stand ("" when it can): it names no card, or
// it gives up FIRST4 as the spare card of a long meld while the melds claimed
// cannot all be formed without it.
std::string discardFault(const Analysis& t, const Cards& c, int pos) {
  if (pos < 1 || pos > c.n) return "no card";
  return pos != t.FIRST4 || canSpare(t, c, pos) ? "" : "not spare";
}

std::string handText(const Cards& c) {
  std::string out;
  for (int i = 1; i <= c.n; ++i) out += cardText(c.slots[i]) + " ";
  return out;
}

// The discard of a turn along the rules' whole path beside the game's.
struct MendTally {
  long compared = 0;
  long failed = 0;   // turns where the rules' tables or discard cannot stand
  long differ = 0;   // turns where the two discards differ
  long outside = 0;  // of them, where the rules never failed: a fault
  long noCard = 0;   // the rules' discard names no card
  // The game's discard leaves less, as much or more deadwood than theirs
  // (worse: a fault), and of the worse ones the rules' would have gone gin.
  long better = 0, equal = 0, worse = 0, ginLost = 0;
};

// A turn where the two discards differ, for the list of the widest gaps.
struct MendCase {
  int gap = 0;  // the game's deadwood less the rules'
  std::string text;
};

class Comparison {
 public:
  std::array<Tally, kStepCount> tally{};
  MendTally mend;

  // A step on the tables: the rules' version on a copy, the game's on `a`.
  template <class Rules, class Game>
  void tables(Step step, Analysis& a, const Cards& after, int card, Rules rules, Game game) {
    Analysis lit = a;
    const bool defined = rules(lit);
    game(a);
    const bool same = lit == a;
    const std::string why = same ? "" : (!defined ? "undefined" : tableFault(lit, after));
    Tally& t = record(step, same, why);
    if (step != kInsert && !tableFault(a, after).empty()) {
      ++t.gameFault;
      example(step, after, card, "the game's claims cannot be formed");
    }
    if (same) return;
    const int litDw = claimedDeadwood(lit, after), gameDw = claimedDeadwood(a, after);
    if (!why.empty()) {
      if (tableFault(a, after).empty()) ++t.mendFormed;
      return;
    }
    if (gameDw > litDw) ++t.worse;
    if (gameDw > 0 && litDw == 0) ++t.ginLost;
    example(step, after, card,
            "deadwood as written " + std::to_string(litDw) + ", game " + std::to_string(gameDw));
  }

  // A step that decides or values: any difference is a fault unless `why`
  // says the rules' answer is impossible.
  void decision(Step step, bool same, const std::string& why, const Cards& c) {
    record(step, same, why);
    if (!same && why.empty()) example(step, c, 0, "");
  }

  // A check of the game's own result: the marks of a settled hand name real
  // melds, a melded card discarded is one the melds can spare.
  void gameCheck(Step step, bool ok, const Cards& c, const char* fault) {
    if (ok) return;
    ++tally[step].gameFault;
    example(step, c, 0, fault);
  }

  void print() const {
    std::printf("%-22s %10s %11s %10s %6s\n", "step", "compared", "differences", "impossible",
                "other");
    for (int k = 0; k < kStepCount; ++k) {
      const Tally& t = tally[k];
      std::printf("%-22s %10ld %11ld %10ld %6ld", kStepNames[k], t.compared, t.differences,
                  t.impossible, t.other);
      if (t.impossible > 0 && k <= kRemoval)
        std::printf("  (the game's own claims formed in %ld)", t.mendFormed);
      if (t.other > 0) std::printf("  (game worse in %ld, a gin lost in %ld)", t.worse, t.ginLost);
      if (t.gameFault > 0) std::printf("  (the game's own result at fault in %ld)", t.gameFault);
      std::printf("\n");
    }
    const MendTally& m = mend;
    std::printf(
        "discards along the rules' whole path: %ld compared, the rules failed in %ld; "
        "%ld differ (%ld where the rules never failed, %ld where theirs names no card); "
        "the game's leaves less deadwood in %ld, as much in %ld, more in %ld (a gin lost in %ld)\n",
        m.compared, m.failed, m.differ, m.outside, m.noCard, m.better, m.equal, m.worse, m.ginLost);
    for (const MendCase& c : widest_) std::printf("  gap %+d: %s\n", c.gap, c.text.c_str());
  }

  // The discard the game chose at `pos` against the rules' `litPos`, chosen
  // from the same eleven cards; `failed` when the rules' tables or their
  // discard could not stand on the way.
  void discardPaths(const Cards& c, int pos, int litPos, bool failed, int turnsBefore) {
    MendTally& m = mend;
    ++m.compared;
    m.failed += failed;
    if (pos == litPos) return;
    ++m.differ;
    if (!failed) {
      ++m.outside;
      example(kDiscardChoice, c, 0, "the discard differs where the rules stand");
      return;
    }
    if (litPos < 1 || litPos > c.n) {
      ++m.noCard;
      return;
    }
    const int game = keptDeadwood(c, pos), lit = keptDeadwood(c, litPos);
    if (game < lit) ++m.better;
    if (game == lit) ++m.equal;
    if (game > lit) ++m.worse;
    if (game > 0 && lit == 0) ++m.ginLost;
    const std::string text = handText(c) + "rules throw " + cardText(c.slots[litPos]) + " keep " +
                             std::to_string(lit) + ", game throws " + cardText(c.slots[pos]) +
                             " keeps " + std::to_string(game) + " (DISCTURNS " +
                             std::to_string(turnsBefore) + " before)";
    widest_.push_back({game - lit, text});
    std::stable_sort(widest_.begin(), widest_.end(),
                     [](const MendCase& x, const MendCase& y) { return x.gap > y.gap; });
    if (widest_.size() > 8) widest_.pop_back();
  }

 private:
  Tally& record(Step step, bool same, const std::string& why) {
    Tally& t = tally[step];
    ++t.compared;
    if (same) return t;
    ++t.differences;
    ++(why.empty() ? t.other : t.impossible);
    return t;
  }

  std::array<int, kStepCount> shown_{};
  std::vector<MendCase> widest_;

  // The smallest deadwood of the ten cards kept when the card at `pos` goes.
  static int keptDeadwood(const Cards& c, int pos) {
    HandSlots kept{};
    int n = 0;
    for (int i = 1; i <= c.n; ++i) {
      if (i != pos) kept[++n] = c.slots[i];
    }
    return minDeadwood(kept, n);
  }

  // The first few faults of each step, to show where to look.
  void example(Step step, const Cards& c, int card, const std::string& note) {
    if (shown_[step]++ >= 4) return;
    std::printf("difference at %s: %s%s%s %s\n", kStepNames[step], handText(c).c_str(),
                card ? "card " : "", card ? cardText(card).c_str() : "", note.c_str());
  }
};

void recomputeFree(Analysis& a) {
  for (int r = 1; r <= 13; ++r) a.CDR[r] = static_cast<int16_t>(a.CDCT[r] - a.CDP[r]);
}

// The discard along the rules' whole path, and whether they failed on it.
struct RulesDiscard {
  int pos = 0;
  bool failed = false;
};

// One side of the table: ten cards (eleven after a draw) and its analysis.
struct Side {
  Cards cards;
  Analysis a;
};

class Play {
 public:
  explicit Play(Comparison& cmp) : cmp_(cmp) {}

  // Build, place and optimise of the game, every step compared.
  void buildAndOptimise(Analysis& a, const Cards& c) {
    Cards sofar = c;
    for (int i = 1; i <= c.n; ++i) {
      sofar.n = i;
      const int s = CARDSUIT[c.slots[i]], r = CARDRANK[c.slots[i]];
      cmp_.tables(
          kInsert, a, sofar, c.slots[i],
          [&](Analysis& t) {
            literal::insert(t, s, r);
            return true;
          },
          [&](Analysis& t) { insertCard(t, s, r); });
    }
    recomputeFree(a);
    placeHand(a, c.slots, c.n);
    optimise(a, c);
  }

  // The passes as written with the game's moves against the game's passes;
  // inside, every move of the game against the move as written.
  void optimise(Analysis& a, const Cards& c) {
    cmp_.tables(
        kPasses, a, c, 0,
        [&](Analysis& t) {
          return literal::optimise(t, [&](Analysis& m, int s, int r) {
            cmp_.tables(
                kMoveToGroup, m, c, cardOf(r, s),
                [&](Analysis& u) {
                  literal::moveToGroup(u, s, r);
                  return true;
                },
                [&](Analysis& u) { moveToGroup(u, s, r); });
          });
        },
        [&](Analysis& t) { optimiseMelds(t); });
  }

  void evaluateCompared(Analysis& a, const Cards& c, int knockMax) {
    const auto& h = c.slots;
    const int n = c.n;
    valueStep(
        kClassify, a, c, [&](Analysis& t) { literal::classify(t, h, n); },
        [&](Analysis& t) { classifyMelds(t, h, n); });
    valueStep(
        kKeepValues, a, c, [&](Analysis& t) { literal::keepValues(t, h, n); },
        [&](Analysis& t) { keepValues(t, h, n); });
    valueStep(
        kDeadwood, a, c, [&](Analysis& t) { literal::deadwood(t, h, n, knockMax); },
        [&](Analysis& t) { countDeadwood(t, h, n, knockMax); });
  }

  // A hand: deal, turns until a knock or the stock runs down, the settlement.
  void hand(Random& rng, bool oklahoma) {
    std::array<int16_t, 53> deck{};
    for (int i = 1; i <= kCards; ++i) deck[i] = static_cast<int16_t>(i);
    for (int i = kCards; i > 1; --i) std::swap(deck[i], deck[rng.upTo(i)]);
    std::array<Side, 2> sides;
    int next = 1;
    for (Side& side : sides) {
      side.cards.n = 10;
      for (int i = 1; i <= 10; ++i) side.cards.slots[i] = deck[next++];
    }
    std::array<int16_t, 40> pile{};
    int pileCount = 1;
    pile[1] = deck[next++];
    int upcard = pile[1];
    // Oklahoma: the up-card's count is the limit, an Ace allows gin only.
    const int knockMax = oklahoma ? (CARDRANK[upcard] == 13 ? 0 : CARDVAL[CARDRANK[upcard]]) : 10;
    for (Side& side : sides) {
      sortCards(side.cards, 10);
      clearForNewHand(side.a);
      Analysis check = side.a;
      buildAndOptimise(side.a, side.cards);
      evaluateCompared(side.a, side.cards, knockMax);
      analyseDealtHand(check, side.cards.slots, knockMax);
      ASSERT_EQ(check, side.a) << "the comparison left the game's path at the deal";
    }
    for (int turn = 0; next <= 50; ++turn) {
      Side& me = sides[turn % 2];
      Side& other = sides[(turn + 1) % 2];
      const int top = pile[pileCount];
      ++turns;
      const DrawDecision gameDraw = decideDraw(me.a, top);
      const DrawDecision litDraw = literal::decideDraw(me.a, top);
      cmp_.decision(kDrawDecision, gameDraw.take == litDraw.take && gameDraw.test == litDraw.test,
                    "", me.cards);
      bool take = gameDraw.take;
      if (turn >= 2) markBuriedUpCard(me.a, upcard, pile[1]);
      const Side before = me;
      int pos = 0;
      for (;;) {
        if (take) {
          me.cards.slots[11] = static_cast<int16_t>(top);
        } else {
          markDeclinedPileCard(me.a, top);
          me.cards.slots[11] = deck[next++];
        }
        me.cards.n = 11;
        sortCards(me.cards, 11);
        const Side drawn = me;
        const Random drawnRng = rng;
        rebuildCompared(me, knockMax);
        if (::testing::Test::HasFatalFailure()) return;
        const RulesDiscard rules = rulesPath(drawn, drawnRng, knockMax);
        pos = discardChoiceCompared(me, rng, rules);
        if (pos == 0) return;
        if (!take || me.cards.slots[pos] != top) break;
        // The pile card would go straight back: declined after all.
        const int16_t discTurns = me.a.DISCTURNS;
        me = before;
        me.a.DISCTURNS = discTurns;
        take = false;
      }
      if (take) --pileCount;
      pile[++pileCount] = me.cards.slots[pos];
      const bool knock = discardCompared(me, pos, knockMax);
      if (::testing::Test::HasFatalFailure()) return;
      // The other side sees whether its own discard was taken.
      markPlayerTake(other.a, top, pile[pileCount - 1]);
      if (knock) {
        settle(me, other);
        return;
      }
    }
  }

  // Eleven cards made mostly of runs and groups that share cards, where the
  // rules' choices between runs and groups are hardest: the rebuild, the
  // discard choice, the removal of each card in turn, and the settlement of
  // the ten left by the chosen discard against ten more such cards.
  void meldRichHand(Random& rng) {
    std::array<bool, 53> used{};
    Side me, other;
    dealMelds(rng, me.cards, 11, used);
    dealMelds(rng, other.cards, 10, used);
    const int knockMax = 10;
    clearForNewHand(me.a);
    const Side drawn = me;
    const Random drawnRng = rng;
    rebuildCompared(me, knockMax);
    if (::testing::Test::HasFatalFailure()) return;
    const RulesDiscard rules = rulesPath(drawn, drawnRng, knockMax);
    const int chosen = discardChoiceCompared(me, rng, rules);
    if (chosen == 0) return;
    for (int pos = 1; pos <= 11; ++pos) {
      Side rest = me;
      discardCompared(rest, pos, knockMax);
      if (::testing::Test::HasFatalFailure()) return;
      if (pos == chosen) settle(rest, other);
    }
  }

  long turns = 0;

 private:
  template <class Rules, class Game>
  void valueStep(Step step, Analysis& a, const Cards& c, Rules rules, Game game) {
    Analysis lit = a;
    rules(lit);
    game(a);
    cmp_.decision(step, lit == a, "", c);
  }

  static void sortCards(Cards& c, int n) {
    std::sort(c.slots.begin() + 1, c.slots.begin() + 1 + n);
    if (n < 11) c.slots[n + 1] = kFiller;
  }

  // n cards not yet used: runs of three to five and groups of three or four,
  // taken at random until the hand is full.
  static void dealMelds(Random& rng, Cards& c, int n, std::array<bool, 53>& used) {
    c.n = 0;
    auto take = [&](int card) {
      if (c.n < n && !used[card]) {
        used[card] = true;
        c.slots[++c.n] = static_cast<int16_t>(card);
      }
    };
    while (c.n < n) {
      if (rng.upTo(5) == 1) {
        take(rng.upTo(kCards));
      } else if (rng.upTo(2) == 1) {
        const int s = rng.upTo(4), top = rng.upTo(11), len = 2 + rng.upTo(3);
        for (int r = top; r < top + len && r <= 13; ++r) take(cardOf(r, s));
      } else {
        const int r = rng.upTo(13), skip = rng.upTo(5);  // 5: all four suits
        for (int s = 1; s <= 4; ++s) {
          if (s != skip) take(cardOf(r, s));
        }
      }
    }
    sortCards(c, n);
  }

  // The rebuild after a draw on the side's eleven cards, step by step, checked
  // to end where the game's own rebuild ends; then the evaluation.
  void rebuildCompared(Side& me, int knockMax) {
    Analysis check = me.a;
    fullRebuild(check, me.cards.slots, me.cards.n);
    for (int i = 1; i <= me.cards.n; ++i) {
      me.a.CDA[CARDSUIT[me.cards.slots[i]]][CARDRANK[me.cards.slots[i]]] = 0;
    }
    for (int r = 1; r <= 13; ++r) me.a.CDCT[r] = me.a.CDP[r] = me.a.CDR[r] = 0;
    buildAndOptimise(me.a, me.cards);
    ASSERT_EQ(check, me.a) << "the comparison left the game's path at a rebuild";
    evaluateCompared(me.a, me.cards, knockMax);
  }

  // The rules' whole path from the tables the turn's rebuild started with:
  // their rebuild, evaluation and discard. They fail where a table they leave
  // claims melds the cards cannot form, or their discard cannot stand.
  RulesDiscard rulesPath(const Side& drawn, Random rng, int knockMax) {
    const Cards& c = drawn.cards;
    Analysis lit = drawn.a;
    bool failed = false;
    auto check = [&](const Analysis& t) { failed = failed || !tableFault(t, c).empty(); };
    const bool defined = literal::rebuild(lit, c.slots, c.n, [&](Analysis& t, int s, int r) {
      literal::moveToGroup(t, s, r);
      check(t);
    });
    failed = failed || !defined;
    check(lit);
    literal::classify(lit, c.slots, c.n);
    literal::keepValues(lit, c.slots, c.n);
    literal::deadwood(lit, c.slots, c.n, knockMax);
    const int litPos = literal::choosePosition(lit, rng);
    failed = failed || !discardFault(lit, c, litPos).empty();
    return {litPos, failed};
  }

  // The discard choice on both sides from the same tables and random source;
  // the game's position, 0 (after a failure) when it names no card. Where the
  // rules failed along their own path, the game may instead throw their own
  // discard, weighed against the mended one, so it departs from their choice
  // on its mended tables; the whole path is compared in discardPaths.
  int discardChoiceCompared(Side& me, Random& rng, const RulesDiscard& rules) {
    const int turnsBefore = me.a.DISCTURNS;
    Analysis lit = me.a;
    Random litRng = rng;
    const int litPos = literal::choosePosition(lit, litRng);
    const int pos = choosePosition(me.a, rng);
    const bool theirOwn = rules.failed && pos == rules.pos;
    std::string why = discardFault(lit, me.cards, litPos);
    if (why.empty() && theirOwn) why = "the rules' own discard";
    cmp_.decision(kDiscardChoice, litPos == pos && lit == me.a, why, me.cards);
    cmp_.discardPaths(me.cards, pos, rules.pos, rules.failed, turnsBefore);
    cmp_.gameCheck(kDiscardChoice, !rules.failed || detail::rulesMayFail(lit), me.cards,
                   "the rules fail on cards the game takes them never to fail on");
    if (pos >= 1 && pos <= me.cards.n) {
      cmp_.gameCheck(kDiscardChoice,
                     me.a.HVAL[pos] < 8 || canSpare(me.a, me.cards, pos) || theirOwn, me.cards,
                     "the game gives up a card its melds need");
      return pos;
    }
    ADD_FAILURE() << "the game's discard names no card: " << handText(me.cards);
    return 0;
  }

  // Discards the card at `pos`: the removal compared, the evaluation of the
  // ten left, and the knock decision.
  bool discardCompared(Side& me, int pos, int knockMax) {
    const int discard = me.cards.slots[pos];
    for (int i = pos; i < 11; ++i) me.cards.slots[i] = me.cards.slots[i + 1];
    me.cards.slots[11] = kFiller;
    me.cards.n = 10;
    const int s = CARDSUIT[discard], r = CARDRANK[discard];
    Analysis check = me.a;
    removeDiscard(check, discard, me.cards.slots, 10);
    cmp_.tables(
        kRemoval, me.a, me.cards, discard,
        [&](Analysis& t) {
          literal::remove(t, s, r);
          literal::place(t, me.cards.slots, 10);
          return true;
        },
        [&](Analysis& t) { removeDiscard(t, discard, me.cards.slots, 10); });
    EXPECT_EQ(check, me.a) << "the comparison left the game's path at a removal";
    evaluateCompared(me.a, me.cards, knockMax);
    const bool knock = knockNow(me.a, knockMax);
    cmp_.decision(kKnockDecision, knock == literal::knockNow(me.a, knockMax), "", me.cards);
    return knock;
  }

  // Settlement with `knocker`'s cards as the knocker's and the other's as the
  // defender's, on a copy of the knocker's tables.
  void settle(const Side& knocker, const Side& defender) {
    Analysis a = knocker.a;
    clearAnalysis(a);
    Analysis check = a;
    const HandSlots& kh = knocker.cards.slots;
    buildAndOptimise(a, knocker.cards);
    valueStep(
        kClassify, a, knocker.cards, [&](Analysis& t) { literal::classify(t, kh, 10); },
        [&](Analysis& t) { classifyMelds(t, kh, 10); });
    analyseSettledHand(check, kh);
    ASSERT_EQ(check, a) << "the comparison left the game's path at a settlement";
    {
      Analysis lit = a;
      const bool defined = literal::markKnocker(lit, kh);
      markKnocker(a, kh);
      const bool same = lit == a;
      cmp_.decision(kKnockerMarks, same,
                    same || (defined && marksAreMelds(kh, lit.TAGP)) ? "" : "marks", knocker.cards);
      cmp_.gameCheck(kKnockerMarks, marksAreMelds(kh, a.TAGP), knocker.cards,
                     "the game's marks are not melds");
    }
    int count = 0;
    for (int i = 1; i <= 10; ++i) {
      if (a.TAGP[i - 1] == ' ') count += CARDVAL[CARDRANK[kh[i]]];
    }
    valueStep(
        kLayoffCodes, a, knocker.cards, [&](Analysis& t) { literal::prepareLayoff(t, kh); },
        [&](Analysis& t) { prepareLayoff(t, kh); });
    const HandSlots& dh = defender.cards.slots;
    buildAndOptimise(a, defender.cards);
    valueStep(
        kClassify, a, defender.cards, [&](Analysis& t) { literal::classify(t, dh, 10); },
        [&](Analysis& t) { classifyMelds(t, dh, 10); });
    Analysis lit = a;
    const bool defined = literal::markDefender(lit, dh, count);
    markDefender(a, dh, count);
    const bool same = lit == a;
    cmp_.decision(kDefenderMarks, same,
                  same || (defined && marksAreMelds(dh, lit.TAGP)) ? "" : "marks", defender.cards);
    cmp_.gameCheck(kDefenderMarks, marksAreMelds(dh, a.TAGP), defender.cards,
                   "the game's marks are not melds");
  }

  Comparison& cmp_;
};

// The counts of one run, with the faults that fail it.
void report(const Comparison& cmp, const char* what, long count) {
  std::printf("%s %ld\n", what, count);
  cmp.print();
  for (int k = 0; k < kStepCount; ++k) {
    const Tally& t = cmp.tally[k];
    EXPECT_EQ(t.other, 0) << kStepNames[k] << ": the game departs from the rules "
                          << "where the rules' result can be formed";
    EXPECT_EQ(t.gameFault, 0) << kStepNames[k] << ": the game claims melds it cannot form";
  }
  EXPECT_EQ(cmp.mend.outside, 0) << "the game's discard differs from the rules' where they stand";
  EXPECT_EQ(cmp.mend.worse, 0) << "the game's discard leaves more deadwood than the rules'";
}

TEST(LiteralRules, RandomComputerTurns) {
  const long wanted = envNumber("QAV_LITERAL_TURNS", 50000);
  const long deals = envNumber("QAV_LITERAL_DEALS", 0);
  Random rng(static_cast<uint32_t>(envNumber("QAV_LITERAL_SEED", 11)));
  Comparison cmp;
  Play play(cmp);
  long hands = 0;
  for (; play.turns < wanted || hands < deals; ++hands) {
    play.hand(rng, hands % 4 == 3);
    if (::testing::Test::HasFailure()) break;
  }
  std::printf("hands dealt %ld\n", hands);
  report(cmp, "computer turns", play.turns);
  EXPECT_GT(cmp.tally[kRemoval].compared, wanted / 2);
  EXPECT_GT(cmp.tally[kMoveToGroup].compared, 0);
}

TEST(LiteralRules, MeldRichHands) {
  const long wanted = envNumber("QAV_LITERAL_HANDS", 5000);
  Random rng(static_cast<uint32_t>(envNumber("QAV_LITERAL_SEED", 11)));
  Comparison cmp;
  Play play(cmp);
  long hands = 0;
  for (; hands < wanted && !::testing::Test::HasFailure(); ++hands) play.meldRichHand(rng);
  report(cmp, "meld-rich hands", hands);
  // The hands must reach the rules' failures that the game mends.
  EXPECT_GT(cmp.tally[kRemoval].impossible + cmp.tally[kMoveToGroup].impossible, 0);
  EXPECT_GT(cmp.tally[kKnockerMarks].impossible, 0);
}

}  // namespace
}  // namespace qav::testing
