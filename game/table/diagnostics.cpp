// Diagnostics of the computer's analysis: the table dump, card entry into a
// hand, and the computer's hand shown grouped by its melds.
#include "game/table/diagnostics.h"

#include <algorithm>
#include <array>
#include <string>

#include "game/dialog/keys.h"
#include "game/dialog/messages.h"
#include "game/state/hands.h"
#include "game/state/invariants.h"
#include "game/strategy/analysis.h"
#include "game/table/controls.h"
#include "game/table/draw.h"
#include "game/table/number_field.h"

namespace qav {

namespace {

constexpr std::string_view kRankKeys = "KQJ098765432A";
constexpr std::string_view kSuitKeys = "SHDC";

// "##" for a value, " ." for a zero.
std::string cellText(int v) {
  return v == 0 ? " ." : numberField(v, 2);
}

template <typename Table>
void values(Game& g, int row, const Table& t, int from, int to) {
  g.con.locate(row, 7);
  for (int i = from; i <= to; ++i) g.con.print(cellText(t[i]));
}

void suitRows(Game& g, int row, std::string_view name, const Analysis::SuitRankTable& t) {
  g.con.locate(row, 1);
  g.con.print(name);
  for (int s = 1; s <= 4; ++s) {
    const int sym = g.cards.SUITSYM[s];
    g.con.putCell(row + s - 1, 6, static_cast<uint8_t>(sym),
                  console::makeAttr(suitColour(sym), g.opt.TABLECLR));
    values(g, row + s - 1, t[s], 1, 13);
  }
}

void line(Game& g, int row, std::string_view name) {
  g.con.locate(row, 1);
  g.con.print(name);
}

// The row a hand's cards stand on: the player's side below, the computer's above.
int handRow(const Sides& s, int hand) {
  return sideOf(hand) == s.PLYR ? kPlayerRow : kCompRow;
}

// Card `card` is about to take slot `slot` of hand `hand`, whose card is `old`.
// Wherever `card` lies now (another slot of the same hand, the other side's
// hand, the pile, the stock or the card taken apart), `old` takes its place, so
// every card stays in exactly one place and play goes on from the position
// entered. While a hand is settled the entered hand is the settled side's work
// copy; the other side's cards are then in its work copy once that is made (the
// knocker's, at the defender's stage), else still in its real hand.
void takeFromElsewhere(Game& g, int hand, int slot, int card, int old) {
  const bool settling = isWorkCopy(hand);
  int other = otherSide(hand);
  if (settling)
    other = g.settlement.SETTLEH == g.sides.KNOCKER ? otherSide(g.sides.KNOCKER)
                                                    : workCopyOf(g.sides.KNOCKER);
  for (int h : {hand, other}) {
    if (h < 1 || h > 6) continue;
    for (int s = 1; s <= 11; ++s) {
      if ((h == hand && s == slot) || g.cards.HAND[h][s] != card) continue;
      g.cards.HAND[h][s] = static_cast<int16_t>(old);
      if (!settling && s <= 10) drawHandCard(g, h, s, handRow(g.sides, h));
      // The computer's tables describe its hand position by position: when
      // an entry into the player's hand changes a card of it, it is analysed
      // afresh.
      if (!settling && h == g.sides.COMP && h != hand) {
        clearAnalysis(g.A);
        buildHand(g.A, g.cards.HAND[h], 10);
        placeHand(g.A, g.cards.HAND[h], 10);
      }
      return;
    }
  }
  for (int i = 1; i <= g.cards.PILECNT; ++i) {
    if (g.cards.PILE[i] != card) continue;
    g.cards.PILE[i] = static_cast<int16_t>(old);
    // Pile cards are remembered by number for the turn's rules.
    for (int* top : {&g.turn.TOPATSTART, &g.turn.topAtLevel1, &g.cards.UPCARD})
      if (*top == card) *top = old;
    if (i == g.cards.PILECNT && !settling) redrawPile(g);
    return;
  }
  for (int i = g.cards.DECKPTR + 1; i <= kCards; ++i) {
    if (g.cards.DECK[i] != card) continue;
    g.cards.DECK[i] = static_cast<int16_t>(old);
    return;
  }
  if (!settling && g.turn.TURNSTEP == TurnStep::kTakenApart && g.turn.TAKENCARD == card) {
    g.turn.TAKENCARD = old;
    flashTakenCard(g);
  }
}

}  // namespace

void dumpScreen(Game& g) {
  const Analysis& a = g.A;
  openPage(g, kTextPage);
  g.con.locate(1, 8);
  g.con.print("K Q J 0 9 8 7 6 5 4 3 2 A");
  suitRows(g, 2, "CDA  ", a.CDA);
  suitRows(g, 7, "CDB  ", a.CDB);
  g.con.color(g.opt.PRINTCLR, g.opt.TABLECLR);
  line(g, 12, "CDCT  ");
  values(g, 12, a.CDCT, 1, 13);
  line(g, 13, "CDP   ");
  values(g, 13, a.CDP, 1, 13);
  line(g, 14, "CDR   ");
  values(g, 14, a.CDR, 1, 13);
  line(g, 16, "HVAL  ");
  values(g, 16, a.HVAL, 1, 10);
  line(g, 17, "CDPOS ");
  values(g, 17, a.CDPOS, 1, 10);
  line(g, 19, "TAGP$ " + a.TAGP.substr(0, 10) + "  TAGQ$ " + a.TAGQ.substr(0, 10));
  for (int i = 1; i <= 10; ++i) {
    g.pen.ROW = 21;
    g.pen.COL = cardCol(i);
    drawFace(g, g.cards.HAND[g.sides.COMP][i]);
  }
  waitForAnyKey(g);
  closePage(g);
}

void cardEntry(Game& g, int hand) {
  // Only real hands and their work copies can be entered.
  if (hand < 1 || hand > 6) {
    g.con.beep();
    return;
  }
  const int row = handRow(g.sides, hand);
  int i = 1;
  while (i <= 10) {
    beginMessage(g);
    g.con.print("ENTER CARD NO. " + std::string(i < 10 ? " " : "") + std::to_string(i));
    std::array<LabelledKey, kRankKeys.size() + 2> keys;
    for (size_t k = 0; k < kRankKeys.size(); ++k) keys[k] = {console::ch(kRankKeys[k]), "rank"};
    keys[kRankKeys.size()] = {console::ch('+'), "keep card"};
    // At the first card "-" stays there: taken, but nothing to say of it.
    keys[kRankKeys.size() + 1] = {console::ch('-'), i > 1 ? "back one" : nullptr};
    offerKeys(g.keys, keys);
    getKey(g);
    const char k = g.keys.K[0];
    if (k == '+') {
      ++i;
      continue;
    }
    if (k == '-') {
      i = std::max(1, i - 1);
      continue;
    }
    const int rank = static_cast<int>(kRankKeys.find(k)) + 1;
    std::array<LabelledKey, kSuitKeys.size()> suits;
    for (size_t k = 0; k < kSuitKeys.size(); ++k) suits[k] = {console::ch(kSuitKeys[k]), "suit"};
    offerKeys(g.keys, suits);
    getKey(g);
    const int suit = static_cast<int>(kSuitKeys.find(g.keys.K[0])) + 1;
    const int card = cardOf(rank, suit);
    takeFromElsewhere(g, hand, i, card, g.cards.HAND[hand][i]);
    g.cards.HAND[hand][i] = static_cast<int16_t>(card);
    verifyCards(g, "a card entered into a hand");
    drawHandCard(g, hand, i, row);
    ++i;
  }
  writeAt(g, g.pen.MSGROW, 1, std::string(40, ' '), g.opt.PRINTCLR, g.opt.TABLECLR);
  std::sort(g.cards.HAND[hand].begin() + 1, g.cards.HAND[hand].begin() + 11);
  for (int s = 1; s <= 10; ++s) drawHandCard(g, hand, s, row);
  // The rows were redrawn steady; a card of the player's that was flashing
  // flashes again, so the screen shows what the turn's keys go by.
  if (g.turn.flashing) {
    const int pos = g.turn.CTLPOS;
    g.turn.CTLPOS = g.turn.FLASHPOS;
    flashHandCard(g);
    g.turn.CTLPOS = pos;
  }
}

void cardEntryCurrent(Game& g) {
  cardEntry(g, g.sides.CURH);
}

void cardEntryOther(Game& g, int of) {
  // A work copy (while a hand is settled) has no "other" real hand.
  const int hand = otherSide(of);
  if (hand < 1 || hand > 2) {
    g.con.beep();
    return;
  }
  cardEntry(g, hand);
  clearAnalysis(g.A);
  buildHand(g.A, g.cards.HAND[hand], 10);
  placeHand(g.A, g.cards.HAND[hand], 10);
}

void cardEntryOther(Game& g) {
  cardEntryOther(g, g.sides.CURH);
}

void analysisView(Game& g) {
  const Analysis& a = g.A;
  const auto& hand = g.cards.HAND[g.sides.COMP];
  for (int r = kCompRow; r <= kCompRow + 3; ++r)
    writeAt(g, r, 1, std::string(40, ' '), g.opt.PRINTCLR, g.opt.TABLECLR);
  std::array<bool, 53> drawn{};
  int k = 0;
  auto show = [&](int card) {
    if (!isCard(card) || drawn[card] || k >= 10) return;
    drawn[card] = true;
    ++k;
    g.pen.ROW = kCompRow;
    g.pen.COL = cardCol(k);
    drawFace(g, card);
  };
  auto inHand = [&](int card) {
    for (int i = 1; i <= 10; ++i)
      if (hand[i] == card) return true;
    return false;
  };
  // Runs, from their top card down the suit.
  for (int i = 1; i <= 10; ++i) {
    const int c = hand[i];
    if (!isCard(c) || a.HVAL[i] != kRunCardValue || drawn[c]) continue;
    const int s = CARDSUIT[c], run = a.CDA[s][CARDRANK[c]];
    for (int r = CARDRANK[c]; r <= 13; ++r)
      if (a.CDA[s][r] == run && inHand(cardOf(r, s))) show(cardOf(r, s));
  }
  // Groups: the cards of the rank outside runs, in suit order.
  for (int i = 1; i <= 10; ++i) {
    const int c = hand[i];
    if (!isCard(c) || a.HVAL[i] != kGroupCardValue || drawn[c]) continue;
    const int r = CARDRANK[c];
    for (int s = 1; s <= 4; ++s)
      if ((a.CDA[s][r] == 1 || a.CDA[s][r] == 2) && inHand(cardOf(r, s))) show(cardOf(r, s));
  }
  // Deadwood in hand order.
  for (int i = 1; i <= 10; ++i)
    if (!isMelded(a.HVAL[i])) show(hand[i]);
  // Whatever the tables missed still shows, so no card of the hand disappears.
  for (int i = 1; i <= 10; ++i) show(hand[i]);
}

}  // namespace qav
