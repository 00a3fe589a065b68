// The story in words for the side panel: each event a short sentence, the
// player's deadwood, the match score, and the hint, with cards named as the
// table shows them (rank, then the suit symbol of this hand: "K♣", "10♦").
// Texts are screen character codes.
#pragma once

#include <string>
#include <vector>

#include "game/state/state.h"
#include "game/story/story.h"
#include "game/strategy/advice.h"
#include "shared/options.h"

namespace qav {

// "K" and the suit symbol; "10" for a ten; empty for anything but a card.
std::string storyCardName(const Cards& c, int card);

// "I threw K♣", "You took 7♦ from the pile", "I win 18 points." ...
std::string eventText(const StoryEvent& e, const Cards& c);

// "Deadwood 23".
std::string deadwoodText(int deadwood);

// "Game 1: you 45, me 12, to 100", one line a game (three with Hollywood).
std::vector<std::string> scoreLines(const Match& m, const Options& o);

// When a hint is asked: an offer (the up-card, or the last pile card before
// the stock runs out: take or pass), an ordinary draw (pile or stock), or a
// discard (eleven cards held).
enum class HintMoment { kOffer, kDraw, kDiscard };

// One or two lines, the first beginning "Hint:".
std::vector<std::string> hintLines(const Advice& a, HintMoment moment, int pileTop, const Cards& c);

// What the player has seen of the cards outside the hand: those under the
// pile's top, and those the computer took from the pile and still holds.
SeenCards seenByPlayer(const Cards& c, const Story& story);

}  // namespace qav
