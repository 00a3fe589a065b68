// The table page: card faces, backs, the frame, the deal, the pile and stock,
// arrows, the blinking symbol and the variant block, at their rows, columns
// and colours.
#include <gtest/gtest.h>

#include "tests/table/fixture.h"

namespace qav::testing {
namespace {

using DrawTest = TableTest;

TEST_F(DrawTest, CardFacesShowRankTopLeftAndSymbolInSuitColour) {
  g.cards.SUITSYM = {0, 3, 4, 5, 6};
  struct Case {
    int card;
    const char* rank;  // the top row's two cells
    int symbol;        // bottom right cell
    int colour;
  };
  const Case cases[] = {
      {1, "K ", 3, 4},  {6, "Q ", 4, 4},  {15, "10", 5, 0},        {16, "10", 6, 0},
      {52, "A ", 6, 0}, {49, "A ", 3, 4}, {kFiller, "  ", ' ', 0},
  };
  for (int face : {7, 4, 0}) {  // whatever the face colour, suits keep theirs
    g.opt.FACECLR = static_cast<int16_t>(face);
    for (const Case& c : cases) {
      SCOPED_TRACE("card " + std::to_string(c.card) + " face " + std::to_string(face));
      g.pen.ROW = 5;
      g.pen.COL = 10;
      drawFace(g, c.card);
      EXPECT_EQ(text(5, 10, 11), c.rank);
      EXPECT_EQ(text(6, 10, 11), "  ");
      EXPECT_EQ(cell(7, 10).ch, ' ');
      EXPECT_EQ(cell(7, 11).ch, c.symbol);
      for (int r = 5; r <= 7; ++r)
        for (int col = 10; col <= 11; ++col) {
          EXPECT_EQ(bg(r, col), face);
          EXPECT_FALSE(blinks(r, col));
        }
      EXPECT_EQ(fg(5, 10), c.colour);
      EXPECT_EQ(fg(7, 11), c.colour);
    }
  }
}

TEST_F(DrawTest, BacksAndBlanksFillThreeRowsOfTwo) {
  g.pen.ROW = 8;
  g.pen.COL = 19;
  drawBack(g);
  g.pen.ROW = 12;
  g.pen.COL = 17;
  drawFace(g, 5);
  eraseCard(g);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 2; ++c) {
      EXPECT_EQ(cell(8 + r, 19 + c).ch, ' ');
      EXPECT_EQ(bg(8 + r, 19 + c), g.opt.DECKCLR);
      EXPECT_EQ(cell(12 + r, 17 + c).ch, ' ');
      EXPECT_EQ(bg(12 + r, 17 + c), g.opt.TABLECLR);
    }
  EXPECT_EQ(cell(11, 19).ch, ' ');  // nothing outside the card
  EXPECT_EQ(bg(8, 21), g.opt.TABLECLR);
}

TEST_F(DrawTest, FrameOfANewHand) {
  for (char dealer : {'C', 'P'}) {
    SCOPED_TRACE(dealer);
    g.match.DEALER = dealer;
    drawTableFrame(g);
    EXPECT_EQ(text(1, 14, 20), "   QAV!");
    EXPECT_EQ(text(3, 3, 10), "Computer");
    EXPECT_EQ(text(9, 1, 7), "Dealer ");
    EXPECT_EQ(cell(9, 8).ch, dealer == 'C' ? 24 : 25);
    EXPECT_EQ(fg(9, 8), g.opt.ARROWCLR);
    EXPECT_EQ(fg(9, 1), g.opt.PRINTCLR);
    EXPECT_EQ(text(20, 3, 5), "Ann");
    EXPECT_EQ(text(23, 8, 32), "Please wait ... Shuffling");
    EXPECT_EQ(fg(23, 8), g.opt.NOTECLR);
    EXPECT_EQ(bg(23, 8), g.opt.TABLECLR);
    EXPECT_EQ(g.con.model().border, g.opt.TABLECLR);
  }
}

TEST_F(DrawTest, TheDealLaysHandsPileAndStock) {
  deal('C');
  EXPECT_EQ(text(23), std::string(40, ' ')) << "the deal clears the shuffling note";
  for (int i = 1; i <= 10; ++i) {
    SCOPED_TRACE(i);
    const int col = 3 * i + 2;
    EXPECT_EQ(text(17, col, col + 1), std::string(rankText(CARDRANK[2 * i - 1])));
    EXPECT_EQ(bg(17, col), g.opt.FACECLR);
    EXPECT_EQ(cell(4, col).ch, ' ');
    EXPECT_EQ(bg(4, col), g.opt.DECKCLR);
    EXPECT_EQ(bg(6, col + 1), g.opt.DECKCLR);
  }
  EXPECT_EQ(bg(17, 35), g.opt.TABLECLR) << "no eleventh card after the deal";
  EXPECT_EQ(text(8, 16, 17), "8 ");
  EXPECT_EQ(cell(10, 17).ch, 3);
  EXPECT_EQ(bg(8, 19), g.opt.DECKCLR);
  EXPECT_EQ(bg(10, 20), g.opt.DECKCLR);

  g.sides.SHOWCOMP = true;
  showDeal(g);
  EXPECT_EQ(text(4, 5, 6), "K ");
  EXPECT_EQ(cell(6, 6).ch, 4);
}

TEST_F(DrawTest, EleventhCardStandsAtColumn35) {
  deal();
  g.cards.HAND[g.sides.PLYR][11] = 52;
  drawHandCard(g, g.sides.PLYR, 11, kPlayerRow);
  EXPECT_EQ(text(17, 35, 36), "A ");
  EXPECT_EQ(cell(19, 36).ch, 6);
  g.pen.ROW = kPlayerRow;
  g.pen.COL = 35;
  eraseCard(g);
  EXPECT_EQ(bg(19, 36), g.opt.TABLECLR);
}

TEST_F(DrawTest, WorkCopiesDrawLikeTheirOwnersHand) {
  deal('P');  // the player is hand 2 now
  g.cards.HAND[4] = g.cards.HAND[2];
  g.cards.HAND[3] = g.cards.HAND[1];
  drawHandCard(g, 4, 1, 12);
  drawHandCard(g, 3, 2, 12);
  EXPECT_EQ(bg(12, 5), g.opt.FACECLR);
  EXPECT_EQ(bg(12, 8), g.opt.DECKCLR);
}

TEST_F(DrawTest, PileFacesUntilAKnockThenBacksAndEmptyPileIsTable) {
  deal();
  putOnPile(g, 52);
  EXPECT_EQ(g.cards.PILECNT, 2);
  EXPECT_EQ(g.cards.PILE[2], 52);
  EXPECT_EQ(text(8, 16, 17), "A ");
  g.sides.KNOCKER = g.sides.COMP;
  putOnPile(g, 48);
  EXPECT_EQ(g.cards.PILE[3], 48);
  EXPECT_EQ(text(8, 16, 17), "  ");
  EXPECT_EQ(bg(8, 16), g.opt.DECKCLR);
  g.cards.PILECNT = 0;
  redrawPile(g);
  for (int r = 8; r <= 10; ++r) EXPECT_EQ(bg(r, 16), g.opt.TABLECLR);
}

TEST_F(DrawTest, ArrowsAndTheirDimmedColour) {
  struct Case {
    int arrow, dimmed;
  };
  for (Case c : {Case{15, 7}, Case{14, 6}, Case{8, 0}, Case{7, 8}, Case{0, 8}}) {
    g.opt.ARROWCLR = static_cast<int16_t>(c.arrow);
    drawArrow(g, 25, 16, 4);
    EXPECT_EQ(fg(16, 4), c.arrow);
    drawDimArrow(g, 25, 16, 4);
    EXPECT_EQ(cell(16, 4).ch, 25);
    EXPECT_EQ(fg(16, 4), c.dimmed) << "arrow colour " << c.arrow;
    EXPECT_EQ(bg(16, 4), g.opt.TABLECLR);
  }
  eraseArrow(g, 16, 4);
  EXPECT_EQ(cell(16, 4).ch, ' ');
}

TEST_F(DrawTest, TurnArrowBlinksOnlyForThePlayer) {
  deal();
  drawTurnArrow(g, true);
  EXPECT_EQ(cell(9, 6).ch, 25);
  EXPECT_TRUE(blinks(9, 6));
  EXPECT_TRUE(g.keys.turnBlink);
  drawTurnArrow(g, false);
  EXPECT_EQ(cell(9, 6).ch, 24);
  EXPECT_FALSE(blinks(9, 6));
  EXPECT_EQ(fg(9, 6), g.opt.ARROWCLR);
  EXPECT_FALSE(g.keys.turnBlink);
}

TEST_F(DrawTest, OnlyTheSymbolBlinks) {
  deal();
  flashSymbol(g, g.cards.HAND[g.sides.PLYR][3], 17, 11);
  EXPECT_TRUE(blinks(19, 12));
  EXPECT_EQ(fg(19, 12), 4);
  EXPECT_FALSE(blinks(17, 11));
  EXPECT_EQ(g.turn.FLASHCARD, 5);
  steadySymbol(g);
  EXPECT_FALSE(blinks(19, 12));
  EXPECT_EQ(cell(19, 12).ch, 3);
  EXPECT_EQ(fg(19, 12), 4);
}

TEST_F(DrawTest, VariantBlockLines) {
  const std::string spade = " " + glyph(6);
  struct Case {
    bool hollywood, oklahoma;
    int knockMax;
    bool spadeDouble;
    const char* rows[3];  // columns 31-38
  };
  const Case cases[] = {
      {false, false, 10, false, {"        ", "        ", "        "}},
      {true, false, 10, false, {"Hollywoo", "        ", "        "}},
      {false, true, 10, false, {"Oklahoma", "Knock 10", "        "}},
      {false, true, 7, true, {"Oklahoma", "Knock  7", "        "}},
      {true, true, 0, false, {"Hollywoo", "Oklahoma", "Gin only"}},
      {true, true, 2, true, {"Hollywoo", "Oklahoma", "Knock  2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.rows[0]) + "/" + c.rows[1] + "/" + c.rows[2]);
    // Left-overs of a longer block are blanked first.
    g.opt.HOLLYWOOD = g.opt.OKLAHOMA = -1;
    g.cards.KNOCKMAX = 10;
    g.cards.SPADEDBL = false;
    drawVariantBlock(g);
    g.opt.HOLLYWOOD = c.hollywood ? -1 : 0;
    g.opt.OKLAHOMA = c.oklahoma ? -1 : 0;
    g.cards.KNOCKMAX = c.knockMax;
    g.cards.SPADEDBL = c.spadeDouble;
    drawVariantBlock(g);
    for (int r = 0; r < 3; ++r) {
      EXPECT_EQ(text(1 + r, 31, 38), c.rows[r]);
      EXPECT_EQ(fg(1 + r, 31), g.opt.PRINTCLR);
    }
    if (c.spadeDouble) {
      const int knockRow = c.hollywood ? 3 : 2;
      EXPECT_EQ(text(knockRow, 39, 40), spade);
      EXPECT_EQ(fg(knockRow, 40), 0);
      EXPECT_EQ(bg(knockRow, 40), g.opt.TABLECLR);
    }
  }
  EXPECT_EQ(text(1, 31, 39), "Hollywood");
}

TEST_F(DrawTest, PlayLabelCoversDealerAndItsArrow) {
  deal();
  drawPlayLabel(g);
  EXPECT_EQ(text(9, 1, 8), "Play    ");
}

}  // namespace
}  // namespace qav::testing
