// The running game: the shared state (game/state/state.h), the console it
// draws on, the one random source and the key reader's table of the screens
// the function keys open. What draws or reads keys takes the Game; rules that
// never touch the console take the parts of the state they read.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "console/console.h"
#include "game/dialog/click_source.h"
#include "game/random.h"
#include "game/state/state.h"
#include "game/story/story.h"
#include "shared/key_legend.h"

namespace qav {

class Game;
// A screen served by the key reader for a function key (help, sheets, viewers).
using FunctionKeyScreen = void (*)(Game&);

// What the key legend says of a served function key, and when.
struct FunctionKeyLegend {
  const char* action = nullptr;              // nullptr: left out (the diagnostic keys)
  bool (*acts)(const GameState&) = nullptr;  // nullptr: whenever it is served
};

// The key reader's table of the screens the function keys open, by scan
// code, with what the key legend says of each; filled where the game is put
// together, so no layer beneath names a screen above it.
struct FunctionKeys {
  // By scan code: the screen a served function key opens (nullptr: the key is
  // passed over).
  std::array<FunctionKeyScreen, 128> screens{};
  std::array<FunctionKeyLegend, 128> legends{};  // by scan code: what the legend says of it
  // Run when F8 is confirmed, just before the menu program starts (the kept
  // match let go); nullptr: nothing to do.
  FunctionKeyScreen leaveHook = nullptr;
};

// The key reader's last few legends, each with what it was made from, and the
// one lent to the console (its legend is there while it is lent), so the many
// reads of a hand rarely make a legend anew.
struct ReaderLegends {
  struct MadeLegend {
    uint32_t acting = ~0u;            // the served function keys that did something
    std::vector<LabelledKey> labels;  // keyLabels
    std::string validKeys, validExt;  // VALIDKEYS, VALIDEXT
    console::Legend legend;
  };
  std::array<MadeLegend, 16> made;
  size_t next = 0;    // the one made next goes here
  size_t shown = 16;  // the one lent to the console last; 16: none
  // The console's count of legends set, read just after the one in `shown`
  // was lent. The console counts every legend set by anyone; while the count
  // is still this stamp, no other wait has set one since, so the lent legend
  // is still on the console and can be taken back instead of made anew.
  uint64_t setAt = 0;
};

// The files the program keeps matches in, as it sets them (the tests, the
// soak, self-play and the benchmarks keep none unless they ask).
struct MatchFiles {
  // Where a match played to its end adds its line (the history file:
  // rememberMatches); empty: no history is kept.
  std::string historyFile;
  // Where the match in play is kept for an ending the player did not choose
  // (QAV!.SAV: keepMatches); empty: it is not kept. matchFileFailed: a
  // failure to keep it has been shown.
  std::string matchFile;
  bool matchFileFailed = false;
};

// The running game: the shared state it extends, with the function-key
// table, the reader's legends, the match files and the click source of the
// wait in progress as members, the console it
// draws on and the one random source. A function that only reads the state
// takes the GameState or the parts it reads; one that draws or reads keys
// takes the Game.
class Game : public GameState {
 public:
  explicit Game(console::Console& c) : con(c) {}
  FunctionKeys fkeys;
  ReaderLegends legendCache;
  MatchFiles files;
  GameClicks clicks;
  console::Console& con;
  Random rng;
  Story story;  // the hand's story for the side panel, and the hint and arrangement keys
};

}  // namespace qav
