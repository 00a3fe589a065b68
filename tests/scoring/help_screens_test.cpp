// The help screens of F1 and F2: their texts, and the table page exactly as
// it was once they close.
#include <gtest/gtest.h>

#include <map>

#include "game/scoring/help.h"
#include "tests/table/screens_fixture.h"

namespace qav::testing {
namespace {

using ScreensTest = ScreenFixture;

TEST_F(ScreensTest, UseOfKeys) {
  const console::Page p = showScreen(useOfKeysScreen);
  const std::map<int, std::string> rows = {
      {1, std::string(14, ' ') + "Use of Keys"},
      {3, "Keys to Play:"},
      {5, "  + Ins Take card from pile or stock."},
      {6, "  - Del Discard the flashing card."},
      {7, "  " + glyph(27) + " " + glyph(26) + "   Move arrow or flashing card."},
      {8, "  " + glyph(24) + " " + glyph(25) + "   Move control up or down from"},
      {9, "          stock/pile to hand to arrows."},
      {10, "  Enter Insert picked or flashing card"},
      {11, "          where arrow points."},
      {12, "  Esc   Return to regular play if you"},
      {13, "          Gin or Knock by mistake."},
      {16, "Function Keys:"},
      {18, "  F1 Use of Keys     F2 Help - Rules"},
      {19, "  F3 Box Scores      F4 Game Score"},
      {20, "  F5 Look at Pile    F6 Look at Stock"},
      {21, "  F7 New Hand        F8 Exit Gin"},
      {22, "  F9 View my hand   F10 Gin or Knock"},
      {24, "     Press any key to continue..."},
  };
  for (int r = 1; r <= 25; ++r) {
    auto it = rows.find(r);
    EXPECT_EQ(trimmed(row(p, r)), it == rows.end() ? "" : it->second) << "row " << r;
  }
  EXPECT_EQ(console::attrFg(p[4][2].attr), g.opt.PRINTCLR);
  EXPECT_EQ(console::attrBg(p[4][2].attr), g.opt.TABLECLR);
}

TEST_F(ScreensTest, HelpRulesFillsWholeRows) {
  const console::Page p = showScreen(helpRulesScreen);
  const std::map<int, std::string> rows = {
      {1, std::string(14, ' ') + "Help - Rules"},
      {3, "The hand ends with no score when only   "},
      {4, "2 cards are left in the stock.          "},
      {6, "Winner deals after the first hand.      "},
      {8, "Oklahoma: The knock value is set by the "},
      {9, "  first card turned over in the pile. An"},
      {10, "  ace allows only Gin.  A spade doubles "},
      {11, "  the point value of the hand.          "},
      {13, "Hollywood: Three games are played at    "},
      {14, "  the same time.                        "},
      {16, "To change play of the cards in your hand"},
      {17, "  during Gin/Knock - mark cards with:   "},
      {18, "   1,2 or 3 for playable groups         "},
      {19, "   P if playable on the other hand - but"},
      {20, "     only if the computer hand Knocked. "},
      {21, "   Leave blank if the card is unplayable"},
      {22, "   If you Gin/Knock in error, you may   "},
      {23, "   press Esc to return to regular play. "},
  };
  for (int r = 1; r <= 23; ++r) {
    auto it = rows.find(r);
    const std::string want = it == rows.end() ? "" : it->second;
    EXPECT_EQ(r == 1 ? trimmed(row(p, r)) : row(p, r),
              r == 1 ? want : (want + std::string(40 - want.size(), ' ')))
        << "row " << r;
  }
  EXPECT_EQ(row(p, 24, 5, 33), " Press any key to continue...");
}

}  // namespace
}  // namespace qav::testing
