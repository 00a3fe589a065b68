// The story of the hand: what happened, as plain data the flow records and
// the side panel tells in words ("I threw K♣"). Only what the player saw is
// kept: the card the computer draws from the stock is never recorded, nor
// the discard it knocks with face down. Also the state of the two keys that
// work beside it: the hint shown until the next key, and the arrangement of
// the player's cards.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace qav {

struct StoryEvent {
  enum class Kind : uint8_t {
    kDeal,         // who deals
    kUpCardTaken,  // the up-card offer taken (card)
    kPassed,       // the up-card offer or the last pile card passed (card)
    kTookPile,     // a draw from the pile (card)
    kDrewStock,    // a draw from the stock (card: the player's own, 0 for the computer's)
    kThrew,        // a discard face up (card)
    kKnock,        // a knock that stands
    kGin,          // a gin
    kNoScore,      // the hand ends with no score
    kWin,          // the hand's result (points)
  };
  Kind kind = Kind::kDeal;
  bool player = false;  // the player did it (or won), else the computer
  int16_t card = 0;     // the card named, 0 for none
  int16_t points = 0;
  bool operator==(const StoryEvent&) const = default;
};

// What the two keys beside the story left for the next key.
struct StoryKeys {
  std::vector<std::string> hint;  // the hint's lines until the next key; empty: none
  bool hintInMessages = false;    // it stands in the message area, whose cells are kept:
  // rows 22..24 of the table page as they were, character and attribute a cell.
  std::array<std::array<uint16_t, 40>, 3> messageCells{};
  int arrangedTimes = 0;  // S keys in a row just before this key (0: the last key was another)
};

struct Story {
  std::vector<StoryEvent> events;  // this hand's, oldest first
  StoryKeys keys;

  void newHand() { events.clear(); }
  void add(StoryEvent e) { events.push_back(e); }
};

}  // namespace qav
