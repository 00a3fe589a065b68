// The story on the console's side panel, and the hint beside it: before every
// key wait the panel is set from the story (the player's deadwood on top, the
// events in words, the match score at the foot); a hint stands there, or in
// the message area where no panel is shown, until the next key.
#pragma once

#include <string>
#include <vector>

#include "game/dialog/game.h"

namespace qav {

// The key that asks for a hint: the key reader leaves a message standing for
// it, since the hint puts the message area back as it was.
constexpr char kHintKey = '?';

// The player's deadwood now: of the ten cards, or with eleven (or a card
// taken apart) of the ten that stay when the flashing card goes. -1 while
// the player holds no hand.
int playerDeadwood(const GameState& s);

// The side panel for the coming wait.
console::SidePanel storyPanel(const Game& g);

// Sets the side panel on the console when it changed.
void showStory(Game& g);

// Shows hint lines until the next key: in the side panel where the console
// shows one, else in the message area (rows 22..24 of the table page), which
// is kept and put back at the next key.
void showHint(Game& g, std::vector<std::string> lines);

// Called for every key read: the hint goes (the message area as it was), and
// a key other than S ends a row of arrangements.
void afterStoryKey(Game& g);

}  // namespace qav
