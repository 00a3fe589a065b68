// The card moves of a hand: where each card goes, what closes up behind it,
// and that every card is still in exactly one place afterwards.
#include "game/state/card_moves.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "game/state/invariants.h"
#include "tests/state/fixture.h"

namespace qav::testing {
namespace {

TEST(CardMoves, TakeAndDrawIntoTheCardApart) {
  GameState s = dealtState();
  s.turn.TURNSTEP = TurnStep::kTakenApart;
  EXPECT_EQ(pileTop(s.cards), 21);
  EXPECT_EQ(takeFromPile(s, s.turn.TAKENCARD), 21);
  EXPECT_EQ(s.turn.TAKENCARD, 21);
  EXPECT_EQ(s.cards.PILECNT, 0);
  EXPECT_EQ(s.cards.PILE[1], 0) << "the pile's old place is cleared";
  EXPECT_EQ(pileTop(s.cards), 0) << "an empty pile has no top card";
  EXPECT_EQ(checkCards(s), "");

  s = dealtState();
  s.turn.TURNSTEP = TurnStep::kTakenApart;
  EXPECT_EQ(drawFromStock(s, s.turn.TAKENCARD), 22);
  EXPECT_EQ(s.cards.DECKPTR, 22);
  EXPECT_EQ(checkCards(s), "");
}

TEST(CardMoves, TheComputerTakesAndDiscards) {
  GameState s = dealtState();
  EXPECT_EQ(drawFromStock(s, s.cards.HAND[2][11]), 22);
  EXPECT_EQ(checkCards(s), "");
  // Its discard from the middle of eleven: the rest close up, the filler last.
  EXPECT_EQ(putOnPileFromHand(s, 2, 3, 11), 6);
  EXPECT_EQ(slots(s, 2, 11), (std::vector<int>{2, 4, 8, 10, 12, 14, 16, 18, 20, 22, kFiller}));
  EXPECT_EQ(pileTop(s.cards), 6);
  EXPECT_EQ(checkCards(s), "");

  // The pile card it looked at in its hand leaves the pile once it keeps it.
  s.turn.TAKEPILE = true;
  s.cards.HAND[2][11] = 6;
  EXPECT_EQ(checkCards(s), "") << "looking at the pile card moves nothing";
  EXPECT_EQ(takeFromPile(s), 6);
  EXPECT_EQ(pileTop(s.cards), 21);
  EXPECT_EQ(checkCards(s), "");
}

TEST(CardMoves, ThePlayersCardTakenInAndDiscarded) {
  GameState s = dealtState();
  s.turn.TURNSTEP = TurnStep::kTakenApart;
  drawFromStock(s, s.turn.TAKENCARD);
  putApartIntoHand(s, 1);
  EXPECT_EQ(s.turn.TURNSTEP, TurnStep::kInHand);
  EXPECT_TRUE(s.turn.HAS11);
  EXPECT_EQ(s.cards.HAND[1][11], 22);
  EXPECT_EQ(checkCards(s), "");
  EXPECT_EQ(putOnPileFromHand(s, 1, 1, 11), 1);
  EXPECT_FALSE(s.turn.HAS11) << "the player holds ten again";
  EXPECT_EQ(slots(s, 1, 11), (std::vector<int>{3, 5, 7, 9, 11, 13, 15, 17, 19, 22, kFiller}));
  EXPECT_EQ(checkCards(s), "");

  // The taken card discarded at once.
  s = dealtState();
  s.turn.TURNSTEP = TurnStep::kTakenApart;
  takeFromPile(s, s.turn.TAKENCARD);
  EXPECT_EQ(putOnPileFromApart(s), 21);
  EXPECT_EQ(s.turn.TURNSTEP, TurnStep::kDiscarded);
  EXPECT_EQ(pileTop(s.cards), 21);
  EXPECT_EQ(checkCards(s), "");
}

TEST(CardMoves, MoveWithinAHand) {
  struct Case {
    const char* name;
    int from, to;  // slot and insertion position (before the card in slot `to`)
    int slot;      // where the card ends
    std::vector<int> hand;
  };
  const Case cases[] = {
      {"to the front", 4, 1, 1, {7, 1, 3, 5, 9, 11, 13, 15, 17, 19}},
      {"one to the left", 4, 3, 3, {1, 3, 7, 5, 9, 11, 13, 15, 17, 19}},
      {"before itself: stays", 4, 4, 4, {1, 3, 5, 7, 9, 11, 13, 15, 17, 19}},
      {"after itself: stays", 4, 5, 4, {1, 3, 5, 7, 9, 11, 13, 15, 17, 19}},
      {"one to the right", 4, 6, 5, {1, 3, 5, 9, 7, 11, 13, 15, 17, 19}},
      {"to the end", 1, 11, 10, {3, 5, 7, 9, 11, 13, 15, 17, 19, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameState s = dealtState();
    EXPECT_EQ(moveWithinHand(s, 1, Slot{c.from}, InsertionPos{c.to}), c.slot);
    EXPECT_EQ(slots(s, 1, 10), c.hand);
    EXPECT_EQ(s.cards.HAND[1][11], kFiller);
  }
}

TEST(CardMoves, AFullPileTakesNoMore) {
  GameState s = dealtState();
  s.cards.PILECNT = static_cast<int>(s.cards.PILE.size()) - 1;
  EXPECT_THROW(addToPile(s.cards, 22), std::logic_error);
}

}  // namespace
}  // namespace qav::testing
