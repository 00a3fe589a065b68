// The computer's turn: the up-card offer in both orders, taking a discard,
// giving back a pile card it would throw away at once, and a knock face down.
#include <algorithm>

#include "fixture.h"
#include "game/state/invariants.h"

namespace qav::testing {
namespace {

// A free pair of eights and unrelated high and low cards: the computer takes
// any third eight and keeps it.
const std::vector<int> kPairOfEights =
    cards({"KH", "QC", "JH", "10C", "8H", "8D", "6C", "5S", "4H", "2C"});
// Ten melded cards (three kings, a run 9-7 of spades, four twos): the 10 of
// spades makes a run of four, which the computer would break up again.
const std::vector<int> kMelded =
    cards({"KS", "KH", "KD", "9S", "8S", "7S", "2S", "2H", "2D", "2C"});

class ComputerTurnTest : public GameTest {
 protected:
  ComputerTurnTest() {
    b.onWait = [this](const console::ScreenModel&) { seen.push_back(row(22)); };
  }

  // The player has just drawn `card` (the next stock card) and thrown it away.
  void playerDiscards(int card) {
    ASSERT_EQ(g.cards.DECK[g.cards.DECKPTR + 1], card);
    ++g.cards.DECKPTR;
    g.cards.PILE[++g.cards.PILECNT] = static_cast<int16_t>(card);
  }

  std::optional<Entry> computerMoves() {
    g.sides.CURH = g.sides.PLYR;
    return run(Entry::kComputerTurn);
  }

  bool computerHolds(int card) const {
    const auto h = hand(g.sides.COMP);
    return std::find(h.begin(), h.end(), card) != h.end();
  }

