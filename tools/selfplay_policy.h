// The self-play player: the computer's own analysis applied to the player's
// hand, turned into the keys a person would press. It takes the pile card when
// the draw decision says so (unless the discard choice would throw that very
// card back), puts the taken card into the hand in card order, moves the
// flashing card to the discard the analysis picks, and presses F10 instead of
// Del when the knock decision says so. Every question is answered Y, every
// press-any-key wait with a space, the Play Options dialog with Enter.
#pragma once

#include <cstdint>

#include "game/random.h"
#include "game/strategy/analysis.h"
#include "tools/headless_play.h"

namespace selfplay {

class AnalysisPlayer : public Player {
 public:
  explicit AnalysisPlayer(uint32_t seed) : rng_(seed) {}
  console::Key key(const qav::GameState& g, const console::ScreenModel& shown) override;
  void newHand(const qav::GameState&) override;

 private:
  // What this turn is to do, decided once a card is known.
  struct Plan {
    bool decided = false;  // takePile is set
    bool takePile = false;
    int discard = 0;          // the card to throw, 0 until known
    bool knock = false;       // F10 instead of Del
    bool knockTried = false;  // F10 was pressed (a refused knock is not tried again)
    int turnMark = 0;         // stock and pile when the turn was decided
  };

  console::Key turnKey(const qav::GameState& g);
  void decideDraw(const qav::GameState& g);
  // The discard and knock of eleven cards: the hand and `extra`.
  void decideDiscard(const qav::GameState& g, int extra);

  qav::Random rng_;
  Plan plan_;
  int16_t discTurns_ = 0;  // the analysis's count of poor turns, over the hand
};

}  // namespace selfplay
