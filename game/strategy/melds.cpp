// Meld detection: sequences tracked card by card as cards are inserted and
// removed, the run-or-group choice, the classification of melded cards and the
// deadwood. The results follow from the insertion order (hand order, King
// first) and these fixed rules; they are not a search for the best arrangement.
#include <algorithm>
#include <array>

#include "game/cards.h"
#include "game/strategy/analysis.h"
#include "game/strategy/internal.h"

namespace qav {

namespace {

int16_t freeCards(const Analysis& a, int r) {
  return static_cast<int16_t>(a.CDCT[r] - a.CDP[r]);
}

}  // namespace

void insertCard(Analysis& a, int s, int r) {
  auto& cda = a.CDA[s];
  // A card already in the sequences is not inserted again. Only a hand that
  // holds one card twice (the diagnostic card entry can make one) brings it
  // here, and its neighbours' lengths would then count it twice and send the
  // walk below past the table's borders.
  if (cda[r] > 0) return;
  int len = 1;
  int lo = r;  // top end of the sequence (highest-ranking card)
  int hi = r;  // bottom end
  if (r > 1 && cda[r - 1] > 0) {
    lo = r - cda[r - 1];
    len += cda[r - 1];
  }
  if (r < 13 && cda[r + 1] > 0) {
    hi = r + cda[r + 1];
    len += cda[r + 1];
  }
  ++a.CDCT[r];
  cda[r] = 1;
  // An end card whose rank holds exactly three cards outside runs is left to
  // that group, as long as the sequence stays a run. It keeps its old length.
  if (len > 3) {
    while (len > 3 && freeCards(a, lo) == 3) {
      --len;
      ++lo;
    }
    while (len > 3 && freeCards(a, hi) == 3) {
      --len;
      --hi;
    }
  }
  for (int j = lo; j <= hi; ++j) {
    if (len >= 3 && cda[j] < 3) ++a.CDP[j];
    cda[j] = static_cast<int16_t>(len);
  }
}

namespace {

// The ranks that a removal relabelled: the cards above it and the cards below
// it in its suit, each side given its own length.
struct Relabelled {
  int upFirst, upLast, downFirst, downLast;
};

// Gives cards first..last of suit s the sequence length len; a card leaving a
// run leaves the run count of its rank. A card outside runs that the new
// length puts in a run is not counted into it: it stays one of its rank's free
// cards, so a group of its rank can still have it.
void relabel(Analysis& a, int s, int first, int last, int len) {
  for (int x = first; x <= last; ++x) {
    if (len < 3 && a.CDA[s][x] >= 3) --a.CDP[x];
    a.CDA[s][x] = static_cast<int16_t>(len);
  }
}

// The removal itself: the cards directly above and below get the lengths of
// what is left on each side, the card becomes -1 and CDGONE of its rank rises.
Relabelled removeAndRelabel(Analysis& a, int s, int r) {
  auto& cda = a.CDA[s];
  --a.CDCT[r];
  // The hand cards directly above and below; the zero borders end both walks.
  int up = 0;
  while (cda[r - 1 - up] > 0) ++up;
  int down = 0;
  while (cda[r + 1 + down] > 0) ++down;
  relabel(a, s, r - up, r - 1, up);
  relabel(a, s, r + 1, r + down, down);
  if (cda[r] >= 3) --a.CDP[r];
  ++a.CDGONE[r];
  cda[r] = kDiscardedMark;
  detail::recomputeFree(a);
  return {r - up, r - 1, r + 1, r + down};
}

// A run end whose rank would hold exactly three cards outside runs without it
// is left to that group, as long as the run stays three long (as insertion
// trims a long sequence). The card keeps its length.
void leaveEndsToGroups(Analysis& a, int first, int last) {
  while (last - first + 1 > 3 && a.CDCT[first] - a.CDP[first] == 2) --a.CDP[first++];
  while (last - first + 1 > 3 && a.CDCT[last] - a.CDP[last] == 2) --a.CDP[last--];
}

// Where the relabelled tables still describe melds that can all be formed
// they stand as they are, a card counted both in a run and among its rank's
// free cards included. Where they do not (such a card is the one the group and
// the run both need, or a count left its range), every rank counts in runs
// exactly its cards of length 3 or more, and then the relabelled run's ends
// go to their groups where the run can spare them.
void keepMeldsFormable(Analysis& a, const Relabelled& side) {
  if (detail::meldsCanBeFormed(a)) return;
  for (int r = 1; r <= 13; ++r) a.CDP[r] = detail::cardsInRuns(a, r);
  leaveEndsToGroups(a, side.upFirst, side.upLast);
  leaveEndsToGroups(a, side.downFirst, side.downLast);
  detail::recomputeFree(a);
}

// Whether a move to group keeps the melds the tables claim formable (the
// game's way), or leaves the tables as the rules write them.
enum class Mend : bool { kNo, kYes };

// The run card (s, r) out of its run and back as a free card of its rank.
void moveCard(Analysis& a, int s, int r, Mend mend) {
  const Relabelled side = removeAndRelabel(a, s, r);
  a.CDA[s][r] = 1;
  ++a.CDCT[r];
  --a.CDGONE[r];
  detail::recomputeFree(a);
  if (mend == Mend::kYes) keepMeldsFormable(a, side);
}

}  // namespace

void removeCard(Analysis& a, int s, int r) {
  keepMeldsFormable(a, removeAndRelabel(a, s, r));
}

void moveToGroup(Analysis& a, int s, int r) {
  moveCard(a, s, r, Mend::kYes);
}

namespace {

// What taking the run card (s, r) out of its run would strand: the RANKNUM of
// the cards left on either side when fewer than three remain there.
int strandedCost(const Analysis& a, int s, int r) {
  const auto& cda = a.CDA[s];
  const int len = cda[r];
  int lo = r;
  while (cda[lo - 1] == len) --lo;
  int hi = r;
  while (cda[hi + 1] == len) ++hi;
  int cost = 0;
  if (r - lo < 3) {
    for (int x = lo; x < r; ++x) cost += RANKNUM[x];
  }
  if (hi - r < 3) {
    for (int x = r + 1; x <= hi; ++x) cost += RANKNUM[x];
  }
  return cost;
}

// Pass 1: one or two free cards of a rank against the runs holding its other
// cards; a run card moves to the group when the group is worth more.
void runOrGroupByRank(Analysis& a, Mend mend) {
  for (int r = 1; r <= 13; ++r) {
    if (a.CDCT[r] <= 0 || (a.CDR[r] != 1 && a.CDR[r] != 2)) continue;
    int singles = 0;
    for (int s = 1; s <= 4; ++s) {
      if (a.CDA[s][r] == 1 || a.CDA[s][r] == 2) ++singles;
    }
    const int group = RANKNUM[r] * singles;
    struct RunCard {
      int suit, cost;
    };
    std::array<RunCard, 4> list{};
    int listed = 0;
    for (int s = 1; s <= 4; ++s) {
      if (a.CDA[s][r] >= 3) list[listed++] = {s, strandedCost(a, s, r)};
    }
    if (a.CDR[r] == 2) {
      if (listed == 0) continue;
      const RunCard* best = &list[0];
      for (int k = 1; k < listed; ++k) {
        if (list[k].cost < best->cost) best = &list[k];
      }
      // On a tie the group wins only when the rank below is a pair outside
      // runs with a third card of it in a run.
      if (group > best->cost || (group == best->cost && a.CDR[r + 1] == 2 && a.CDCT[r + 1] == 3)) {
        moveCard(a, best->suit, r, mend);
      }
    } else if (a.CDP[r] == 2 && listed >= 2) {
      if (group >= list[0].cost + list[1].cost) {
        moveCard(a, list[0].suit, r, mend);
        moveCard(a, list[1].suit, r, mend);
      }
    }
  }
}

// Moves, rank by rank and suit by suit, each card of ranks first..last that
// lies in a run (CDA above 2) when it is reached. A card that an earlier move
// left in a two-card sequence stays where it is: its rank's free cards count
// it, so it is still in that rank's group.
void moveRunCardsOfRanks(Analysis& a, int first, int last, Mend mend) {
  for (int j = first; j <= last; ++j) {
    for (int s = 1; s <= 4; ++s) {
      if (a.CDA[s][j] > 2) moveCard(a, s, j, mend);
    }
  }
}

// Pass 2: three parallel runs over the same three ranks plus a fourth card of
// one of them become three groups.
void parallelRunsToGroups(Analysis& a, Mend mend) {
  for (int r = 1; r <= 10; ++r) {
    if (a.CDP[r] != 3 || a.CDP[r + 1] != 3 || a.CDP[r + 2] != 3) continue;
    if (a.CDCT[r] != 4 && a.CDCT[r + 1] != 4 && a.CDCT[r + 2] != 4) continue;
    moveRunCardsOfRanks(a, r, r + 2, mend);
  }
}

// Pass 3: two or more runs starting at a rank, with one free card at that
// rank and one at the next, become two groups.
void runStartsToGroups(Analysis& a, Mend mend) {
  for (int r = 1; r <= 11; ++r) {
    if (a.CDP[r] < 2 || a.CDP[r - 1] != 0 || a.CDR[r] != 1 || a.CDR[r + 1] != 1) continue;
    moveRunCardsOfRanks(a, r, r + 1, mend);
  }
}

void optimise(Analysis& a, Mend mend) {
  runOrGroupByRank(a, mend);
  parallelRunsToGroups(a, mend);
  runStartsToGroups(a, mend);
}

}  // namespace

void optimiseMelds(Analysis& a) {
  optimise(a, Mend::kYes);
}

namespace detail {

void optimiseAsWritten(Analysis& a) {
  optimise(a, Mend::kNo);
}

}  // namespace detail

void classifyMelds(Analysis& a, const HandSlots& hand, int n) {
  detail::requireHand(hand, n);
  for (int i = 1; i <= 11; ++i) a.HVAL[i] = a.CDPOS[i] = 0;
  int four = 0;
  a.FIRST4 = 0;
  for (int i = 1; i <= n; ++i) {
    const int s = CARDSUIT[hand[i]], r = CARDRANK[hand[i]];
    if (a.CDA[s][r] > 2) {
      a.HVAL[i] = kRunCardValue;
    } else if (a.CDR[r] > 2) {
      a.HVAL[i] = kGroupCardValue;
    }
    // A run of four or more, or a group of four, can spare a card.
    if (a.CDA[s][r] > 3 || a.CDR[r] == 4) {
      ++four;
      if (a.FIRST4 == 0) a.FIRST4 = static_cast<int16_t>(i);
    }
  }
  a.FOURMELD = static_cast<int16_t>(four / 4);
}

void countDeadwood(Analysis& a, const HandSlots& hand, int n, int knockMax) {
  detail::requireHand(hand, n);
  a.NUNMELD = a.DEADWOOD = a.MAXHVAL = 0;
  for (int k = 1; k <= 12; ++k) a.DWVAL[k] = 0;
  a.MINOUTS = 10;
  a.NCAND = 0;
  for (int i = 1; i <= n; ++i) {
    if (isMelded(a.HVAL[i])) continue;
    const int s = CARDSUIT[hand[i]], r = CARDRANK[hand[i]];
    a.MAXHVAL = std::max(a.MAXHVAL, a.HVAL[i]);
    ++a.NUNMELD;
    a.DWVAL[a.NUNMELD] = CARDVAL[r];
    a.DWPOS[a.NUNMELD] = static_cast<int16_t>(i);
    a.DEADWOOD = static_cast<int16_t>(a.DEADWOOD + CARDVAL[r]);
    if (a.HVAL[i] != 0) a.CDPOS[i] = detail::outsOf(a, s, r);
  }
  // The hand would be within the limit without its highest unmelded card.
  a.CANKNOCK = (a.DEADWOOD - a.DWVAL[1] <= knockMax) ? -1 : 0;
}

}  // namespace qav
