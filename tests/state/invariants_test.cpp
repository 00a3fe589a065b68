// The card check: a card in two places or in none is named with the places it
// is in; while a hand is settled the work copies stand for the hands; and a
// checked build stops at once when a card move leaves the cards unsound.
#include "game/state/invariants.h"

#include <gtest/gtest.h>

#include <string>

#include "game/state/card_moves.h"
#include "tests/state/fixture.h"

namespace qav::testing {
namespace {

TEST(CardCheck, NamesTheCardAndItsPlaces) {
  struct Case {
    const char* name;
    void (*spoil)(GameState&);
    std::string fault;
  };
  const Case cases[] = {
      {"a card in a hand and on the pile",
       [](GameState& s) { s.cards.PILE[++s.cards.PILECNT] = 5; },
       "card 5 (Q of suit 1) is in 2 places: hand 1 slot 3, pile 2; "},
      {"a card apart and still in the stock",
       [](GameState& s) {
         s.turn.TURNSTEP = TurnStep::kTakenApart;
         s.turn.TAKENCARD = 40;
       },
       "card 40 (4 of suit 4) is in 2 places: stock 40, the card taken apart; "},
      {"a card in no place", [](GameState& s) { s.cards.DECK[52] = 51; },
       "card 51 (A of suit 3) is in 2 places: stock 51, stock 52; "
       "card 52 (A of suit 4) is in no place; "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameState s = dealtState();
    ASSERT_EQ(checkCards(s), "");
    c.spoil(s);
    EXPECT_EQ(checkCards(s), c.fault);
  }
}

// After a gin or knock the hands are settled on their work copies (hand + 2):
// the knocker's first, the defender's once its stage began.
TEST(CardCheck, SettlementLooksAtTheWorkCopies) {
  GameState s = dealtState();
  EXPECT_EQ(checkCardsInPlay(GameState{}), "") << "nothing is dealt before the first hand";

  // The player knocks with eleven cards: the discard goes from his work copy.
  s.turn.TURNSTEP = TurnStep::kTakenApart;
  drawFromStock(s, s.turn.TAKENCARD);
  putApartIntoHand(s, 1);
  s.sides.KNOCKER = 1;
  EXPECT_EQ(checkCardsInPlay(s), "") << "a knock declared: the real hands still count";
  s.settlement.SETTLEH = 1;
  s.cards.HAND[3] = s.cards.HAND[1];
  putOnPileFromHand(s, 3, 11, 11);
  EXPECT_EQ(checkCardsInPlay(s), "");
  EXPECT_NE(checkCards(s), "") << "the real hand still holds the discard";

  // The defender's stage on its own copy; the marking moves cards within it.
  s.settlement.SETTLEH = 2;
  s.cards.HAND[4] = s.cards.HAND[2];
  moveWithinHand(s, 4, Slot{10}, InsertionPos{1});
  EXPECT_EQ(checkCardsInPlay(s), "");
  s.cards.HAND[4][1] = 1;  // a card of the knocker's in the defender's copy
  EXPECT_EQ(checkCardsInPlay(s),
            "card 1 (K of suit 1) is in 2 places: hand 3 slot 1, hand 4 slot 1; "
            "card 20 (9 of suit 4) is in no place; ");
}

TEST(CardCheck, ACheckedBuildStopsAfterAMoveThatLeavesACardInTwoPlaces) {
#ifdef NDEBUG
  GTEST_SKIP() << "a build with NDEBUG runs no card check";
#else
  // A card of the stock in the player's hand as well, his king lost.
  auto moveWithADuplicate = [] {
    GameState s = dealtState();
    s.cards.HAND[1][1] = 22;
    moveWithinHand(s, 1, Slot{1}, InsertionPos{3});
  };
  EXPECT_DEATH(moveWithADuplicate(),
               "the card check failed after a move within a hand: card 1 \\(K of suit 1\\) is in "
               "no place; card 22 \\(8 of suit 2\\) is in 2 places: hand 1 slot 2, stock 22");
#endif
}

}  // namespace
}  // namespace qav::testing
