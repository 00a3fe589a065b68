// A withdrawn gin or knock puts back the parts it lists and nothing else.
#include "game/state/declaration.h"

#include <gtest/gtest.h>

#include "tests/state/fixture.h"

namespace qav {
namespace {

TEST(Declaration, WithdrawalPutsBackTheTurnAndLeavesTheMatchAndOptions) {
  GameState s = testing::dealtState();
  s.turn.TURNSTEP = TurnStep::kInHand;
  s.A.CDA[1][3] = 4;
  const GameState before = s;
  const Declaration d = declarationOf(s);

  // What a declaration and its settlement change...
  s.cards.HAND[3] = s.cards.HAND[1];
  s.cards.PILE[2] = s.cards.HAND[1][4];
  s.cards.PILECNT = 2;
  s.sides.KNOCKER = 1;
  s.sides.CURH = 3;
  s.turn.FLASHPOS = 9;
  s.pen.MSGSHOWN = true;
  s.keys.VALIDKEYS = "YN";
  s.settlement.SETTLEH = 1;
  s.settlement.KNOCKCOUNT = 7;
  s.A.CDA[1][3] = -2;
  // ...and what it never changes, which a withdrawal must not undo: any
  // field of the match or the options, present or added later.
  s.match.handsPlayed = 5;
  s.match.gins[1] = 2;
  s.match.BOXES[1][2] = 3;
  s.opt.GINBONUS = 31;

  withdrawDeclaration(s, d);

  EXPECT_EQ(s.cards.HAND, before.cards.HAND);
  EXPECT_EQ(s.cards.PILE, before.cards.PILE);
  EXPECT_EQ(s.cards.PILECNT, before.cards.PILECNT);
  EXPECT_EQ(s.sides.KNOCKER, 0);
  EXPECT_EQ(s.sides.CURH, before.sides.CURH);
  EXPECT_EQ(s.turn.FLASHPOS, before.turn.FLASHPOS);
  EXPECT_EQ(s.turn.TURNSTEP, TurnStep::kInHand);
  EXPECT_FALSE(s.pen.MSGSHOWN);
  EXPECT_EQ(s.keys.VALIDKEYS, before.keys.VALIDKEYS);
  EXPECT_EQ(s.settlement.SETTLEH, 0);
  EXPECT_EQ(s.settlement.KNOCKCOUNT, 0);
  EXPECT_EQ(s.A.CDA[1][3], 4);

  EXPECT_EQ(s.match.handsPlayed, 5);
  EXPECT_EQ(s.match.gins[1], 2);
  EXPECT_EQ(s.match.BOXES[1][2], 3);
  EXPECT_EQ(s.opt.GINBONUS, 31);
}

}  // namespace
}  // namespace qav
