// The pile and stock viewers on page 1 and the computer's hand turned over.
#include "game/table/viewers.h"

#include <string_view>
#include <vector>

#include "game/dialog/keys.h"
#include "game/dialog/messages.h"
#include "game/table/draw.h"

namespace qav {

namespace {

// Cards face up, 13 to a row of cards, rows of cards 5 screen rows apart.
void cardViewer(Game& g, std::string_view title, const std::vector<int>& cards) {
  openPage(g, kViewerPage);
  g.con.locate(1, 10);
  g.con.print(title);
  for (size_t k = 0; k < cards.size(); ++k) {
    g.pen.ROW = 3 + 5 * static_cast<int>(k / 13);
    g.pen.COL = 1 + 3 * static_cast<int>(k % 13);
    drawFace(g, cards[k]);
  }
  g.con.color(g.opt.PRINTCLR, g.opt.TABLECLR);
  waitForAnyKey(g);
  closePage(g);
}

}  // namespace

void pileViewer(Game& g) {
  std::vector<int> cards;
  for (int i = g.cards.PILECNT; i >= 1; --i) cards.push_back(g.cards.PILE[i]);
  cardViewer(g, "Cards in the Pile", cards);
}

void stockViewer(Game& g) {
  std::vector<int> cards;
  for (int i = g.cards.DECKPTR + 1; i <= kCards; ++i) cards.push_back(g.cards.DECK[i]);
  cardViewer(g, "Cards in the Stock", cards);
}

bool computerHandTurns(const GameState& s) {
  return s.sides.KNOCKER == 0;
}

void toggleComputerHand(Game& g) {
  if (!computerHandTurns(g)) return;
  g.sides.SHOWCOMP = !g.sides.SHOWCOMP;
  drawComputerHand(g);
}

}  // namespace qav
