// The player's turn driven key by key: what the hand, the pile, the taken card
// and the message area hold after each sequence of keys.
#include "game/flow/player_turn.h"

#include "fixture.h"
#include "game/state/invariants.h"
#include "game/table/controls.h"

namespace qav::testing {
namespace {

using console::ch;
using console::ext;
namespace sc = console::sc;

const console::Key kLeft = ext(sc::kLeft), kRight = ext(sc::kRight), kUp = ext(sc::kUp),
                   kDown = ext(sc::kDown), kIns = ext(sc::kIns), kDel = ext(sc::kDel),
                   kF10 = ext(sc::kF10), kEnter = ch('\r');

std::vector<console::Key> times(int n, console::Key k) {
  return std::vector<console::Key>(n, k);
}
std::vector<console::Key> operator+(std::vector<console::Key> a,
                                    const std::vector<console::Key>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

struct TurnCase {
  const char* name;
  char dealer;  // the computer deals: the player is offered the up-card first
  bool offer;   // the up-card offer is still running
  std::vector<console::Key> keys;
  std::optional<Entry> result;  // nothing: still waiting for a key
  std::vector<int> hand;        // the player's slots after the keys
  int pileTop, pileCount, turnStep, taken;
  std::string row22;  // the message area's first row
  int beeps;
};

// The deck in card order: the player holds 1 3 5 ... 19 (K Q J 10 9 of suits
// 1 and 3 alternately, by card number), the pile the 8 of spades (21), the
// stock starts with 22.
const std::vector<int> kDealt = {1, 3, 5, 7, 9, 11, 13, 15, 17, 19};

class PlayerTurnTest : public GameTest {
 protected:
  std::optional<Entry> play(const TurnCase& c) {
    stackInOrder(c.dealer);
    g.turn.UPOFFER = c.offer;
    g.sides.CURH = g.sides.COMP;
    for (auto k : c.keys) b.keys.push_back(k);
    return run(Entry::kPlayerTurn);
  }
};

TEST_F(PlayerTurnTest, KeySequences) {
  const std::string offer = "I dealt so do you want the " + shortName(21) + "?";
  const TurnCase cases[] = {
      {"stock card discarded at once",
       'C',
       false,
       {ch('+'), kDel},
       Entry::kComputerTurn,
       kDealt,
       22,
       2,
       3,
       22,
       "",
       0},
      {"Ins takes, minus discards",
       'C',
       false,
       {kIns, ch('-')},
       Entry::kComputerTurn,
       kDealt,
       22,
       2,
       3,
       22,
       "",
       0},
      {"pile card thrown back: still your turn",
       'C',
       false,
       {kLeft, ch('+'), kDel},
       std::nullopt,
       kDealt,
       21,
       1,
       0,
       21,
       "It is still your turn.",
       0},
      {"pile card put in, neighbour discarded",
       'C',
       false,
       {kLeft, ch('+'), kEnter, kRight, kDel},
       Entry::kComputerTurn,
       {1, 3, 5, 7, 9, 21, 13, 15, 17, 19},
       11,
       1,
       3,
       21,
       "",
       0},
      {"put in at the end and discarded", 'C', false,
       std::vector{ch('+')} + times(5, kRight) + std::vector{kEnter, kDel}, Entry::kComputerTurn,
       kDealt, 22, 2, 3, 22, "", 0},
      {"put in and kept: eleven cards",
       'C',
       false,
       {ch('+'), kEnter},
       std::nullopt,
       {1, 3, 5, 7, 9, 22, 11, 13, 15, 17, 19},
       21,
       1,
       2,
       22,
       "",
       0},
      {"F10 with the taken card apart",
       'C',
       false,
       {ch('+'), kF10},
       Entry::kGinOrKnock,
       kDealt,
       21,
       1,
       1,
       22,
       "",
       0},
      {"discard and F10 refused before a card is taken",
       'C',
       false,
       {kDel, ch('-'), kF10, kDown, kDel, kF10, kUp, kF10},
       std::nullopt,
       kDealt,
       21,
       1,
       0,
       0,
       "",
       6},
      {"moving a card right",
       'C',
       false,
       std::vector{kDown, kUp} + times(3, kRight) + std::vector{kEnter},
       std::nullopt,
       {1, 3, 5, 7, 11, 13, 15, 9, 17, 19},
       21,
       1,
       0,
       0,
       "",
       0},
      {"moving a card left",
       'C',
       false,
       std::vector{kDown} + times(3, kRight) + std::vector{kUp} + times(6, kLeft) +
           std::vector{kEnter},
       std::nullopt,
       {1, 15, 3, 5, 7, 9, 11, 13, 17, 19},
       21,
       1,
       0,
       0,
       "",
       0},
      {"arrow next to the card moves nothing",
       'C',
       false,
       {kDown, kUp, kEnter, kUp, kLeft, kEnter},
       std::nullopt,
       kDealt,
       21,
       1,
       0,
       0,
       "",
       0},
      {"up-card offer waits", 'C', true, {}, std::nullopt, kDealt, 21, 1, 0, 0, offer, 0},
      {"up-card taken with Y", 'C', true, {ch('y')}, std::nullopt, kDealt, 0, 0, 1, 21, "", 0},
      {"up-card declined: the computer is offered it",
       'C',
       true,
       {ch('N')},
       Entry::kComputerTurn,
       kDealt,
       21,
       1,
       0,
       0,
       "",
       0},
      {"stock refused during the offer",
       'C',
       true,
       {kLeft, kRight, ch('x')},
       std::nullopt,
       kDealt,
       21,
       1,
       0,
       0,
       offer,
       3},
      {"N at the insertion arrows before taking changes nothing",
       'C',
       true,
       {kDown, kUp, ch('N'), ch('n')},
       std::nullopt,
       kDealt,
       21,
       1,
       0,
       0,
       "",
       2},
      {"offer asked again at level 1, Y takes the pile card",
       'C',
       true,
       {kDown, kUp, kUp, ch('Y')},
       std::nullopt,
       kDealt,
       0,
       0,
       1,
       21,
       "",
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    b.sounds.clear();
    const auto result = play(c);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(hand(g.sides.PLYR), c.hand);
    EXPECT_EQ(pileTop(), c.pileTop);
    EXPECT_EQ(g.cards.PILECNT, c.pileCount);
    EXPECT_EQ(static_cast<int>(g.turn.TURNSTEP), c.turnStep);
    if (c.turnStep > 0) {
      EXPECT_EQ(g.turn.TAKENCARD, c.taken);
    }
    EXPECT_EQ(row(22), c.row22);
    EXPECT_EQ(beeps(), c.beeps);
    EXPECT_EQ(checkCards(g), "");
    // The table shows the hand as it is held.
    for (int i = 1; i <= static_cast<int>(c.hand.size()); ++i)
      EXPECT_EQ(hc.con.text(0, 17, 3 * i + 2, 3 * i + 3), rankText(CARDRANK[c.hand[i - 1]]))
          << "slot " << i;
  }
}

TEST_F(PlayerTurnTest, ArrowsAndFlashingWrapWithTheHandSize) {
  struct Case {
    std::vector<console::Key> keys;
    int level, arrowPos, flashPos;
  };
  const Case cases[] = {
      {{kDown}, 3, -1, 5},                                // first time down: the fifth card
      {std::vector{kDown} + times(5, kLeft), 3, -1, 10},  // 5 -> 1 -> 10
      {{kDown, kUp}, 2, 6, 5},                            // arrow right of card 5
      {std::vector{kDown} + times(3, kRight) + std::vector{kUp}, 2, 8, 8},  // left of card 8
      {std::vector{kDown, kUp} + times(6, kLeft), 2, 11, 5},                // 6 -> 1 -> 11
      {std::vector{ch('+'), kEnter, kUp} + times(6, kLeft), 2, 12, 6},      // eleven cards: 12
      {std::vector{ch('+'), kEnter} + times(6, kRight), 3, -1, 1},          // 6 -> 11 -> 1
  };
  for (const auto& c : cases) {
    stackInOrder('C');
    g.turn.UPOFFER = false;
    g.sides.CURH = g.sides.COMP;
    for (auto k : c.keys) b.keys.push_back(k);
    EXPECT_EQ(run(Entry::kPlayerTurn), std::nullopt);
    EXPECT_EQ(static_cast<int>(g.turn.CTLLEVEL), c.level);
    if (c.arrowPos > 0) {
      EXPECT_EQ(g.turn.ARROWPOS, c.arrowPos);
    }
    EXPECT_EQ(g.turn.FLASHPOS, c.flashPos);
    // The flashing card's symbol blinks, and only that cell.
    EXPECT_TRUE(console::attrBlink(hc.con.cell(0, 19, 3 * c.flashPos + 3).attr));
    EXPECT_FALSE(console::attrBlink(hc.con.cell(0, 17, 3 * c.flashPos + 2).attr));
    if (c.level == 2) {
      EXPECT_EQ(hc.con.cell(0, 16, 3 * c.arrowPos + 1).ch, 25);
    }
  }
}

TEST_F(PlayerTurnTest, CardEntryAtTheFlashingCardThenTheTurnGoesOn) {
  stackInOrder('C');
  g.turn.UPOFFER = false;
  g.sides.CURH = g.sides.COMP;
  keys({kDown, ext(sc::kCtrlF10)});
  for (int i = 0; i < 10; ++i) keys({ch('+')});
  keys({kLeft, kUp});
  EXPECT_EQ(run(Entry::kPlayerTurn), std::nullopt);
  EXPECT_EQ(hand(g.sides.PLYR), kDealt);
  EXPECT_EQ(g.turn.CTLLEVEL, ControlLevel::kArrows);
  EXPECT_EQ(g.turn.FLASHPOS, 4);
  EXPECT_EQ(beeps(), 0);
}

TEST_F(PlayerTurnTest, TakenCardBlinksApartAndThePileShowsTheNextCard) {
  stackInOrder('C');
  g.turn.UPOFFER = false;
  g.sides.CURH = g.sides.COMP;
  keys({kLeft, ch('+')});
  EXPECT_EQ(run(Entry::kPlayerTurn), std::nullopt);
  EXPECT_EQ(hc.con.text(0, 12, 17, 18), "8 ");
  EXPECT_TRUE(console::attrBlink(hc.con.cell(0, 14, 18).attr));
  // The pile held only the up-card: its place is table colour now.
  EXPECT_EQ(console::attrBg(hc.con.cell(0, 8, 16).attr), g.opt.TABLECLR);
  EXPECT_EQ(hc.con.cell(0, 11, 16).ch, ' ');  // the pile arrow is gone
  EXPECT_EQ(hc.con.cell(0, 16, 19).ch, 25);   // insertion arrow at position 6
}

TEST_F(PlayerTurnTest, TheTurnArrowBlinksUntilTheFirstAcceptedKey) {
  stackInOrder('C');
  g.turn.UPOFFER = false;
  g.sides.CURH = g.sides.COMP;
  keys({ch('x')});
  EXPECT_EQ(run(Entry::kPlayerTurn), std::nullopt);
  EXPECT_EQ(hc.con.cell(0, 9, 6).ch, 25);
  EXPECT_TRUE(console::attrBlink(hc.con.cell(0, 9, 6).attr));  // a refused key leaves it
  keys({kDown});
  g.sides.CURH = g.sides.COMP;
  EXPECT_EQ(run(Entry::kPlayerTurn), std::nullopt);
  EXPECT_FALSE(console::attrBlink(hc.con.cell(0, 9, 6).attr));
}

TEST_F(PlayerTurnTest, DealerDeclinesTheUpCardAfterTheComputer) {
  stackInOrder('P');
  g.sides.CURH = g.sides.COMP;  // the computer has declined; the player is offered the card
  keys({});
  EXPECT_EQ(run(Entry::kPlayerTurn), std::nullopt);
  EXPECT_EQ(row(22), "You dealt and I don't want the " + shortName(21) + ".");
  EXPECT_EQ(row(23), "Do you?");
  EXPECT_EQ(hc.con.text(0, 24, 15, 26), "Y=Yes   N=No");
  keys({ch('n')});
  g.sides.CURH = g.sides.COMP;
  EXPECT_EQ(run(Entry::kPlayerTurn), Entry::kComputerTurn);
  EXPECT_FALSE(g.turn.UPOFFER);  // both sides declined
  EXPECT_EQ(hc.con.cell(0, 11, 16).ch, ' ');
}

TEST_F(PlayerTurnTest, TakingThePileCardMarksItForTheComputer) {
  stackInOrder('C');
  g.turn.UPOFFER = false;
  g.sides.CURH = g.sides.COMP;
  keys({kLeft, ch('+'), kEnter, kRight, kDel});
  EXPECT_EQ(run(Entry::kPlayerTurn), Entry::kComputerTurn);
  EXPECT_EQ(g.A.CDA[CARDSUIT[21]][CARDRANK[21]], -3);
  // A stock draw tells the computer nothing.
  stackInOrder('C');
  g.turn.UPOFFER = false;
  g.sides.CURH = g.sides.COMP;
  keys({ch('+'), kDel});
  EXPECT_EQ(run(Entry::kPlayerTurn), Entry::kComputerTurn);
  EXPECT_EQ(g.A.CDA[CARDSUIT[21]][CARDRANK[21]], 0);
  EXPECT_EQ(g.A.CDA[CARDSUIT[22]][CARDRANK[22]], 0);
}

TEST_F(PlayerTurnTest, ResumeAfterAWithdrawnKnock) {
  // F10 with the taken card apart: the resume shows it apart again, blinking,
  // with the insertion arrow back where it stood.
  stackInOrder('C');
  g.turn.UPOFFER = false;
  g.sides.CURH = g.sides.COMP;
  keys({ch('+'), kRight, kF10});
  ASSERT_EQ(run(Entry::kPlayerTurn), Entry::kGinOrKnock);
  EXPECT_EQ(g.sides.KNOCKER, g.sides.PLYR);
  hc.con.putCell(12, 17, ' ', 0x11);  // as if settlement had cleared it
  eraseInsertionArrow(g);
  g.turn.arrowExists = true;  // the saved flags put back
  keys({});
  EXPECT_EQ(run(Entry::kPlayerTurnResume), std::nullopt);
  EXPECT_EQ(g.sides.KNOCKER, 0);
  EXPECT_EQ(g.turn.CTLLEVEL, ControlLevel::kArrows);
  EXPECT_EQ(g.turn.ARROWPOS, 7);
  EXPECT_EQ(hc.con.cell(0, 16, 22).ch, 25);
  EXPECT_EQ(hc.con.text(0, 12, 17, 18), rankText(CARDRANK[22]));
  EXPECT_TRUE(console::attrBlink(hc.con.cell(0, 14, 18).attr));
  keys({kDel});
  EXPECT_EQ(run(Entry::kPlayerTurnResume), Entry::kComputerTurn);
  EXPECT_EQ(pileTop(), 22);
  EXPECT_EQ(checkCards(g), "");
}

TEST_F(PlayerTurnTest, ResumeWithElevenCardsFlashesTheCardAgain) {
  stackInOrder('C');
  g.turn.UPOFFER = false;
  g.sides.CURH = g.sides.COMP;
  keys({ch('+'), kEnter, kRight, kUp, kF10});
  ASSERT_EQ(run(Entry::kPlayerTurn), Entry::kGinOrKnock);
  EXPECT_EQ(g.turn.FLASHPOS, 7);
  const int flashed = g.cards.HAND[g.sides.PLYR][7];
  keys({kDel});
  EXPECT_EQ(run(Entry::kPlayerTurnResume), Entry::kComputerTurn);
  EXPECT_EQ(pileTop(), flashed);
  EXPECT_FALSE(g.turn.HAS11);
  EXPECT_EQ(hand(g.sides.PLYR).size(), 10u);
  EXPECT_EQ(checkCards(g), "");
}

TEST_F(PlayerTurnTest, DiscardFromAWorkCopyLiesFaceDown) {
  // The discard shared with a gin or knock: from the copy, face down, the
  // player's own hand untouched.
  stackInOrder('C');
  g.turn.UPOFFER = false;
  g.sides.CURH = g.sides.COMP;
  keys({ch('+'), kEnter, kF10});
  ASSERT_EQ(run(Entry::kPlayerTurn), Entry::kGinOrKnock);
  const auto own = g.cards.HAND[g.sides.PLYR];
  g.cards.HAND[g.sides.PLYR + 2] = own;
  EXPECT_EQ(discardCard(g, g.sides.PLYR + 2), 22);
  EXPECT_EQ(g.cards.HAND[g.sides.PLYR], own);
  EXPECT_EQ(pileTop(), 22);
  EXPECT_EQ(console::attrBg(hc.con.cell(0, 8, 16).attr), g.opt.DECKCLR);
  EXPECT_EQ(hc.con.text(0, 17, 20, 21), rankText(CARDRANK[11]));  // the row closed up
  EXPECT_EQ(console::attrBg(hc.con.cell(0, 17, 35).attr), g.opt.TABLECLR);
}

}  // namespace
}  // namespace qav::testing
