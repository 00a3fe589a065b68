// The game's one loop: each entry of the game (new game, new hand, the two
// turns, gin or knock, a hand ended with no score, the another-game question)
// is a handler that returns the next entry, so play never recurses.
#pragma once

#include "game/dialog/game.h"

namespace qav {

enum class Entry {
  kNewGame,           // Play Options dialog, scores cleared, first dealer drawn
  kNewHand,           // shuffle, deal, table drawn, up-card offered
  kPlayerTurn,        // turn hand-over to the player, then the player's turn
  kPlayerTurnResume,  // the player's turn again after a withdrawn gin or knock
  kComputerTurn,      // turn hand-over to the computer, then its turn
  kGinOrKnock,        // settlement and scoring of the hand (KNOCKER set)
  kNoScore,           // the hand ends with no score; the same dealer deals
  kAnotherGame,       // "Would you like to play another game?"
  kLeave,             // start the menu program
};

// Runs the handler of one entry and returns the next entry. A confirmed F7 in
// any key read of the handler gives kNewHand (same dealer).
Entry runEntry(Game& g, Entry e);

// Plays from entry `from` until the game leaves: kLeave starts qavmenu, so on
// the real console this never returns.
void runGame(Game& g, Entry from = Entry::kNewGame);

}  // namespace qav