  std::vector<std::string> seen;  // the message area's first row at each wait
};

TEST_F(ComputerTurnTest, UpCardOfferInBothOrders) {
  struct Case {
    const char* name;
    char dealer;
    const std::vector<int>& computer;
    bool takes;
    std::string message;  // shown with a wait when it takes, else without
    bool offerOpen;       // the offer goes on to the player
  };
  const std::string eight = shortName(cd("8S"));
  const std::vector<int> plain =
      cards({"KH", "QC", "JH", "10C", "9H", "7D", "6C", "5S", "4H", "2C"});
  const Case cases[] = {
      {"computer dealt, declines too", 'C', plain, false, "Neither do I. Your turn.", false},
      {"computer dealt, takes", 'C', kPairOfEights, true,
       "I dealt and I will take the " + eight + ".", false},
      {"player dealt, declines", 'P', plain, false, "", true},
      {"player dealt, takes", 'P', kPairOfEights, true,
       "You dealt and I will take the " + eight + ".", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    seen.clear();
    stack(c.dealer, c.computer, cd("8S"));
    keys({console::ch(' ')});  // for the wait after the take
    EXPECT_EQ(computerMoves(), Entry::kPlayerTurn);
    EXPECT_EQ(g.turn.UPOFFER, c.offerOpen);
    EXPECT_EQ(computerHolds(cd("8S")), c.takes);
    EXPECT_EQ(g.cards.PILECNT, 1);
    if (c.takes) {
      EXPECT_EQ(seen, std::vector<std::string>{c.message});
      EXPECT_NE(pileTop(), cd("8S"));
      EXPECT_TRUE(std::find(c.computer.begin(), c.computer.end(), pileTop()) != c.computer.end());
      EXPECT_EQ(g.cards.DECKPTR, 21);
    } else {
      EXPECT_TRUE(seen.empty());
      EXPECT_EQ(row(22), c.message);
      EXPECT_EQ(pileTop(), cd("8S"));
    }
    EXPECT_EQ(hc.con.cell(0, 9, 6).ch, 24);  // the turn arrow points at the computer
    EXPECT_EQ(checkCards(g), "");
  }
}

TEST_F(ComputerTurnTest, TakesADiscardWithAMessageAndAWait) {
  stack('C', kPairOfEights, cd("KD"), {}, cards({"8S"}));
  g.turn.UPOFFER = false;
  playerDiscards(cd("8S"));
  keys({console::ch(' ')});
  EXPECT_EQ(computerMoves(), Entry::kPlayerTurn);
  EXPECT_EQ(seen, std::vector<std::string>{"I am taking the " + shortName(cd("8S")) + "."});
  EXPECT_TRUE(computerHolds(cd("8S")));
  EXPECT_EQ(g.cards.PILECNT, 2);
  EXPECT_EQ(g.cards.PILE[1], cd("KD"));
  EXPECT_EQ(hc.con.text(0, 8, 16, 17), rankText(CARDRANK[pileTop()]));  // its discard shows
  EXPECT_EQ(row(22), "");
  EXPECT_EQ(checkCards(g), "");
}

TEST_F(ComputerTurnTest, GivesBackTheUpCardItWouldDiscard) {
  stack('P', kMelded, cd("10S"));
  const Analysis before = g.A;
  EXPECT_EQ(computerMoves(), Entry::kPlayerTurn);
  EXPECT_TRUE(seen.empty());
  EXPECT_TRUE(g.turn.UPOFFER);  // the player is offered the card next
  EXPECT_EQ(hand(g.sides.COMP), kMelded);
  EXPECT_EQ(g.cards.PILECNT, 1);
  EXPECT_EQ(pileTop(), cd("10S"));
  EXPECT_EQ(g.cards.DECKPTR, 21);
  EXPECT_EQ(g.A, before);  // it knows no more than before the take
  EXPECT_EQ(checkCards(g), "");
}

TEST_F(ComputerTurnTest, GivesBackADiscardDrawsAndKnocksFaceDown) {
  stack('C', kMelded, cd("6C"), {}, cards({"10S", "4H"}));
  g.turn.UPOFFER = false;
  playerDiscards(cd("10S"));
  EXPECT_EQ(computerMoves(), Entry::kGinOrKnock);
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(g.sides.KNOCKER, g.sides.COMP);
  EXPECT_EQ(hand(g.sides.COMP), kMelded);
  EXPECT_EQ(g.cards.DECKPTR, 23);
  EXPECT_EQ(g.cards.PILECNT, 3);
  EXPECT_EQ(g.cards.PILE[2], cd("10S"));
  EXPECT_EQ(pileTop(), cd("4H"));
  EXPECT_EQ(g.A.CDA[CARDSUIT[cd("10S")]][CARDRANK[cd("10S")]], -2);
  // The knock discard lies face down.
  EXPECT_EQ(console::attrBg(hc.con.cell(0, 8, 16).attr), g.opt.DECKCLR);
  EXPECT_EQ(hc.con.cell(0, 8, 16).ch, ' ');
  EXPECT_EQ(checkCards(g), "");
}

TEST_F(ComputerTurnTest, GivingBackAtTheLastChanceEndsTheHand) {
  // With 2 stock cards left a declined pile card ends the hand: the computer
  // does not draw the second-last stock card instead.
  stack('C', kMelded, cd("6C"), {}, cards({"10S"}));
  g.turn.UPOFFER = false;
  playerDiscards(cd("10S"));
  while (g.cards.DECKPTR < 50) g.cards.PILE[++g.cards.PILECNT] = g.cards.DECK[++g.cards.DECKPTR];
  std::swap(g.cards.PILE[2], g.cards.PILE[g.cards.PILECNT]);  // the 10 of spades on top again
  EXPECT_EQ(computerMoves(), Entry::kNoScore);
  EXPECT_TRUE(g.turn.STOCK2);
  EXPECT_EQ(g.cards.DECKPTR, 50);
  EXPECT_EQ(hand(g.sides.COMP), kMelded);
  EXPECT_EQ(pileTop(), cd("10S"));
  EXPECT_EQ(checkCards(g), "");
}

TEST_F(ComputerTurnTest, ShownHandIsRedrawnAfterItsDiscard) {
  g.sides.SHOWCOMP = true;
  stack('C', kPairOfEights, cd("KD"), {}, cards({"8S"}));
  g.turn.UPOFFER = false;
  playerDiscards(cd("8S"));
  keys({console::ch(' ')});
  EXPECT_EQ(computerMoves(), Entry::kPlayerTurn);
  // The group of eights comes first, then the deadwood.
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(hc.con.text(0, 4, 3 * i + 2, 3 * i + 3), "8 ");
}

}  // namespace
}  // namespace qav::testing
