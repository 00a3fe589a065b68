// The hand ended with no score, and the question after a match.
#include "game/flow/endings.h"

#include "game/dialog/keys.h"
#include "game/dialog/messages.h"
#include "game/flow/match_keeper.h"
#include "game/scoring/scores.h"

namespace qav {

bool twoCardsLeft(const Cards& c) {
  return c.DECKPTR == kCards - 2;
}

Entry handNoScore(Game& g) {
  countHandWithoutScore(g.match);
  g.story.add({StoryEvent::Kind::kNoScore, false});
  msgNoScore(g);
  return Entry::kNewHand;
}

Entry anotherGame(Game& g) {
  // The match is over: nothing of it is left to resume.
  letGoOfMatch(g.files);
  // Function keys stay unserved here: their screens would come back to the
  // table page and lose the question.
  stopServingFunctionKeys(g.keys);
  openPage(g, kViewerPage);
  g.pen.ROW = 10;
  g.pen.COL = 1;
  g.con.locate(10, 1);
  g.con.color(g.opt.NOTECLR, g.opt.TABLECLR);
  g.con.printLine("Would you like to play another game?");
  const char answer = askYesNo(g);
  closePage(g);
  return answer == 'Y' ? Entry::kNewGame : Entry::kLeave;
}

}  // namespace qav
