// The cards of a new hand: the first dealer, the shuffle, the deal, the sort,
// the up-card with the hand's knock limit, and the new-hand sequence on the table.
#include "game/flow/deal.h"

#include "game/dialog/keys.h"
#include "game/flow/match_keeper.h"
#include "game/scoring/playoptions.h"
#include "game/scoring/scores.h"
#include "game/state/hands.h"
#include "game/strategy/analysis.h"
#include "game/table/controls.h"
#include "game/table/draw.h"

namespace qav {

void reseedFromClock(Game& g) {
  const console::TimeOfDay t = g.con.now();
  g.rng.reseedForDeal(Random::seedFrom(t.minute, t.second));
}

void chooseFirstDealer(Game& g) {
  reseedFromClock(g);
  g.match.DEALER = g.rng.upTo(2) == 1 ? kComputerDeals : kPlayerDeals;
}

void shuffleDeck(Cards& c, Random& rng) {
  // Positions already used are drawn again until a free one comes up, so the
  // order depends only on the random sequence, not on the previous deck.
  std::array<int16_t, 53> work = c.DECK;
  for (int i = 1; i <= kCards; ++i) work[i] = static_cast<int16_t>(i);
  for (int i = 1; i <= kCards; ++i) {
    int k = rng.upTo(kCards);
    while (work[k] == 0) k = rng.upTo(kCards);
    c.DECK[i] = work[k];
    work[k] = 0;
  }
  // Suit symbols: draw value 1 is the spade (6), 2 the heart (3), 3 the
  // diamond (4), 4 the club (5).
  std::array<int, 5> t = {0, 1, 2, 3, 4};
  for (int i = 1; i <= 4; ++i) {
    int k = rng.upTo(4);
    while (t[k] == 0) k = rng.upTo(4);
    const int sym = t[k] + 1;
    c.SUITSYM[i] = static_cast<int16_t>(sym == 2 ? kSpade : sym);
    t[k] = 0;
  }
}

void shuffle(Game& g) {
  reseedFromClock(g);
  shuffleDeck(g.cards, g.rng);
}

void assignHands(Sides& s, char dealer) {
  s.PLYR = dealer == kComputerDeals ? 1 : 2;
  s.COMP = otherSide(s.PLYR);
}

void dealHands(Cards& c, const Sides& s) {
  c.DECKPTR = 0;
  for (int i = 1; i <= 10; ++i) {
    c.HAND[s.PLYR][i] = c.DECK[c.DECKPTR + 1];
    c.HAND[s.COMP][i] = c.DECK[c.DECKPTR + 2];
    c.DECKPTR += 2;
  }
  c.HAND[1][11] = c.HAND[2][11] = kFiller;
  sortHand(c, 1, 10);
  sortHand(c, 2, 10);
}

void sortHand(Cards& c, int hand, int n) {
  auto& h = c.HAND[hand];
  for (int m = n - 1; m >= 1; --m) {
    bool swapped = false;
    for (int i = 1; i <= m; ++i) {
      if (h[i] > h[i + 1]) {
        std::swap(h[i], h[i + 1]);
        swapped = true;
      }
    }
    if (!swapped) break;
  }
}

void turnUpCard(Cards& c, const Options& o) {
  c.DECKPTR = 21;
  c.UPCARD = c.DECK[21];
  c.PILE.fill(0);
  c.PILECNT = 1;
  c.PILE[1] = static_cast<int16_t>(c.UPCARD);
  knockValueAtDeal(c, o);
}

void knockValueAtDeal(Cards& c, const Options& o) {
  const int up = c.PILE[1];
  c.KNOCKMAX = 10;
  c.SPADEDBL = false;
  if (o.OKLAHOMA && isCard(up)) {
    const int value = CARDVAL[CARDRANK[up]];
    c.KNOCKMAX = value == 1 ? 0 : value;  // an ace allows only gin
    c.SPADEDBL = c.SUITSYM[CARDSUIT[up]] == kSpade;
  }
}

void startHand(Game& g) {
  serveFunctionKeys(g.keys);
  g.sides.KNOCKER = 0;
  g.settlement.SETTLEH = 0;  // no settlement has begun
  g.cards.SPADEDBL = false;
  g.turn.STOCK2 = false;
  // A hand abandoned in the middle of a turn leaves nothing behind.
  g.turn.TURNSTEP = TurnStep::kNothingTaken;
  g.turn.TAKENCARD = 0;
  g.turn.HAS11 = false;
  g.turn.TAKEPILE = false;
  g.keys.turnBlink = false;
  clearControls(g.turn);
  clearForNewHand(g.A);
  g.story.newHand();
  g.story.add({StoryEvent::Kind::kDeal, g.match.DEALER == kPlayerDeals});

  assignHands(g.sides, g.match.DEALER);
  drawTableFrame(g);
}

Entry dealShuffled(Game& g) {
  dealHands(g.cards, g.sides);
  turnUpCard(g.cards, g.opt);
  showDeal(g);
  drawVariantBlock(g);

  g.sides.CURH = g.sides.COMP;
  analyseDealtHand(g.A, g.cards.HAND[g.sides.COMP], g.cards.KNOCKMAX);
  g.turn.UPOFFER = true;
  g.sides.CURH = 2;  // the dealer's hand; the hand-over gives the first turn to the other side
  drawPlayLabel(g);
  return g.match.DEALER == kPlayerDeals ? Entry::kComputerTurn : Entry::kPlayerTurn;
}

Entry newHand(Game& g) {
  startHand(g);
  const std::string unkept = keepMatchAtHandStart(g.files, g.opt, g.match);
  shuffle(g);
  const Entry next = dealShuffled(g);
  if (!unkept.empty()) showKeepFailure(g, unkept);
  return next;
}

Entry newGame(Game& g) {
  stopServingFunctionKeys(g.keys);
  newGameDialog(g);
  g.con.showCursor(false);
  resetScores(g.match);
  chooseFirstDealer(g);
  return Entry::kNewHand;
}

}  // namespace qav
