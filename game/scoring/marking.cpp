// The meld marks of a settled hand: grouping, counting and checking a marking,
// and the player's marking dialog on the table.
#include "game/scoring/marking.h"

#include <algorithm>
#include <string_view>

#include "game/flow/player_turn.h"
#include "game/keys/keys.h"
#include "game/scoring/messages.h"
#include "game/table/controls.h"
#include "game/table/diagnostics.h"
#include "game/table/draw.h"
#include "game/table/layout.h"

namespace qav {

namespace {

constexpr std::string_view kMarks = "123P ";
constexpr int kSettledCards = 10;
constexpr int kPlayerMarksRow = 16;   // the marks stand above the player's cards
constexpr int kComputerBlockRow = 4;  // the computer's cards (rows 4-6) and marks row 7

// Mark index 1..5 of a mark character; anything unknown counts as blank.
int markIndex(char m) {
  const auto i = kMarks.find(m);
  return i == std::string_view::npos ? 5 : static_cast<int>(i) + 1;
}

// Mark of every card 1..52 in a grouped hand (0 for a card not in it).
std::array<char, 53> marksByCard(const GroupedHand& h) {
  std::array<char, 53> by{};
  for (int i = 1; i <= kSettledCards; ++i) {
    if (isCard(h.cards[i])) by[h.cards[i]] = h.tags[i - 1];
  }
  return by;
}

bool isGroup(const GroupedHand& h, const std::array<char, 53>& by, char mark) {
  int size = 0, first = 0;
  for (int i = 1; i <= kSettledCards; ++i) {
    if (h.tags[i - 1] != mark) continue;
    if (++size == 1) first = h.cards[i];
  }
  if (size < 3) return false;
  const int s = CARDSUIT[first], r = CARDRANK[first];
  auto inGroup = [&](int rank) { return rank <= 13 && by[cardOf(rank, s)] == mark; };
  int count = 0;
  if (inGroup(r + 1)) {
    // A run: the cards reached downwards from the top card.
    for (int rank = r; inGroup(rank); ++rank) ++count;
  } else {
    // A set: the group's cards of the top card's rank.
    for (int t = 1; t <= 4; ++t) count += by[cardOf(r, t)] == mark;
  }
  return count == size;
}

bool isPlayable(const std::array<char, 53>& by, int card,
                const Analysis::SuitRankTable& knockerRuns, const Analysis::RankTable& knockerCdr) {
  const int s = CARDSUIT[card], r = CARDRANK[card];
  for (int step : {-1, 1}) {
    for (int rank = r + step; rank >= 1 && rank <= 13; rank += step) {
      if (knockerRuns[s][rank] < 0) return true;
      if (by[cardOf(rank, s)] != 'P') break;
    }
  }
  // The fourth card of a set of three the knocker holds outside runs.
  return knockerCdr[r] == 3;
}

// The four rows of the settled hand's block: cards and their marks row.
int cardRow(const Game& g) {
  return g.SETTLEH == g.PLYR ? kPlayerRow : kComputerBlockRow;
}

void blankHandBlock(Game& g) {
  const int top = g.SETTLEH == g.PLYR ? kPlayerMarksRow : kComputerBlockRow;
  g.con.color(g.opt.PRINTCLR, g.opt.TABLECLR);
  for (int row = top; row < top + 4; ++row) {
    g.con.locate(row, 1);
    g.con.print(std::string(console::kCols, ' '));
  }
}

std::array<int16_t, 12>& workCopy(Game& g) {
  return g.HAND[g.SETTLEH + 2];
}

// The player's work copy in position order with each position's mark above it.
void positionDisplay(Game& g) {
  blankHandBlock(g);
  clearControls(g);
  for (int p = 1; p <= kSettledCards; ++p) {
    g.ROW = kPlayerRow;
    g.COL = cardCol(p);
    drawFace(g, workCopy(g)[p]);
    g.con.color(g.opt.PRINTCLR, g.opt.TABLECLR);
    g.con.locate(kPlayerMarksRow, cardCol(p));
    g.con.print(std::string(1, g.A.TAGP[p - 1]));
  }
}

// Marking starts again at the first card, flashing.
void flashFirstCard(Game& g) {
  g.CTLLEVEL = 3;
  g.CTLPOS = 1;
  flashHandCard(g);
}

void setMark(Game& g, char mark) {
  g.A.TAGP[g.CTLPOS - 1] = mark;
  g.con.color(g.opt.PRINTCLR, g.opt.TABLECLR);
  g.con.locate(kPlayerMarksRow, cardCol(g.CTLPOS));
  g.con.print(std::string(1, mark));
  // On to the next card, as the right arrow does.
  if (g.FLASHING) stopFlashing(g);
  g.CTLPOS = g.CTLPOS % kSettledCards + 1;
  flashHandCard(g);
}

// The check of F10; true when every group and P card passes. On a fault the
// message stands until a key, then the hand is shown in position order again.
bool checkMarking(Game& g) {
  groupedDisplay(g);
  clearControls(g);
  const GroupedHand h = groupHand(workCopy(g), g.A.TAGP);
  const MarkFault f = checkMarks(h, g.A.CDA, g.A.KNOCKCDR);
  if (f.ok()) return true;
  MSGBEGIN(g);
  if (f.group != 0) {
    g.con.print(std::string("Group ") + f.group + " is not a group.");
  } else {
    g.con.print("The ");
    printCardName(g, f.card);
    g.con.print(" is not playable.");
  }
  MSGNEXT(g);
  ANYKEY(g);
  positionDisplay(g);
  flashFirstCard(g);
  return false;
}

enum class MarkingEnd { kChecked, kEscape };

// The marking keys, from the first card flashing until a check passes or Esc.
MarkingEnd markingKeys(Game& g) {
  const bool knocker = g.KNOCKER == g.PLYR;
  const bool layoffAllowed = g.KNOCKER == g.COMP && g.KNOCKCOUNT > 0;
  using namespace console;
  positionDisplay(g);
  flashFirstCard(g);
  for (;;) {
    std::string keys;
    if (g.CTLLEVEL == 3) {
      keys = "123 ";
      if (layoffAllowed) keys += "Pp";
      if (g.ARROWEXISTS) keys += static_cast<char>(kEnter);
      g.VALIDEXT = extKeys({sc::kUp, sc::kLeft, sc::kRight, sc::kF10, sc::kCtrlF9, sc::kCtrlF10});
    } else {
      if (g.FLASHING) keys += static_cast<char>(kEnter);
      g.VALIDEXT = extKeys({sc::kLeft, sc::kRight, sc::kDown, sc::kF10});
    }
    if (knocker) keys += static_cast<char>(kEsc);
    g.VALIDKEYS = keys;
    getKey(g);

    if (!g.EXTKEY) {
      const int k = g.KEYCODE;
      if (k == kEsc) return MarkingEnd::kEscape;
      if (k == kEnter) {
        moveCardTo(g, g.FLASHPOS, g.ARROWPOS);
      } else {
        setMark(g, k == 'p' || k == 'P' ? 'P' : static_cast<char>(k));
      }
      continue;
    }
    switch (g.KEYCODE) {
      case sc::kF10:
        if (checkMarking(g)) return MarkingEnd::kChecked;
        break;
      case sc::kLeft:
      case sc::kRight:
        if (g.CTLLEVEL == 3) {
          moveFlashingCard(g);
        } else {
          moveInsertionArrow(g);
        }
        break;
      case sc::kUp:
        controlToLevel2(g);
        break;
      case sc::kDown:
        controlToLevel3(g);
        break;
      case sc::kCtrlF9:
      case sc::kCtrlF10:
        if (g.KEYCODE == sc::kCtrlF9) {
          cardEntryOther(g);
        } else {
          cardEntryCurrent(g);
        }
        positionDisplay(g);
        flashFirstCard(g);
        break;
      default:
        break;
    }
  }
}

}  // namespace

GroupedHand groupHand(const std::array<int16_t, 12>& hand, const std::string& tags) {
  std::array<int, kSettledCards> order{};
  for (int i = 0; i < kSettledCards; ++i) order[i] = i + 1;
  auto tagOf = [&](int pos) {
    return pos - 1 < static_cast<int>(tags.size()) ? tags[pos - 1] : ' ';
  };
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    const int ma = markIndex(tagOf(a)), mb = markIndex(tagOf(b));
    return ma != mb ? ma < mb : hand[a] < hand[b];
  });
  GroupedHand h;
  h.tags.assign(kSettledCards, ' ');
  for (int i = 0; i < kSettledCards; ++i) {
    h.cards[i + 1] = hand[order[i]];
    h.tags[i] = kMarks[markIndex(tagOf(order[i])) - 1];
  }
  return h;
}

