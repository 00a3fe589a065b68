// The discard choice on the 11 cards after a draw: with few unmelded cards the
// weakest one deterministically; with five or more, the candidates with the
// fewest outs among the high cards, picked at random early and late in the
// hand and the highest-ranked one in between. Where the tables were mended,
// the choice is weighed against the one the rules as written lead to
// (discard_weighing.cpp).
#include "game/strategy/decisions.h"
#include "game/strategy/internal.h"

namespace qav {

namespace {

// A position joins the candidates when its outs are the fewest seen so far; a
// new minimum starts the list afresh.
void offer(Analysis& a, int pos) {
  if (a.CDPOS[pos] < a.MINOUTS) {
    a.MINOUTS = a.CDPOS[pos];
    a.NCAND = 0;
  }
  if (a.CDPOS[pos] == a.MINOUTS) {
    ++a.NCAND;
    a.DISCAND[a.NCAND] = static_cast<int16_t>(pos);
  }
}

// Offers the unmelded cards, highest first, while their count value is at
// least `minValue` (DWVAL is non-increasing and 0 after the last one).
void offerWhileWorth(Analysis& a, int minValue) {
  for (int k = 1; k <= 12 && a.DWVAL[k] >= minValue; ++k) offer(a, a.DWPOS[k]);
}

// The top card of a run of four or more that the melds can spare, for a hand
// that counted no card for a four-card meld. That happens when a long run's
// top cards were left to groups of three and kept a shorter length than the
// run below them: they still extend it. Runs are read as chains of run
// lengths (3 or more).
int spareRunCard(const Analysis& a) {
  for (int r = 1; r <= 13; ++r) {
    for (int s = 1; s <= 4; ++s) {
      if (a.CDA[s][r] < 3 || a.CDA[s][r - 1] >= 3) continue;
      int bottom = r;
      while (a.CDA[s][bottom + 1] >= 3) ++bottom;
      if (bottom - r >= 3 && detail::canSpare(a, s, r)) return a.CDB[s][r];
    }
  }
  return 0;
}

// The card a long meld gives up. FIRST4 names the first card counted for a
// meld of four or more. Where the tables count a card both in a run and among
// its rank's free cards, that card can be one its group needs; then the next
// counted card that the melds can spare goes instead, or failing that the top
// of a long run. 0 when no card can be spared.
int spareMeldCard(const Analysis& a) {
  for (int pos = a.FIRST4; pos >= 1 && pos <= 11; ++pos) {
    for (int s = 1; s <= 4; ++s) {
      for (int r = 1; r <= 13; ++r) {
        if (a.CDB[s][r] != pos || (a.CDA[s][r] <= 3 && a.CDR[r] != 4)) continue;
        if (detail::canSpare(a, s, r)) return pos;
      }
    }
  }
  return spareRunCard(a);
}

// The spare card of a long meld: FIRST4 as the rules write it (0 where no
// card was counted for one), else one the melds can spare.
int spareCard(const Analysis& a, detail::DiscardRule rule) {
  if (rule == detail::DiscardRule::kAsWritten) return a.FIRST4;
  const int spare = spareMeldCard(a);
  return spare != 0 ? spare : a.FIRST4;
}

int fewUnmelded(const Analysis& a, detail::DiscardRule rule) {
  // Every card melded: give up the spare card of a long meld.
  if (a.NUNMELD == 0) return spareCard(a, rule);
  int lowKeep = 10, lowKeepPos = 0;
  int lowOuts = 10, lowOutsPos = 0;
  for (int k = 1; k <= a.NUNMELD; ++k) {
    const int p = a.DWPOS[k];
    if (a.HVAL[p] < lowKeep) {
      lowKeep = a.HVAL[p];
      lowKeepPos = p;
    }
    if (a.CDPOS[p] < lowOuts) {
      lowOuts = a.CDPOS[p];
      lowOutsPos = p;
    }
  }
  // Three promising cards: give up the spare card of a long meld instead.
  if (a.NUNMELD == 3 && lowKeep > 2 && a.FIRST4 != 0) {
    const int spare = spareCard(a, rule);
    if (spare != 0) return spare;
  }
  if (lowOuts == 0) return lowOutsPos;
  return lowKeepPos;
}

}  // namespace

namespace detail {

DiscardChoice discardCandidates(Analysis& a, DiscardRule rule) {
  DiscardChoice c;
  c.count = 1;
  if (a.NUNMELD <= 4) {
    c.positions[1] = static_cast<int16_t>(fewUnmelded(a, rule));
    return c;
  }
  ++a.DISCTURNS;
  const int turns = a.DISCTURNS;
  const bool middle = turns >= 3 && turns <= 5;
  // In the middle of the hand the first candidate, else a random one.
  auto listed = [&] {
    c.random = !middle;
    c.count = middle ? 1 : a.NCAND;
    for (int k = 1; k <= c.count; ++k) c.positions[k] = a.DISCAND[k];
    return c;
  };
  // Late in the hand the cards worth 8 or more go first.
  if (turns >= 6) {
    offerWhileWorth(a, 8);
    if (a.NCAND > 0) return listed();
  }
  // Early (or late with nothing that high) the cards worth 6 to 10.
  if (!middle) {
    offerWhileWorth(a, 6);
    if (a.NCAND > 0) return listed();
  }
  for (int k = 1; k <= a.NUNMELD; ++k) offer(a, a.DWPOS[k]);
  return listed();
}

}  // namespace detail

int choosePosition(Analysis& a, Random& rng) {
  if (!detail::rulesMayFail(a))
    return detail::discardCandidates(a, detail::DiscardRule::kMended).pick(rng);
  const Analysis evaluated = a;
  const detail::DiscardChoice mended = detail::discardCandidates(a, detail::DiscardRule::kMended);
  return detail::weighAgainstRules(evaluated, mended).pick(rng);
}

}  // namespace qav
