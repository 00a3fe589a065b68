// The analysis rules as written, step by step, for the comparison test. Kept
// apart from the game's code on purpose: a fault copied into both would hide.
#include "tests/strategy/literal_analysis.h"

#include <algorithm>
#include <string_view>

#include "game/cards.h"

namespace qav::literal {

namespace {

// Refreshes the free cards per rank: those held less those counted in runs. The group tests read
// CDR, so it has to follow changes to CDCT or CDP.
void recomputeCdr(Analysis& a) {
  for (int r = 1; r <= 13; ++r) a.CDR[r] = static_cast<int16_t>(a.CDCT[r] - a.CDP[r]);
}

}  // namespace

// Joins the new card to the sequences on both sides, using the lengths stored in the cards next to
// it. Rank 1 is the King and 13 the Ace, so r - 1 is the card above. The card's old CDA must not
// be 3 or more, or the loop at the end could not count it into CDP.
void insert(Analysis& a, int s, int r) {
  auto& cda = a.CDA[s];
  int len = 1, lo = r, hi = r;
  if (r > 1 && cda[r - 1] > 0) {
    lo = r - cda[r - 1];
    len += cda[r - 1];
  }
  if (r < 13 && cda[r + 1] > 0) {
    hi = r + cda[r + 1];
    len += cda[r + 1];
  }
  // The count goes up and the card becomes a sequence of one before the trimming, so the new card
  // can itself complete three free cards of its rank and be trimmed with a valid length.
  a.CDCT[r] += 1;
  cda[r] = 1;
  if (len > 3) {
    // An end card whose rank has three free cards is left to that group while the run stays at
    // three or more. With 9S 8S 7S 6H 6D held, a new 6S has three free sixes: len drops from 4 to
    // 3 and 6S keeps CDA 1.
    while (len > 3 && a.CDCT[lo] - a.CDP[lo] == 3) {
      len -= 1;
      lo += 1;
    }
    while (len > 3 && a.CDCT[hi] - a.CDP[hi] == 3) {
      len -= 1;
      hi -= 1;
    }
  }
  for (int j = lo; j <= hi; ++j) {
    // The old length tells whether the card was already counted in a run, so it is tested before
    // being overwritten. Adding 7S to 9S 8S raises CDP for three ranks; adding 6S after that
    // raises it for the six alone.
    if (len >= 3 && cda[j] < 3) a.CDP[j] += 1;
    cda[j] = static_cast<int16_t>(len);
  }
}

// Splits the sequence around the card and relabels each side by its own length. Taking 7S from 9S
// 8S 7S 6S 5S leaves 2 and 2, so the four neighbours leave CDP along with the seven. CDB is
// untouched, so positions need a new place once the hand has shifted.
void remove(Analysis& a, int s, int r) {
  auto& cda = a.CDA[s];
  a.CDCT[r] -= 1;
  int nUp = 0;
  while (cda[r - 1 - nUp] > 0) ++nUp;
  int nDown = 0;
  while (cda[r + 1 + nDown] > 0) ++nDown;
  for (int k = 1; k <= nUp; ++k) {
    if (nUp < 3 && cda[r - k] >= 3) a.CDP[r - k] -= 1;
    cda[r - k] = static_cast<int16_t>(nUp);
  }
  for (int k = 1; k <= nDown; ++k) {
    if (nDown < 3 && cda[r + k] >= 3) a.CDP[r + k] -= 1;
    cda[r + k] = static_cast<int16_t>(nDown);
  }
  // The card's own length is still the old one here; writing -1 first would lose the fact that it
  // was counted in a run. The -1 then stops the length walks and keeps outs from counting the card
  // as one that may still come.
  if (cda[r] >= 3) a.CDP[r] -= 1;
  a.CDGONE[r] += 1;
  cda[r] = -1;
  recomputeCdr(a);
}

// Removal breaks up the run and takes the card out of CDP; putting the card back in CDCT alone
// then makes it free. For 9S out of 9S 8S 7S beside 9H 9D, CDR of the nines goes from 2 to 3, and
// 8S 7S become a two-card sequence.
void moveToGroup(Analysis& a, int s, int r) {
  remove(a, s, r);
  a.CDA[s][r] = 1;
  a.CDCT[r] += 1;
  a.CDGONE[r] -= 1;
  recomputeCdr(a);
}

namespace {

// Pass 1's cost of taking run card (s, r) out of its run.
int runCardCost(const Analysis& a, int s, int r) {
  const auto& cda = a.CDA[s];
  int lo = r;
  while (cda[lo - 1] == cda[r]) --lo;
  int hi = r;
  while (cda[hi + 1] == cda[r]) ++hi;
  int cost = 0;
  if (r - lo < 3) {
    for (int x = lo; x < r; ++x) cost += RANKNUM[x];
  }
  if (hi - r < 3) {
    for (int x = r + 1; x <= hi; ++x) cost += RANKNUM[x];
  }
  return cost;
}

// Moves, rank by rank and suit by suit, each card that lies in a run (CDA
// above 2) at the moment it is reached.
void moveRanks(Analysis& a, int first, int last, const Mover& move) {
  for (int j = first; j <= last; ++j) {
    for (int s = 1; s <= 4; ++s) {
      // An earlier move may already have cut this card's run below three. The card is then free
      // without a move of its own, as 8S and 7S are once 9S has left a three-card run.
      if (a.CDA[s][j] > 2) move(a, s, j);
    }
  }
}

}  // namespace

bool optimise(Analysis& a, const Mover& move) {
  bool defined = true;
  // Pass 1 weighs, for each rank, the free cards a group would save (g) against the cards its run
  // cards would strand. Moves change the tables at once, so later ranks are judged on the new
  // state.
  for (int r = 1; r <= 13; ++r) {
    if (a.CDCT[r] <= 0 || (a.CDR[r] != 1 && a.CDR[r] != 2)) continue;
    int suits = 0;
    for (int s = 1; s <= 4; ++s) {
      if (a.CDA[s][r] == 1 || a.CDA[s][r] == 2) ++suits;
    }
    const int g = RANKNUM[r] * suits;
    int listSuit[4] = {}, listCost[4] = {}, listed = 0;
    for (int s = 1; s <= 4; ++s) {
      if (a.CDA[s][r] >= 3) {
        listSuit[listed] = s;
        listCost[listed] = runCardCost(a, s, r);
        ++listed;
      }
    }
    if (a.CDR[r] == 2) {
      if (listed == 0) continue;
      int best = 0;
      for (int k = 1; k < listed; ++k) {
        // The strict comparison keeps the first suit when costs are equal.
        if (listCost[k] < listCost[best]) best = k;
      }
      // On equal worth the move is made only if the next rank also has two free cards and one in a
      // run, so that it stands one card short of a group as well.
      if (g > listCost[best] || (g == listCost[best] && a.CDR[r + 1] == 2 && a.CDCT[r + 1] == 3)) {
        move(a, listSuit[best], r);
      }
    } else if (a.CDR[r] == 1 && a.CDP[r] == 2) {
      if (listed < 2) {
        defined = false;
        continue;
      }
      // One free card needs both run cards to make three. The two lie in different suits, so the
      // first move cannot alter the second cost. Unlike the single move, equality is enough here.
      if (g >= listCost[0] + listCost[1]) {
        move(a, listSuit[0], r);
        move(a, listSuit[1], r);
      }
    }
  }
  // Pass 2 turns three parallel runs into groups when one of the ranks holds all four suits. With
  // 9 8 7 in three suits and a fourth nine, the runs leave that nine over, while the groups take
  // it in.
  for (int r = 1; r <= 10; ++r) {
    if (a.CDP[r] == 3 && a.CDP[r + 1] == 3 && a.CDP[r + 2] == 3 &&
        (a.CDCT[r] == 4 || a.CDCT[r + 1] == 4 || a.CDCT[r + 2] == 4)) {
      moveRanks(a, r, r + 2, move);
    }
  }
  // Pass 3 handles two or more runs that start at the same rank, with one free card at that rank
  // and one at the next. If 9S 8S 7S, 9H 8H 7H and 9D 8D get this far, the runs leave 17 and the
  // groups of nines and eights leave 14.
  for (int r = 1; r <= 11; ++r) {
    if (a.CDP[r] >= 2 && a.CDP[r - 1] == 0 && a.CDR[r] == 1 && a.CDR[r + 1] == 1) {
      moveRanks(a, r, r + 1, move);
    }
  }
  return defined;
}

void build(Analysis& a, const HandSlots& hand, int n) {
  for (int i = 1; i <= n; ++i) insert(a, CARDSUIT[hand[i]], CARDRANK[hand[i]]);
  // One refresh at the end is enough, because insert works out free cards from CDCT and CDP and
  // never reads CDR.
  recomputeCdr(a);
}

void place(Analysis& a, const HandSlots& hand, int n) {
  // Clearing the whole table makes 0 mean "not in this hand", which the keep values and setTag
  // rely on.
  for (int s = 1; s <= 4; ++s) {
    for (int r = 1; r <= 13; ++r) a.CDB[s][r] = 0;
  }
  for (int i = 1; i <= n; ++i)
    a.CDB[CARDSUIT[hand[i]]][CARDRANK[hand[i]]] = static_cast<int16_t>(i);
}

bool rebuild(Analysis& a, const HandSlots& hand, int n, const Mover& move) {
  // Insertion adds to what it finds, so old lengths and counts must go first. Only the hand's own
  // cards are cleared in CDA, which keeps the -1 of cards already gone.
  for (int i = 1; i <= n; ++i) a.CDA[CARDSUIT[hand[i]]][CARDRANK[hand[i]]] = 0;
  for (int r = 1; r <= 13; ++r) {
    a.CDCT[r] = 0;
    a.CDP[r] = 0;
    a.CDR[r] = 0;
  }
  build(a, hand, n);
  place(a, hand, n);
  return optimise(a, move);
}

void classify(Analysis& a, const HandSlots& hand, int n) {
  // Slot 11 is cleared even for ten cards, so no value from the eleven-card hand lingers.
  for (int i = 1; i <= 11; ++i) {
    a.HVAL[i] = 0;
    a.CDPOS[i] = 0;
  }
  int count = 0;
  a.FIRST4 = 0;
  for (int i = 1; i <= n; ++i) {
    const int s = CARDSUIT[hand[i]], r = CARDRANK[hand[i]];
    // A run card gets 9 even when its rank also has three free cards, since those form the group
    // without it.
    if (a.CDA[s][r] > 2) {
      a.HVAL[i] = 9;
    } else if (a.CDR[r] > 2) {
      a.HVAL[i] = 8;
    }
    if (a.CDA[s][r] > 3 || a.CDR[r] == 4) {
      ++count;
      if (count == 1) a.FIRST4 = static_cast<int16_t>(i);
    }
  }
  // Counts cards in long melds by fours: a run of five gives 5 / 4 = 1, a run of four with a group
  // of four gives 2.
  a.FOURMELD = static_cast<int16_t>(count / 4);
}

void keepValues(Analysis& a, const HandSlots& hand, int n) {
  // Raises a value but never lowers one, so melded cards keep their 8 or 9 when a whole rank is
  // valued.
  auto atLeast = [&](int pos, int v) {
    if (a.HVAL[pos] < v) a.HVAL[pos] = static_cast<int16_t>(v);
  };
  for (int i = 1; i <= n; ++i) {
    if (a.HVAL[i] != 0) continue;
    const int s = CARDSUIT[hand[i]], r = CARDRANK[hand[i]];
    // Looks only from the upper card of a two-card sequence to the lower one, so each such
    // sequence is handled from one end.
    if (a.CDA[s][r] != 2 || a.CDA[s][r + 1] != 2) continue;
    if (a.CDR[r] == 1 && a.CDR[r + 1] == 1) {
      a.HVAL[i] = 2;
      a.HVAL[a.CDB[s][r + 1]] = 2;
    } else if (a.CDR[r] == 3 || a.CDR[r + 1] == 3) {
      // nothing
    } else {
      const int v = (a.CDR[r] == 2 && a.CDR[r + 1] == 2) ? 6 : 4;
      for (int x = r; x <= r + 1; ++x) {
        for (int t = 1; t <= 4; ++t) {
          if (a.CDA[t][x] == 1 || a.CDA[t][x] == 2) atLeast(a.CDB[t][x], v);
        }
      }
    }
  }
  for (int i = 1; i <= n; ++i) {
    if (a.HVAL[i] != 0) continue;
    const int r = CARDRANK[hand[i]];
    if (a.CDR[r] != 2) continue;
    // Suits not held have position 0, so their write lands in slot 0, outside the hand.
    for (int t = 1; t <= 4; ++t) atLeast(a.CDB[t][r], 2);
  }
  for (int i = 1; i <= n; ++i) {
    if (a.HVAL[i] != 0) continue;
    const int s = CARDSUIT[hand[i]], r = CARDRANK[hand[i]];
    // A melded partner gives no value, and a partner with a value of its own keeps it. The middle
    // card is not looked at here: if it is gone, the keep value stays 1 and outs returns 0.
    if (a.CDA[s][r + 2] > 0 && r < 12) {
      const int p = a.CDB[s][r + 2];
      if (a.HVAL[p] == 0) a.HVAL[p] = 1;
      if (a.HVAL[p] < 8) a.HVAL[i] = 1;
    }
    if (r > 2 && a.CDA[s][r - 2] > 0) {
      const int p = a.CDB[s][r - 2];
      if (a.HVAL[p] < 8) a.HVAL[i] = 1;
    }
  }
}

namespace {

int outs(const Analysis& a, int s, int r) {
  const auto& cda = a.CDA[s];
  int v = 0;
  // Cards of the rank lying in runs count as held, since they cannot be drawn any more.
  if (a.CDR[r] > 1) v = 4 - a.CDCT[r] - a.CDGONE[r];
  if (((cda[r + 1] == 2 && a.CDR[r + 1] < 3) || (cda[r - 1] == 2 && a.CDR[r - 1] < 3)) &&
      cda[r] == 2) {
    int top = r;
    while (cda[top - 1] == cda[r]) --top;
    int bottom = r;
    while (cda[bottom + 1] == cda[r]) ++bottom;
    // An open end counts only if it is on the board and its card is still unmarked: K Q can grow
    // only by the Jack, so it has one out.
    if (top - 1 >= 1 && cda[top - 1] == 0) ++v;
    if (bottom + 1 <= 13 && cda[bottom + 1] == 0) ++v;
    return v;
  }
  if (cda[r + 2] > 0 && cda[r + 2] < 3 && a.CDR[r + 2] < 3 && cda[r + 1] == 0) ++v;
  if (r > 1 && cda[r - 2] > 0 && cda[r - 2] < 3 && a.CDR[r - 2] < 3 && cda[r - 1] == 0) ++v;
  return v;
}

}  // namespace

void deadwood(Analysis& a, const HandSlots& hand, int n, int knockMax) {
  a.NUNMELD = 0;
  a.DEADWOOD = 0;
  a.MAXHVAL = 0;
  // The zeros behind the last unmelded card end the value scans in choosePosition.
  for (int k = 1; k <= 12; ++k) a.DWVAL[k] = 0;
  // Starts above any possible number of outs, so the first card offered always sets the minimum.
  a.MINOUTS = 10;
  a.NCAND = 0;
  for (int i = 1; i <= n; ++i) {
    if (a.HVAL[i] >= 8) continue;
    const int s = CARDSUIT[hand[i]], r = CARDRANK[hand[i]];
    if (a.HVAL[i] > a.MAXHVAL) a.MAXHVAL = a.HVAL[i];
    a.NUNMELD += 1;
    a.DWVAL[a.NUNMELD] = CARDVAL[r];
    a.DWPOS[a.NUNMELD] = static_cast<int16_t>(i);
    a.DEADWOOD += CARDVAL[r];
    if (a.HVAL[i] != 0) a.CDPOS[i] = static_cast<int16_t>(outs(a, s, r));
  }
  // Tests the count that would remain after throwing the first unmelded card; -1 stands for yes.
  a.CANKNOCK = (a.DEADWOOD - a.DWVAL[1] <= knockMax) ? -1 : 0;
}

namespace {

// Keeps a list of the positions with the fewest outs. Outs of 2, 1, 3, 1 leave the second and
// fourth: the 1 empties the list, the later 1 joins it.
void offer(Analysis& a, int p) {
  if (a.CDPOS[p] < a.MINOUTS) {
    a.MINOUTS = a.CDPOS[p];
    a.NCAND = 0;
  }
  if (a.CDPOS[p] == a.MINOUTS) {
    a.NCAND += 1;
    a.DISCAND[a.NCAND] = static_cast<int16_t>(p);
  }
}

}  // namespace

int choosePosition(Analysis& a, Random& rng) {
  if (a.NUNMELD <= 4) {
    if (a.NUNMELD == 0) return a.FIRST4;
    int h = 10, hPos = 0, o = 10, oPos = 0;
    for (int k = 1; k <= a.NUNMELD; ++k) {
      const int p = a.DWPOS[k];
      if (a.HVAL[p] < h) {
        h = a.HVAL[p];
        hPos = p;
      }
      if (a.CDPOS[p] < o) {
        o = a.CDPOS[p];
        oPos = p;
      }
    }
    // Three unmelded cards that are all worth more than 2 are kept, and a long meld gives up a
    // card instead.
    if (a.NUNMELD == 3 && h > 2 && a.FIRST4 != 0) return a.FIRST4;
    if (o == 0) return oPos;
    return hPos;
  }
  // Only discards with more than four unmelded cards are counted, so the knock rule's early phase
  // can outlast the actual number of turns.
  a.DISCTURNS += 1;
  const int t = a.DISCTURNS;
  bool found = false;
  if (t >= 6) {
    // The scan ends at the first value below 8; cards behind it are not offered. An empty result
    // falls through to the wider scans.
    for (int k = 1; k <= 12 && a.DWVAL[k] >= 8; ++k) offer(a, a.DWPOS[k]);
    found = a.NCAND > 0;
  }
  if (!found && (t <= 2 || t >= 6)) {
    for (int k = 1; k <= 12 && a.DWVAL[k] > 5; ++k) offer(a, a.DWPOS[k]);
    found = a.NCAND > 0;
  }
  if (!found) {
    for (int k = 1; k <= a.NUNMELD; ++k) offer(a, a.DWPOS[k]);
  }
  if (t <= 2 || t >= 6) return a.DISCAND[rng.upTo(a.NCAND)];
  return a.DISCAND[1];
}

// The first rule that fits decides, and its number is part of the result, so reordering the tests
// changes the answer even where take stays the same.
DrawDecision decideDraw(const Analysis& a, int pileTop) {
  const int s = CARDSUIT[pileTop], r = CARDRANK[pileTop];
  const int A = a.CDA[s][r - 1], B = a.CDA[s][r + 1];
  const int Rs = a.CDR[r], Ru = a.CDR[r - 1], Rd = a.CDR[r + 1];
  if (A < 1 && B < 1 && Rs < 1) return {false, 1};
  if ((A == 1 || A == 2) && (B == 1 || B == 2) && Rd < 3 && Ru < 3) return {true, 2};
  // With a long meld already there and no knock in reach, lengthening a meld is not reason enough
  // to take the card.
  if ((a.FOURMELD == 0 || a.CANKNOCK != 0) && (A > 2 || B > 2 || Rs > 2)) return {true, 3};
  if (r < 12 && B == 2 && Rd < 3 && a.CDR[r + 2] < 3) return {true, 4};
  if (r > 2 && A == 2 && Ru < 3 && a.CDR[r - 2] < 3) return {true, 5};
  if (Rs == 2) return {true, 6};
  // The card lets a three-card run shift down by one: its top card can join the two free cards of
  // its rank while the other two and the new card remain a run.
  if (r > 3 && A > 2 && Ru < 2 && a.CDR[r - 2] < 2 && a.CDR[r - 3] == 2) return {true, 7};
  if (r < 11 && B > 2 && Rd < 2 && a.CDR[r + 2] < 2 && a.CDR[r + 3] == 2) return {true, 8};
  return {false, 9};
}

bool knockNow(const Analysis& a, int knockMax) {
  if (a.DEADWOOD > knockMax) return false;
  // Past the early phase, a single card worth 5 or more waits for gin, while one worth 4 or less
  // knocks.
  if (a.DISCTURNS <= 4 || a.NUNMELD > 3 || a.DEADWOOD <= 4) return true;
  if (a.MAXHVAL < 2 && a.NUNMELD > 1) return true;
  return false;
}

namespace {

constexpr std::string_view kMarks = "123P ";

// The next meld's mark: character m of the alphabet (a blank past its end);
// false once past the three meld digits.
bool nextMeld(int& m, char& mark) {
  ++m;
  mark = m <= static_cast<int>(kMarks.size()) ? kMarks[m - 1] : ' ';
  return m <= 3;
}

void setTag(Analysis& a, int s, int r, char mark) {
  const int p = a.CDB[s][r];
  if (p >= 1 && p <= 10) a.TAGP[p - 1] = mark;
}

// The cards of rank r with CDA 1 or 2 get the mark and the code.
void markGroupCards(Analysis& a, int r, char mark, int16_t code) {
  for (int t = 1; t <= 4; ++t) {
    if (a.CDA[t][r] == 1 || a.CDA[t][r] == 2) {
      setTag(a, t, r, mark);
      a.CDA[t][r] = code;
    }
  }
}

}  // namespace

bool markKnocker(Analysis& a, const HandSlots& hand) {
  a.TAGP = std::string(10, ' ');
  bool defined = true;
  int m = 0;
  for (int j = 1; j <= 10; ++j) {
    if (a.TAGP[j - 1] != ' ') continue;
    const int s = CARDSUIT[hand[j]], r = CARDRANK[hand[j]];
    char mark = ' ';
    if (a.HVAL[j] == 8) {
      // nextMeld stands before && so that it runs, and sets the mark, even after an earlier
      // failure.
      defined = nextMeld(m, mark) && defined;
      markGroupCards(a, r, mark, 0);
    } else if (a.HVAL[j] == 9) {
      defined = nextMeld(m, mark) && defined;
      auto& cda = a.CDA[s];
      const int16_t len = cda[r];
      int x = r;
      while (cda[x - 1] == len) --x;
      for (; cda[x] == len; ++x) {
        setTag(a, s, x, mark);
        // The negative length ends the walk for good and sets the run apart from cards still to be
        // marked.
        cda[x] = static_cast<int16_t>(-len);
      }
    }
  }
  for (int j = 1; j <= 10; ++j) {
    if (a.TAGP[j - 1] == ' ') a.CDA[CARDSUIT[hand[j]]][CARDRANK[hand[j]]] = 0;
  }
  // Saved here because prepareLayoff clears CDR, and markDefender still needs to know which ranks
  // the knocker grouped.
  for (int r = 1; r <= 13; ++r) a.KNOCKCDR[r] = a.CDR[r];
  return defined;
}

void prepareLayoff(Analysis& a, const HandSlots& hand) {
  for (int r = 1; r <= 13; ++r) {
    a.CDCT[r] = 0;
    a.CDP[r] = 0;
    a.CDR[r] = 0;
    a.CDGONE[r] = 0;
  }
  for (int j = 1; j <= 10; ++j) {
    const size_t at = kMarks.find(a.TAGP[j - 1]);
    const int g = at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
    a.CDA[CARDSUIT[hand[j]]][CARDRANK[hand[j]]] = static_cast<int16_t>(g < 4 ? g : 0);
  }
  for (int j = 1; j <= 10; ++j) {
    const int s = CARDSUIT[hand[j]], r = CARDRANK[hand[j]];
    const int16_t g = a.CDA[s][r];
    if (g <= 0) continue;
    // The same number on the next rank means a run, which turns negative so defender cards can be
    // joined to it. Otherwise it is a group and drops to 0; KNOCKCDR remembers it.
    if (a.CDA[s][r + 1] == g) {
      for (int x = r; a.CDA[s][x] == g; ++x) a.CDA[s][x] = static_cast<int16_t>(-g);
    } else {
      for (int t = 1; t <= 4; ++t) {
        if (a.CDA[t][r] == g) a.CDA[t][r] = 0;
      }
    }
  }
}

bool markDefender(Analysis& a, const HandSlots& hand, int knockCount) {
  a.TAGP = std::string(10, ' ');
  bool defined = true;
  int m = 0;
  for (int j = 1; j <= 10; ++j) {
    if (a.TAGP[j - 1] != ' ') continue;
    const int s = CARDSUIT[hand[j]], r = CARDRANK[hand[j]];
    char mark = ' ';
    if (a.HVAL[j] == 9) {
      defined = nextMeld(m, mark) && defined;
      auto& cda = a.CDA[s];
      const int16_t len = cda[r];
      // Walks downward only, so the run's top card has to come first in hand order.
      for (int x = r; cda[x] == len; ++x) {
        setTag(a, s, x, mark);
        cda[x] = 9;
      }
    } else if (a.HVAL[j] == 8) {
      defined = nextMeld(m, mark) && defined;
      markGroupCards(a, r, mark, 8);
    }
  }
  // A count of 0 is gin, against which nothing may be laid off.
  if (knockCount == 0) return defined;
  for (int j = 1; j <= 10; ++j) {
    if (a.TAGP[j - 1] != ' ') continue;
    const int s = CARDSUIT[hand[j]], r = CARDRANK[hand[j]];
    auto& cda = a.CDA[s];
    int lo = r;
    bool extend = false;
    while (lo != 1) {
      const int v = cda[lo - 1];
      // A negative code is a knocker's run. Against 9S 8S 7S, a loose 6S meets it above, and the
      // walk below adds 5S, so both get "P".
      if (v < 0) {
        extend = true;
        break;
      }
      if (v == 0 || a.CDR[lo - 1] > 2) break;
      lo -= 1;
    }
    int hi = r;
    while (hi != 13) {
      const int v = cda[hi + 1];
      if (v < 0) {
        extend = true;
        break;
      }
      if (v == 0 || a.CDR[hi + 1] > 2) break;
      hi += 1;
    }
    if (!extend) {
      // Without a run to join, the card fits only a knocker's group of three. The range shrinks
      // back to this one card, since the walks may have widened it.
      if (a.KNOCKCDR[r] != 3) continue;
      lo = hi = r;
    }
    for (int x = lo; x <= hi; ++x) {
      setTag(a, s, x, 'P');
      cda[x] = 7;
    }
  }
  return defined;
}

}  // namespace qav::literal
