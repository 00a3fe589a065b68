// Automatic meld marks at settlement: the knocker's melds, the codes that show
// the defender's analysis the knocker's runs, and the defender's melds and
// layoff onto the knocker's runs and groups of three.
#include "game/strategy/automark.h"

#include <string_view>

#include "game/cards.h"

namespace qav {

namespace {

constexpr std::string_view kMarks = MARKS;
constexpr char kBlank = ' ';
constexpr char kLayoff = 'P';
constexpr int kHandSize = 10;

// Codes of the defender's cards once marked.
constexpr int16_t kLaidOff = 7, kDefenderGroup = 8, kDefenderRun = 9;

// The mark of meld m (1..3). A hand of ten holds at most three melds of three
// or more cards; should a fourth ever be counted it shares the third's mark
// rather than reading past the meld digits.
char meldMark(int m) {
  return kMarks[m <= 3 ? m - 1 : 2];
}

// A run card not yet marked: its CDA is a sequence length of 3 or more. A
// run's top card can carry a shorter length than the rest: when a long
// sequence leaves its top card to a group of three, the card keeps its old
// length, and it still tops the run, so the walks below take any run length
// rather than the first card's.
bool isUnmarkedRunCard(int16_t code) {
  return code >= 3;
}

// The card (s, r) is in the hand and still has no mark.
bool isBlank(const Analysis& a, int s, int r) {
  const int pos = a.CDB[s][r];
  return pos >= 1 && pos <= kHandSize && a.TAGP[pos - 1] == kBlank;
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
    if (next < 0) return {x, true};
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
  a.TAGP.assign(kHandSize, kBlank);
  int m = 0;
  for (int j = 1; j <= kHandSize; ++j) {
    if (a.TAGP[j - 1] != kBlank) continue;
    const int s = CARDSUIT[hand[j]], r = CARDRANK[hand[j]];
    if (a.HVAL[j] == 8) {
      markGroup(a, r, meldMark(++m), 0);
    } else if (a.HVAL[j] == 9) {
      const char mark = meldMark(++m);
      auto& cda = a.CDA[s];
      int x = r;
      while (isUnmarkedRunCard(cda[x - 1])) --x;
      for (; isUnmarkedRunCard(cda[x]); ++x) {
        setMark(a, s, x, mark);
        cda[x] = static_cast<int16_t>(-cda[x]);
      }
    }
  }
  for (int j = 1; j <= kHandSize; ++j) {
    if (a.TAGP[j - 1] == kBlank) a.CDA[CARDSUIT[hand[j]]][CARDRANK[hand[j]]] = 0;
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
      for (int x = r; cda[x] == g; ++x) cda[x] = static_cast<int16_t>(-g);
    } else {
      // A group is known to the layoff only through KNOCKCDR.
      for (int t = 1; t <= 4; ++t) {
        if (a.CDA[t][r] == g) a.CDA[t][r] = 0;
      }
    }
  }
}

void markDefender(Analysis& a, const HandSlots& hand, int knockCount) {
  a.TAGP.assign(kHandSize, kBlank);
  int m = 0;
  for (int j = 1; j <= kHandSize; ++j) {
    if (a.TAGP[j - 1] != kBlank) continue;
    const int s = CARDSUIT[hand[j]], r = CARDRANK[hand[j]];
    if (a.HVAL[j] == 9) {
      // The first run card in hand order is the top of its run.
      const char mark = meldMark(++m);
      auto& cda = a.CDA[s];
      for (int x = r; isUnmarkedRunCard(cda[x]) && isBlank(a, s, x); ++x) {
        setMark(a, s, x, mark);
        cda[x] = kDefenderRun;
      }
    } else if (a.HVAL[j] == 8) {
      markGroup(a, r, meldMark(++m), kDefenderGroup);
    }
  }
  if (knockCount == 0) return;  // nothing is laid off on a gin
  for (int j = 1; j <= kHandSize; ++j) {
    if (a.TAGP[j - 1] != kBlank) continue;
    const int s = CARDSUIT[hand[j]], r = CARDRANK[hand[j]];
    const Reach up = walkChain(a, s, r, -1), down = walkChain(a, s, r, +1);
    int lo = up.end, hi = down.end;
    if (!up.touchesRun && !down.touchesRun) {
      if (a.KNOCKCDR[r] != 3) continue;
      lo = hi = r;  // the fourth card of the knocker's group of three
    }
    for (int x = lo; x <= hi; ++x) {
      setMark(a, s, x, kLayoff);
      a.CDA[s][x] = kLaidOff;
    }
  }
}

}  // namespace qav
