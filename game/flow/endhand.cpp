// The end of a hand after a gin or knock, from the declaration to the next
// hand, and the withdrawal that gives the player's turn back untouched.
#include "game/flow/endhand.h"

#include <string>

#include "game/dialog/messages.h"
#include "game/flow/match_history.h"
#include "game/flow/match_keeper.h"
#include "game/flow/player_turn.h"
#include "game/scoring/marking.h"
#include "game/scoring/scores.h"
#include "game/scoring/settlement.h"
#include "game/scoring/sheets.h"
#include "game/state/declaration.h"
#include "game/state/hands.h"
#include "game/strategy/automark.h"
#include "game/table/controls.h"
#include "game/table/draw.h"
#include "game/table/layout.h"

namespace qav {

namespace {

constexpr int kSettleRows = 4;  // the player's marks row and card rows, from row 16
constexpr int kPileAreaCol = 15, kPileAreaWidth = 3;

void blankRows(Game& g, int row, int count, int col, int width) {
  g.con.color(g.opt.PRINTCLR, g.opt.TABLECLR);
  for (int r = row; r < row + count; ++r) {
    g.con.locate(r, col);
    g.con.print(std::string(width, ' '));
  }
}

// The turn as it stood at F10 comes back whole: hands, pile, analysis tables,
// turn step, control flags, the offer. Then the screen is put right.
Entry withdraw(Game& g, const Declaration& atDeclaration) {
  withdrawDeclaration(g, atDeclaration);
  g.sides.CURH = g.sides.PLYR;
  g.sides.KNOCKER = 0;
  blankRows(g, kInsertRow, kSettleRows, 1, console::kCols);
  drawPlayerHand(g, g.turn.TURNSTEP == TurnStep::kInHand ? 11 : 10);
  // The face-down discard leaves the pile; its top shows again.
  blankRows(g, kPileRow, 3, kPileAreaCol, kPileAreaWidth);
  redrawPile(g);
  return Entry::kPlayerTurnResume;
}

// The player's declared discard leaves the work copy face down on the pile;
// the arrows go, their state stays in the flags for a withdrawal.
void discardFaceDown(Game& g, int work) {
  if (g.turn.flashing) stopFlashing(g);
  discardCard(g, work);
  if (g.turn.psShown) erasePileStockArrow(g);
  if (g.turn.arrowExists) eraseInsertionArrow(g);
}

// Makes hand h the settled hand and analyses its work copy.
HandSlots& settle(GameState& s, int h) {
  s.settlement.SETTLEH = h;
  s.sides.CURH = workCopyOf(h);
  analyseSettledHand(s.A, s.cards.HAND[s.sides.CURH]);
  return s.cards.HAND[s.sides.CURH];
}

}  // namespace

Entry ginOrKnock(Game& g) {
  const Declaration atDeclaration = declarationOf(g);
  const int knocker = g.sides.KNOCKER;
  const int defender = otherSide(knocker);
  const bool playerDeclared = knocker == g.sides.PLYR;

  // Stage 1: the knocker's melds, the player's own marking, the knock check.
  clearAnalysis(g.A);
  g.cards.HAND[workCopyOf(knocker)] = g.cards.HAND[knocker];
  if (playerDeclared) discardFaceDown(g, workCopyOf(knocker));
  HandSlots& knockerHand = settle(g, knocker);
  markKnocker(g.A, knockerHand);
  if (!markSettledHand(g, workCopyOf(knocker))) return withdraw(g, atDeclaration);
  if (playerDeclared && !knockCheck(g)) return withdraw(g, atDeclaration);
  announceKnocker(g);
  g.story.add({g.settlement.KNOCKCOUNT == 0 ? StoryEvent::Kind::kGin : StoryEvent::Kind::kKnock,
               playerDeclared});

  // Stage 2: the defender's melds and layoff on the knocker's melds as marked.
  prepareLayoff(g.A, knockerHand);
  g.cards.HAND[workCopyOf(defender)] = g.cards.HAND[defender];
  HandSlots& defenderHand = settle(g, defender);
  markDefender(g.A, defenderHand, g.settlement.KNOCKCOUNT);
  markSettledHand(g, workCopyOf(defender));
  announceResult(g);
  g.story.add({StoryEvent::Kind::kWin, g.settlement.WINNER == g.sides.PLYR, 0,
               static_cast<int16_t>(g.settlement.HANDSCORE)});

  // The score, the sheet, and the table once more with both announcements.
  const int column = scoreColumn(g.sides, g.settlement.WINNER);
  const HandEntry entry = enterHand(g.match, g.opt, column, g.settlement.HANDSCORE);
  countWonHand(g.match, column, handWin(g.settlement.KNOCKCOUNT, g.settlement.HANDCOUNT));
  // A match is remembered as soon as it is decided, before its sheet, and
  // the kept match goes with it: one that ended during the sheet is not
  // offered again to be decided twice.
  const std::string unremembered = entry.matchOver ? rememberMatch(g) : std::string();
  if (entry.matchOver) letGoOfMatch(g.files);
  gameScoreSheet(g);
  showUnremembered(g, unremembered);
  waitForAnyKey(g);
  return entry.matchOver ? Entry::kAnotherGame : Entry::kNewHand;
}

}  // namespace qav
