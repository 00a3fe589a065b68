// The game loop over its entries.
#include "game/flow/loop.h"

#include "game/dialog/keys.h"
#include "game/flow/computer_turn.h"
#include "game/flow/deal.h"
#include "game/flow/endhand.h"
#include "game/flow/endings.h"
#include "game/flow/player_turn.h"
#include "game/state/invariants.h"

namespace qav {

namespace {

// Turns an Entry into a handler call and feeds the Entry it returns into the next call. Handlers
// pass their results on through Game, so what the next one relies on, such as KNOCKER for
// kGinOrKnock, must be set before the return.
Entry dispatch(Game& g, Entry e) {
  switch (e) {
    case Entry::kNewGame:
      return newGame(g);
    case Entry::kNewHand:
      return newHand(g);
    case Entry::kPlayerTurn:
      return playerTurn(g);
    case Entry::kPlayerTurnResume:
      return playerTurnResume(g);
    case Entry::kComputerTurn:
      return computerTurn(g);
    case Entry::kGinOrKnock:
      return ginOrKnock(g);
    case Entry::kNoScore:
      return handNoScore(g);
    case Entry::kAnotherGame:
      return anotherGame(g);
    case Entry::kLeave:
      break;
  }
  g.con.startProgram("qavmenu");
}

}  // namespace

Entry runEntry(Game& g, Entry e) {
  // Stands when NewHandRequested cuts dispatch short, because the assignment below then never
  // happens.
  Entry next = Entry::kNewHand;
  try {
    next = dispatch(g, e);
  } catch (const NewHandRequested&) {
    // F7 confirmed: the hand is abandoned without score, the same side deals.
  }
  // Reached after an abandoned hand too, since the catch ends the exception.
  verifyCards(g, "an entry of the game loop");
  return next;
}

void runGame(Game& g, Entry from) {
  for (Entry e = from;;) e = runEntry(g, e);
}

}  // namespace qav
