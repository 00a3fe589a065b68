// Where everything stands on the table page (rows and columns from 1).
#pragma once

#include <array>
#include <cstdint>

namespace qav {

constexpr int kTitleRow = 1, kTitleCol = 14;  // where kTitle stands
constexpr const char* kTitle = "   QAV!";
constexpr int kVariantRow = 1, kVariantCol = 31;  // rows 1-3, columns 31-39
constexpr int kCompLabelRow = 3, kCompLabelCol = 3;
constexpr int kCompRow = 4;  // computer's hand, card i at column 3i+2
constexpr int kPileRow = 8, kPileCol = 16, kStockCol = 19;
constexpr int kDealerRow = 9, kDealerCol = 1, kDealerArrowCol = 8;
constexpr int kTurnArrowRow = 9, kTurnArrowCol = 6;
constexpr int kPileArrowRow = 11;              // pile/stock selection arrow
constexpr int kTakenRow = 12, kTakenCol = 17;  // card just taken
constexpr int kInsertRow = 16;                 // insertion arrows, position p at 3p+1
constexpr int kPlayerRow = 17;                 // player's hand, card i at column 3i+2
constexpr int kNameRow = 20, kNameCol = 3;
constexpr int kShuffleRow = 23, kShuffleCol = 8;  // "Please wait ... Shuffling"

// Arrow characters (CP437).
constexpr int kArrowUp = 24, kArrowDown = 25, kArrowRight = 26, kArrowLeft = 27;

// Column of a hand card in slot i.
constexpr int cardCol(int slot) {
  return 3 * slot + 2;
}

// Column of a control position by level (ControlLevel): kPileStock the pile (16) / stock (19),
// kArrows the insertion arrow p at 3p+1, kHandCard the hand card i at 3i+2.
inline constexpr std::array<std::array<int8_t, 13>, 4> CTLCOL = [] {
  std::array<std::array<int8_t, 13>, 4> t{};
  t[1][1] = kPileCol;
  t[1][2] = kStockCol;
  for (int p = 1; p <= 12; ++p) t[2][p] = static_cast<int8_t>(3 * p + 1);
  for (int i = 1; i <= 11; ++i) t[3][i] = static_cast<int8_t>(cardCol(i));
  return t;
}();

}  // namespace qav
