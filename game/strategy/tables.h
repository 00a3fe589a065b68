// The analysis tables of one hand: runs and groups, hand positions, keep values,
// outs and what the computer knows of cards outside its hand. A plain value, so
// the game can save and restore it whole and a test can hold several.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace qav {

struct Analysis {
  using RankTable = std::array<int16_t, 16>;       // rank 0..15 (0, 14, 15 are borders)
  using SuitRankTable = std::array<RankTable, 5>;  // suit 0..4 (0 is a border)

  SuitRankTable CDA{};                // per card: run length, or a mark for a card outside the hand
  SuitRankTable CDB{};                // hand position 1..n of the card, 0 = not in the hand
  RankTable CDCT{};                   // cards of this rank in the hand
  RankTable CDP{};                    // of them in runs
  RankTable CDR{};                    // CDCT - CDP: outside runs
  RankTable CDGONE{};                 // cards of this rank known to be out of play
  std::array<int16_t, 12> HVAL{};     // keep value by hand position (0 is scratch)
  std::array<int16_t, 12> CDPOS{};    // outs by hand position
  std::array<int16_t, 13> DWVAL{};    // count value of the k-th unmelded card, k 1..12
  std::array<int16_t, 13> DWPOS{};    // hand position of the k-th unmelded card
  std::array<int16_t, 13> DISCAND{};  // positions of the discard candidates
  RankTable KNOCKCDR{};               // CDR of the knocker's hand, taken at settlement
  std::string TAGP = std::string(10, ' ');  // meld mark by hand position
  std::string TAGQ = std::string(10, ' ');  // the same marks in grouped order

  int16_t NUNMELD = 0;   // unmelded cards
  int16_t DEADWOOD = 0;  // sum of their count values
  int16_t MAXHVAL = 0;   // largest keep value among them
  int16_t FOURMELD = 0;
  int16_t FIRST4 = 0;
  int16_t CANKNOCK = 0;  // truth value
  int16_t NCAND = 0;
  int16_t MINOUTS = 0;
  int16_t DISCTURNS = 0;  // counts over the whole hand

  bool operator==(const Analysis&) const = default;
};

// The mark alphabet of meld marking: groups 1..3, P for a layoff, blank.
inline constexpr const char* MARKS = "123P ";

}  // namespace qav
