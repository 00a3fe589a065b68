// Helpers shared by the analysis sources only: the check of a hand handed in,
// CDR recomputed, whether the claimed melds can stand, the outs of one card,
// the smallest deadwood of a hand, and the discard choice both ways.
#pragma once

#include <array>
#include <cstdint>

#include "game/random.h"
#include "game/strategy/analysis.h"

namespace qav::detail {

// Throws std::invalid_argument unless n is 1..11 and slots 1..n hold cards 1..52.
void requireHand(const HandSlots& hand, int n);

// Throws std::invalid_argument unless card is 1..52.
void requireCard(int card, const char* what);

// CDR = CDCT - CDP for ranks 1..13.
void recomputeFree(Analysis& a);

// The cards of rank r whose sequence length puts them in a run (3 or more).
int16_t cardsInRuns(const Analysis& a, int r);

// Whether every card the tables claim as melded (length above 2, or one of
// more than two free cards of its rank) can lie in exactly one run or group at
// once, with every run count within its rank's count.
bool meldsCanBeFormed(const Analysis& a);

// One layout of the claimed melds: the part of each card (suit 1..4, rank
// 1..13): none, the top card of a run, a card continuing the run of the card
// above it, or a card of its rank's group.
struct MeldLayout {
  static constexpr int kNone = 0, kRunStart = 1, kRunNext = 2, kGroup = 3;
  std::array<std::array<int8_t, 16>, 5> part{};
};

// A layout of every claimed card in exactly one run or group, placing as few
// cards as it can against their length (a run for 3 or more, else a group);
// false when there is none.
bool layOutClaims(const Analysis& a, MeldLayout& layout);

// Whether the claimed card (s, r) can go while every other claimed card still
// lies in exactly one run or group: a card a long meld can spare.
bool canSpare(const Analysis& a, int s, int r);

// Outs of the unmelded card (s, r) with a keep value: free cards of its rank
// still to come, plus the unmarked cards that extend its two-card sequence or
// fill a gap next to it.
int16_t outsOf(const Analysis& a, int s, int r);

// The run-or-group passes with every move to group as the rules write it: the
// tables are never mended, so they may claim melds that cannot all be formed.
void optimiseAsWritten(Analysis& a);

// What a discard rule names: one position (in positions[1]), or candidates
// 1..count of which the game's random source picks one.
struct DiscardChoice {
  std::array<int16_t, 13> positions{};
  int count = 0;
  bool random = false;

  int pick(Random& rng) const { return positions[random ? rng.upTo(count) : 1]; }
  bool operator==(const DiscardChoice&) const = default;
};

// The spare card of a long meld as the rules write it (FIRST4, which may be
// 0 or a card another meld needs), or one the melds can spare.
enum class DiscardRule { kAsWritten, kMended };

// The discard rules on the 11 cards just evaluated, without the random pick:
// raises DISCTURNS and fills NCAND, MINOUTS, DISCAND as choosePosition does.
DiscardChoice discardCandidates(Analysis& a, DiscardRule rule);

// Whether the rules as written can fail on the placed cards: some rank holds
// three or more of them, one of which lies in a same-suit sequence of three
// or more. Without such a card no run-or-group pass moves a card and no card
// is claimed by a run and a group at once, so the tables are the rules' own,
// every claimed meld is a real one and a long meld's first counted card is
// one it can spare: the rules and the game choose alike.
bool rulesMayFail(const Analysis& a);

// `mended`, chosen on `evaluated` (the tables of fullRebuild and evaluate on
// 11 cards), against the choice the rules as written make on the same cards:
// theirs unless every card of `mended` leaves less deadwood in the ten kept
// than every card of theirs, or theirs names no card. Tables placed for
// anything but 11 different cards keep `mended`.
DiscardChoice weighAgainstRules(const Analysis& evaluated, const DiscardChoice& mended);

}  // namespace qav::detail
