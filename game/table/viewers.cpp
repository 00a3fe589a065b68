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
    g.ROW = 3 + 5 * static_cast<int>(k / 13);
    g.COL = 1 + 3 * static_cast<int>(k % 13);
    drawFace(g, cards[k]);
  }
  g.con.color(g.opt.PRINTCLR, g.opt.TABLECLR);
  waitForAnyKey(g);
  closePage(g);
}

}  // namespace

void pileViewer(Game& g) {
  std::vector<int> cards;
  for (int i = g.PILECNT; i >= 1; --i) cards.push_back(g.PILE[i]);
  cardViewer(g, "Cards in the Pile", cards);
}

void stockViewer(Game& g) {
  std::vector<int> cards;
  for (int i = g.DECKPTR + 1; i <= kCards; ++i) cards.push_back(g.DECK[i]);
  cardViewer(g, "Cards in the Stock", cards);
}

bool computerHandTurns(const GameState& s) {
  return s.KNOCKER == 0;
}

void toggleComputerHand(Game& g) {
  if (!computerHandTurns(g)) return;
  g.SHOWCOMP = !g.SHOWCOMP;
  drawComputerHand(g);
}

}  // namespace qav
