// Automatic meld marks at settlement: the knocker's melds, the codes that show
// the defender's analysis the knocker's runs, and the defender's melds and
// layoff onto the knocker's runs and groups of three.
#include "game/strategy/automark.h"

#include <string_view>

#include "game/cards.h"
#include "game/strategy/internal.h"

namespace qav {

namespace {

constexpr std::string_view kMarks = MARKS;
constexpr int kHandSize = 10;

// The mark of meld m (1..3). A marking that counts a fourth meld is not a
// real one and is replaced (see markMelds); until then it shares the third
// meld's mark rather than reading past the meld digits.
char meldMark(int m) {
  return kMarks[m <= 3 ? m - 1 : 2];
}

void setMark(Analysis& a, int s, int r, char mark) {
  const int pos = a.CDB[s][r];
  if (pos >= 1 && pos <= kHandSize) a.TAGP[pos - 1] = mark;
}

// The group cards of rank r: the cards outside runs (CDA 1 or 2).
void markGroup(Analysis& a, int r, char mark, int16_t code) {
  for (int t = 1; t <= 4; ++t) {
    if (a.CDA[t][r] == 1 || a.CDA[t][r] == 2) {
      setMark(a, t, r, mark);
      a.CDA[t][r] = code;
    }
  }
}

// Every meld number marks one run or one group of three or more cards (the
// count then is right), and there are no more than three of them.
bool marksNameMelds(const Analysis& a, const HandSlots& hand, int melds) {
  if (melds > 3) return false;
  for (char m : kMarks.substr(0, 3)) {
    int count = 0, first = 0, last = 0;
    bool group = true, run = true;
    for (int j = 1; j <= kHandSize; ++j) {
      if (a.TAGP[j - 1] != m) continue;
      const int c = hand[j];
      if (count > 0) {
        group = group && CARDRANK[c] == CARDRANK[first];
        run = run && CARDSUIT[c] == CARDSUIT[last] && CARDRANK[c] == CARDRANK[last] + 1;
      } else {
        first = c;
      }
      last = c;
      ++count;
    }
    if (count > 0 && (count < 3 || (!group && !run))) return false;
  }
  return true;
}

// Whose melds are marked: the knocker's run cards get minus their run length
// and its group cards 0; the defender's get its run and group codes.
enum class Side { kKnocker, kDefender };

// Marks the claimed melds as a layout of the hand lays them out, numbered in
// hand order of their first cards.
void markLaidOut(Analysis& a, const HandSlots& hand, const detail::MeldLayout& layout, Side side) {
  const bool knocker = side == Side::kKnocker;
  using L = detail::MeldLayout;
  a.TAGP.assign(kHandSize, kBlankMark);
  int m = 0;
  for (int j = 1; j <= kHandSize; ++j) {
    const int s = CARDSUIT[hand[j]], r = CARDRANK[hand[j]];
    if (a.TAGP[j - 1] != kBlankMark || layout.part[s][r] == L::kNone) continue;
    const char mark = meldMark(++m);
    if (layout.part[s][r] == L::kGroup) {
      for (int t = 1; t <= 4; ++t) {
        if (layout.part[t][r] != L::kGroup) continue;
        setMark(a, t, r, mark);
        a.CDA[t][r] = knocker ? 0 : kDefenderGroupCode;
      }
      continue;
    }
    int x = r;
    while (layout.part[s][x] == L::kRunNext) --x;
    do {
      setMark(a, s, x, mark);
      a.CDA[s][x] = knocker ? knockerRunCode(a.CDA[s][x]) : kDefenderRunCode;
      ++x;
    } while (layout.part[s][x] == L::kRunNext);
  }
}

// The melds by the tables: a group takes the cards of its rank outside runs;
// a run the cards of its length, from its top for the knocker, and for the
// defender from its first card in hand order (its top) downward. Returns the
// number of melds.
int markByTables(Analysis& a, const HandSlots& hand, Side side) {
  const bool knocker = side == Side::kKnocker;
  a.TAGP.assign(kHandSize, kBlankMark);
  int m = 0;
  for (int j = 1; j <= kHandSize; ++j) {
    if (a.TAGP[j - 1] != kBlankMark) continue;
    const int s = CARDSUIT[hand[j]], r = CARDRANK[hand[j]];
    if (a.HVAL[j] == kGroupCardValue) {
      markGroup(a, r, meldMark(++m), knocker ? 0 : kDefenderGroupCode);
    } else if (a.HVAL[j] == kRunCardValue) {
      const char mark = meldMark(++m);
      auto& cda = a.CDA[s];
      const int16_t len = cda[r];
      int x = r;
      while (knocker && cda[x - 1] == len) --x;
      for (; cda[x] == len; ++x) {
        setMark(a, s, x, mark);
        cda[x] = knocker ? knockerRunCode(len) : kDefenderRunCode;
      }
    }
  }
  return m;
}

// The melds of a settled hand as the tables mark them, where those marks are
// real melds. They are not where the tables leave a card counted both in a
// run and among its rank's free cards (the group then takes too few cards),
// or where a run's top card kept a shorter length than the cards below it
// (the run stops at it); the melds are then marked as the hand lays them out.
void markMelds(Analysis& a, const HandSlots& hand, Side side) {
  Analysis marked = a;
  const int melds = markByTables(marked, hand, side);
  detail::MeldLayout layout;
  if (marksNameMelds(marked, hand, melds) || !detail::layOutClaims(a, layout)) {
    a = marked;
  } else {
    markLaidOut(a, hand, layout, side);
  }
}

// How far a defender's free card reaches along its suit.
struct Reach {
  int end;          // the last rank of the chain
  bool touchesRun;  // the next card beyond it is a knocker's run card
};

// Walks from rank r toward the King (step -1) or the Ace (step +1) through the
// defender's own same-suit cards that are not in one of its groups, until a
// knocker's run card, a gap, or the end of the suit.
Reach walkChain(const Analysis& a, int s, int r, int step) {
  const int last = step < 0 ? 1 : 13;
  int x = r;
  while (x != last) {
    const int next = a.CDA[s][x + step];
    if (isKnockerRun(next)) return {x, true};
    if (next == 0 || a.CDR[x + step] > 2) break;
    x += step;
  }
  return {x, false};
}

}  // namespace

void analyseSettledHand(Analysis& a, const HandSlots& hand) {
  buildHand(a, hand, kHandSize);
  placeHand(a, hand, kHandSize);
  optimiseMelds(a);
  classifyMelds(a, hand, kHandSize);
}

void markKnocker(Analysis& a, const HandSlots& hand) {
  markMelds(a, hand, Side::kKnocker);
  for (int j = 1; j <= kHandSize; ++j) {
    if (a.TAGP[j - 1] == kBlankMark) a.CDA[CARDSUIT[hand[j]]][CARDRANK[hand[j]]] = 0;
  }
  for (int r = 1; r <= 13; ++r) a.KNOCKCDR[r] = a.CDR[r];
}

void prepareLayoff(Analysis& a, const HandSlots& hand) {
  for (int r = 1; r <= 13; ++r) a.CDCT[r] = a.CDP[r] = a.CDR[r] = a.CDGONE[r] = 0;
  for (int j = 1; j <= kHandSize; ++j) {
    const size_t g = kMarks.find(a.TAGP[j - 1]) + 1;  // 0 for a character not in MARKS
    a.CDA[CARDSUIT[hand[j]]][CARDRANK[hand[j]]] = static_cast<int16_t>(g >= 1 && g < 4 ? g : 0);
  }
  for (int j = 1; j <= kHandSize; ++j) {
    const int s = CARDSUIT[hand[j]], r = CARDRANK[hand[j]];
    auto& cda = a.CDA[s];
    const int16_t g = cda[r];
    if (g <= 0) continue;
    if (cda[r + 1] == g) {
      // A run: the first of its cards in hand order is its top.
      for (int x = r; cda[x] == g; ++x) cda[x] = knockerRunCode(g);
    } else {
      // A group is known to the layoff only through KNOCKCDR.
      for (int t = 1; t <= 4; ++t) {
        if (a.CDA[t][r] == g) a.CDA[t][r] = 0;
      }
    }
  }
}

void markDefender(Analysis& a, const HandSlots& hand, int knockCount) {
  markMelds(a, hand, Side::kDefender);
  if (knockCount == 0) return;  // nothing is laid off on a gin
  for (int j = 1; j <= kHandSize; ++j) {
    if (a.TAGP[j - 1] != kBlankMark) continue;
    const int s = CARDSUIT[hand[j]], r = CARDRANK[hand[j]];
    const Reach up = walkChain(a, s, r, -1), down = walkChain(a, s, r, +1);
    int lo = up.end, hi = down.end;
    if (!up.touchesRun && !down.touchesRun) {
      if (a.KNOCKCDR[r] != 3) continue;
      lo = hi = r;  // the fourth card of the knocker's group of three
    }
    for (int x = lo; x <= hi; ++x) {
      setMark(a, s, x, kLayoffMark);
      a.CDA[s][x] = kLaidOffCode;
    }
  }
}

}  // namespace qav