int markedCount(const GroupedHand& h) {
  int count = 0;
  for (int i = 1; i <= kSettledCards; ++i) {
    if (h.tags[i - 1] == ' ' && isCard(h.cards[i])) count += CARDVAL[CARDRANK[h.cards[i]]];
  }
  return count;
}

MarkFault checkMarks(const GroupedHand& h, const Analysis::SuitRankTable& knockerRuns,
                     const Analysis::RankTable& knockerCdr) {
  const auto by = marksByCard(h);
  MarkFault f;
  for (char mark : {'1', '2', '3'}) {
    if (h.tags.find(mark) == std::string::npos) continue;
    if (!isGroup(h, by, mark)) {
      f.group = mark;
      return f;
    }
  }
  for (int i = 1; i <= kSettledCards; ++i) {
    if (h.tags[i - 1] != 'P') continue;
    if (!isPlayable(by, h.cards[i], knockerRuns, knockerCdr)) {
      f.card = h.cards[i];
      return f;
    }
  }
  return f;
}

void groupedDisplay(Game& g) {
  const GroupedHand h = groupHand(workCopy(g), g.A.TAGP);
  g.A.TAGQ = h.tags;
  g.HANDCOUNT = markedCount(h);
  blankHandBlock(g);
  g.ROW = cardRow(g);
  g.COL = cardCol(1);
  for (int i = 1; i <= kSettledCards; ++i) {
    drawFace(g, h.cards[i]);
    g.COL += 3;
    // One more column after the last card of each mark, so the groups stand apart.
    if (i < kSettledCards && h.tags[i] != h.tags[i - 1]) ++g.COL;
  }
}

bool markSettledHand(Game& g) {
  groupedDisplay(g);
  if (g.SETTLEH != g.PLYR) return true;
  const int savedHand = g.CURH;
  g.CURH = g.SETTLEH + 2;  // the controls work on the work copy
  for (;;) {
    MSGBEGIN(g);
    g.con.print("Is your hand played the way you want it?");
    const char answer = g.KNOCKER == g.PLYR ? ASKYNESC(g) : ASKYN(g);
    if (answer == 'Y' || answer == console::kEsc) {
      g.CURH = savedHand;
      return answer == 'Y';
    }
    if (markingKeys(g) == MarkingEnd::kEscape) {
      g.CURH = savedHand;
      return false;
    }
  }
}

}  // namespace qav
