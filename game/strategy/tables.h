// The analysis tables of one hand: runs and groups, hand positions, keep values,
// outs and what the computer knows of cards outside its hand. A plain value, so
// the game can save and restore it whole and a test can hold several. The names
// in capitals are the names of the rules; game/GLOSSARY.md says what each one
// holds, its range, which layer writes it and its codes.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace qav {

struct Analysis {
  using RankTable = std::array<int16_t, 16>;       // rank 0..15 (0, 14, 15 are borders)
  using SuitRankTable = std::array<RankTable, 5>;  // suit 0..4 (0 is a border)

  // By card (suit, rank). While a hand is played: 1..11 the card is in the
  // hand and this is the length of its same-suit sequence; 0 nothing known;
  // a negative mark (kDiscardedMark, kDeclinedMark, kTakenByPlayerMark) a card
  // known to be out of play. While a hand is settled the codes below.
  SuitRankTable CDA{};
  SuitRankTable CDB{};  // by card: its position 1..n in the hand, 0 = not in the hand
  RankTable CDCT{};     // cards of this rank in the hand
  RankTable CDP{};      // of them in runs
  RankTable CDR{};      // CDCT - CDP: outside runs (3 or 4 make a group)
  RankTable CDGONE{};   // cards of this rank known to be out of play
  // By hand position 1..11: the card's keep value: kRunCardValue or
  // kGroupCardValue for a melded card, else 6, 4, 2, 1 or 0 (how close it is
  // to a meld). Position 0 is scratch: writes for a card not in the hand land there.
  std::array<int16_t, 12> HVAL{};
  // By hand position 1..11 (not a position, despite the name): the outs of
  // the card there, the unseen cards that would bring it into a meld.
  std::array<int16_t, 12> CDPOS{};
  std::array<int16_t, 13> DWVAL{};    // k 1..12: count value of the k-th unmelded card
  std::array<int16_t, 13> DWPOS{};    // k 1..12: hand position of the k-th unmelded card
  std::array<int16_t, 13> DISCAND{};  // 1..NCAND: hand positions of the discard candidates
  // By rank: CDR of the knocker's hand, taken at settlement; 3 means the
  // knocker has a group of exactly three there, so the fourth card lays off.
  RankTable KNOCKCDR{};
  std::string TAGP = std::string(10, ' ');  // meld mark (a character of MARKS) by hand position
  std::string TAGQ = std::string(10, ' ');  // the same marks in grouped order

  int16_t NUNMELD = 0;   // unmelded cards
  int16_t DEADWOOD = 0;  // sum of their count values
  int16_t MAXHVAL = 0;   // largest keep value among them
  // Cards counted for runs of four or more and groups of four, divided by 4:
  // not 0 when such a meld can spare a card.
  int16_t FOURMELD = 0;
  int16_t FIRST4 = 0;     // hand position of the first card counted for such a meld; 0 none
  int16_t CANKNOCK = 0;   // truth value (-1 true): within the knock limit without the highest card
  int16_t NCAND = 0;      // discard candidates in DISCAND
  int16_t MINOUTS = 0;    // the fewest outs among the candidates (10 before any)
  int16_t DISCTURNS = 0;  // turns of five or more unmelded cards, over the whole hand

  bool operator==(const Analysis&) const = default;
};

// The marks CDA gives a card out of play while a hand is played (the card is
// then not in the computer's hand, so every length test reads it as empty).
inline constexpr int16_t kDiscardedMark = -1;  // discarded by the computer, or the up-card buried
inline constexpr int16_t kDeclinedMark = -2;   // a pile top the computer drew over and buried
inline constexpr int16_t kTakenByPlayerMark = -3;  // the player took it from the pile

// CDA while a hand is settled. The knocker's run cards are negative: minus
// the run's length once the knocker's melds are marked, then minus the meld
// number 1..3 for the defender's layoff; every other knocker card is 0.
constexpr int16_t knockerRunCode(int n) {
  return static_cast<int16_t>(-n);
}
constexpr bool isKnockerRun(int code) {
  return code < 0;
}
// The defender's cards once marked: laid off on a knocker's meld, in its own
// group, in its own run.
inline constexpr int16_t kLaidOffCode = 7, kDefenderGroupCode = 8, kDefenderRunCode = 9;

// HVAL of a melded card, above every keep value of an unmelded one.
inline constexpr int16_t kRunCardValue = 9, kGroupCardValue = 8;
constexpr bool isMelded(int hval) {
  return hval >= kGroupCardValue;
}

// The mark alphabet of meld marking (TAGP, TAGQ): groups 1..3, P for a card
// laid off on the knocker's melds, blank for a card not played.
inline constexpr const char* MARKS = "123P ";
inline constexpr char kLayoffMark = 'P', kBlankMark = ' ';

}  // namespace qav
