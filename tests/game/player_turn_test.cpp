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

// Short names for the keys of the turn, so that a case reads as the sequence typed. All but Enter
// are extended keys with a scan code; Enter is an ordinary character, like the plus, minus, Y and
// N keys written with ch() in the cases.
const console::Key kLeft = ext(sc::kLeft), kRight = ext(sc::kRight), kUp = ext(sc::kUp),
                   kDown = ext(sc::kDown), kIns = ext(sc::kIns), kDel = ext(sc::kDel),
                   kF10 = ext(sc::kF10), kEnter = ch('\r');

// Repeats one key n times, for walks of several steps along the hand; n = 0 would give an empty
// sequence.
std::vector<console::Key> times(int n, console::Key k) {
  return std::vector<console::Key>(n, k);
}
// Joins key sequences so that a case can mix single keys and walks. A bare brace list cannot be an
// operand of +, which is why the cases spell out std::vector{...} around their single keys.
std::vector<console::Key> operator+(std::vector<console::Key> a,
                                    const std::vector<console::Key>& b) {
  // The left operand was taken by value, so appending here changes neither of the caller's
  // sequences.
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The deck in card order: the player holds the kings, queens, jacks, tens and
// nines of spades and diamonds, the pile the 8 of spades, the stock starts
// with the 8 of hearts.
constexpr const char* kDealt = "KS KD QS QD JS JD TS TD 9S 9D";

// Cards as the tests write them, space-separated in slot order.
std::string cardsText(const std::vector<int>& cards) {
  std::string text;
  // The separator goes in front of every card but the first. The text therefore has no trailing
  // space and can be compared directly with kDealt; an empty hand gives an empty text.
  for (int c : cards) text += (text.empty() ? "" : " ") + qavtest::cardText(c);
  return text;
}

// One key sequence and the state it must leave. The cases use designated initializers, so a field
// left out takes its default: the hand as dealt, an empty first message row and no beeps. These
// defaults are checked like written values. The pile fields and turnStep have no default here, so
// every case has to state them.
struct TurnCase {
  const char* name;
  bool offer = false;  // the up-card offer is still running (the computer dealt)
  std::vector<console::Key> keys;
  std::optional<Entry> result;  // nothing: still waiting for a key
  const char* hand = kDealt;    // the player's slots after the keys
  const char* pileTop;          // "--": the pile is empty
  int pileCount;
  int turnStep;
  const char* taken = "--";  // the card taken this turn, once one is
  std::string row22 = "";    // the message area's first row
  int beeps = 0;
};

// Runs one case from a freshly stacked deal, so the cases do not depend on the order in which they
// are listed.
class PlayerTurnTest : public GameTest {
 protected:
  std::optional<Entry> play(const TurnCase& c) {
    stackInOrder('C');
    // Set after stacking, so that the case and not the deal decides whether the up-card offer is
    // still open.
    g.turn.UPOFFER = c.offer;
    // Every run entered at kPlayerTurn in these tests starts with CURH on the computer, as when
    // its turn has just ended. Runs entered at kPlayerTurnResume leave CURH as the interrupted
    // turn left it.
    g.sides.CURH = g.sides.COMP;
    for (auto k : c.keys) b.keys.push_back(k);
    return run(Entry::kPlayerTurn);
  }
};

// The insertion arrow starts at position 6, between the fifth and sixth cards. Five Rights thus
// bring it to 11, behind the tenth card. For the card moved right, Down flashes slot 5 (JS), Up
// puts the arrow at 6 and three Rights move it to 9, in front of 9S; once JS has left slot 5 the
// others close up and it ends in slot 8. In the refused-keys case eight keys give six beeps,
// because only Down and Up are accepted.
TEST_F(PlayerTurnTest, KeySequences) {
  // Built with shortName, so the expected question follows the game's own wording for the card.
  const std::string offer = "I dealt so do you want the " + shortName(cd("8S")) + "?";
  const TurnCase cases[] = {
      {.name = "stock card discarded at once",
       .keys = {ch('+'), kDel},
       .result = Entry::kComputerTurn,
       .pileTop = "8H",
       .pileCount = 2,
       .turnStep = 3,
       .taken = "8H"},
      {.name = "Ins takes, minus discards",
       .keys = {kIns, ch('-')},
       .result = Entry::kComputerTurn,
       .pileTop = "8H",
       .pileCount = 2,
       .turnStep = 3,
       .taken = "8H"},
      {.name = "pile card thrown back: still your turn",
       .keys = {kLeft, ch('+'), kDel},
       .result = std::nullopt,
       .pileTop = "8S",
       .pileCount = 1,
       .turnStep = 0,
       .taken = "8S",
       .row22 = "It is still your turn."},
      {.name = "pile card put in, neighbour discarded",
       .keys = {kLeft, ch('+'), kEnter, kRight, kDel},
       .result = Entry::kComputerTurn,
       .hand = "KS KD QS QD JS 8S TS TD 9S 9D",
       .pileTop = "JD",
       .pileCount = 1,
       .turnStep = 3,
       .taken = "8S"},
      {.name = "put in at the end and discarded",
       .keys = std::vector{ch('+')} + times(5, kRight) + std::vector{kEnter, kDel},
       .result = Entry::kComputerTurn,
       .pileTop = "8H",
       .pileCount = 2,
       .turnStep = 3,
       .taken = "8H"},
      {.name = "put in and kept: eleven cards",
       .keys = {ch('+'), kEnter},
       .result = std::nullopt,
       .hand = "KS KD QS QD JS 8H JD TS TD 9S 9D",
       .pileTop = "8S",
       .pileCount = 1,
       .turnStep = 2,
       .taken = "8H"},
      {.name = "F10 with the taken card apart",
       .keys = {ch('+'), kF10},
       .result = Entry::kGinOrKnock,
       .pileTop = "8S",
       .pileCount = 1,
       .turnStep = 1,
       .taken = "8H"},
      {.name = "discard and F10 refused before a card is taken",
       .keys = {kDel, ch('-'), kF10, kDown, kDel, kF10, kUp, kF10},
       .result = std::nullopt,
       .pileTop = "8S",
       .pileCount = 1,
       .turnStep = 0,
       .beeps = 6},
      {.name = "moving a card right",
       .keys = std::vector{kDown, kUp} + times(3, kRight) + std::vector{kEnter},
       .result = std::nullopt,
       .hand = "KS KD QS QD JD TS TD JS 9S 9D",
       .pileTop = "8S",
       .pileCount = 1,
       .turnStep = 0},
      {.name = "moving a card left",
       .keys = std::vector{kDown} + times(3, kRight) + std::vector{kUp} + times(6, kLeft) +
               std::vector{kEnter},
       .result = std::nullopt,
       .hand = "KS TD KD QS QD JS JD TS 9S 9D",
       .pileTop = "8S",
       .pileCount = 1,
       .turnStep = 0},
      {.name = "arrow next to the card moves nothing",
       .keys = {kDown, kUp, kEnter, kUp, kLeft, kEnter},
       .result = std::nullopt,
       .pileTop = "8S",
       .pileCount = 1,
       .turnStep = 0},
      {.name = "up-card offer waits",
       .offer = true,
       .keys = {},
       .result = std::nullopt,
       .pileTop = "8S",
       .pileCount = 1,
       .turnStep = 0,
       .row22 = offer},
      {.name = "up-card taken with Y",
       .offer = true,
       .keys = {ch('y')},
       .result = std::nullopt,
       .pileTop = "--",
       .pileCount = 0,
       .turnStep = 1,
       .taken = "8S"},
      {.name = "up-card declined: the computer is offered it",
       .offer = true,
       .keys = {ch('N')},
       .result = Entry::kComputerTurn,
       .pileTop = "8S",
       .pileCount = 1,
       .turnStep = 0},
      {.name = "stock refused during the offer",
       .offer = true,
       .keys = {kLeft, kRight, ch('x')},
       .result = std::nullopt,
       .pileTop = "8S",
       .pileCount = 1,
       .turnStep = 0,
       .row22 = offer,
       .beeps = 3},
      {.name = "N at the insertion arrows before taking changes nothing",
       .offer = true,
       .keys = {kDown, kUp, ch('N'), ch('n')},
       .result = std::nullopt,
       .pileTop = "8S",
       .pileCount = 1,
       .turnStep = 0,
       .beeps = 2},
      {.name = "offer asked again at level 1, Y takes the pile card",
       .offer = true,
       .keys = {kDown, kUp, kUp, ch('Y')},
       .result = std::nullopt,
       .pileTop = "--",
       .pileCount = 0,
       .turnStep = 1,
       .taken = "8S"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The backend is shared by all cases of the test, so the sounds of the previous case must go
    // before beeps are counted.
    b.sounds.clear();
    const auto result = play(c);
    EXPECT_EQ(result, c.result);
    const std::vector<int> held = hand(g.sides.PLYR);
    EXPECT_EQ(cardsText(held), c.hand);
    EXPECT_EQ(qavtest::cardText(pileTop()), c.pileTop);
    EXPECT_EQ(g.cards.PILECNT, c.pileCount);
    EXPECT_EQ(static_cast<int>(g.turn.TURNSTEP), c.turnStep);
    // At step 0 the taken card is not compared, so the field matters only in cases that end with a
    // card taken.
    if (c.turnStep > 0) {
      EXPECT_EQ(qavtest::cardText(g.turn.TAKENCARD), c.taken);
    }
    EXPECT_EQ(row(22), c.row22);
    EXPECT_EQ(beeps(), c.beeps);
    // checkCards returns a description of the first fault it reports, so an empty text means that
    // the cards are sound after the keys.
    EXPECT_EQ(checkCards(g), "");
    // The table shows the hand as it is held.
    for (int i = 1; i <= static_cast<int>(held.size()); ++i)
      EXPECT_EQ(hc.con.text(0, 17, 3 * i + 2, 3 * i + 3), rankText(CARDRANK[held[i - 1]]))
          << "slot " << i;
  }
}

// Ten cards give ten flash positions but eleven arrow positions, one before each card and one
// behind the last; with eleven cards there are twelve. Both walks wrap at their own limit, so a
// change to one must not borrow the other's count.
TEST_F(PlayerTurnTest, ArrowsAndFlashingWrapWithTheHandSize) {
  struct Case {
    std::vector<console::Key> keys;
    // Level 2 is the insertion arrows and level 3 the cards in the hand. An arrowPos of -1 means
    // that the arrow is not checked in that case.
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
    // Checked at both levels, since the chosen card goes on flashing while the arrow moves.
    EXPECT_EQ(g.turn.FLASHPOS, c.flashPos);
    // The flashing card's symbol blinks, and only that cell.
    EXPECT_TRUE(console::attrBlink(hc.con.cell(0, 19, 3 * c.flashPos + 3).attr));
    EXPECT_FALSE(console::attrBlink(hc.con.cell(0, 17, 3 * c.flashPos + 2).attr));
    // Slot i shows its rank in columns 3i+2 and 3i+3, so column 3p+1 is the gap in front of slot
    // p. Position 6 is column 19, between slot 5 in 17-18 and slot 6 in 20-21.
    if (c.level == 2) {
      EXPECT_EQ(hc.con.cell(0, 16, 3 * c.arrowPos + 1).ch, 25);
    }
  }
}

// Down flashes card 5 and Ctrl+F10 opens the card entry there. Ten plus keys, as many as there are
// cards in the hand, leave the hand as dealt. That the next Left moves the flash from 5 to 4 and
// Up reaches the arrows shows that those keys went to the turn again and not to the entry.
TEST_F(PlayerTurnTest, CardEntryAtTheFlashingCardThenTheTurnGoesOn) {
  stackInOrder('C');
  g.turn.UPOFFER = false;
  g.sides.CURH = g.sides.COMP;
  keys({kDown, ext(sc::kCtrlF10)});
  for (int i = 0; i < 10; ++i) keys({ch('+')});
  keys({kLeft, kUp});
  EXPECT_EQ(run(Entry::kPlayerTurn), std::nullopt);
  EXPECT_EQ(cardsText(hand(g.sides.PLYR)), kDealt);
  EXPECT_EQ(g.turn.CTLLEVEL, ControlLevel::kArrows);
  EXPECT_EQ(g.turn.FLASHPOS, 4);
  EXPECT_EQ(beeps(), 0);
}

// Left chooses the pile and plus takes its card, which is then drawn apart from the hand until it
// is put in or thrown away.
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
  // The second run begins the turn again on the same deal, this time with a key that is accepted,
  // so the arrow must have stopped blinking by the time the keys run out.
  keys({kDown});
  g.sides.CURH = g.sides.COMP;
  EXPECT_EQ(run(Entry::kPlayerTurn), std::nullopt);
  EXPECT_FALSE(console::attrBlink(hc.con.cell(0, 9, 6).attr));
}

// UPOFFER is not set here, unlike in most other tests: the question appears only because the
// stacked deal leaves the offer open. The player's N is then the second refusal, which closes it.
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

// Card 21 is the up-card and 22 the first stock card. Here 21 is put into the hand and its
// neighbour thrown instead, so the player really keeps the card that the computer saw him take.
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
  // Right moves the arrow from 6 to 7 before the knock. The resume must therefore restore a
  // remembered position; the starting position would fail the check below.
  keys({ch('+'), kRight, kF10});
  ASSERT_EQ(run(Entry::kPlayerTurn), Entry::kGinOrKnock);
  EXPECT_EQ(g.sides.KNOCKER, g.sides.PLYR);
  hc.con.putCell(12, 17, ' ', 0x11);  // as if settlement had cleared it
  eraseInsertionArrow(g);
  g.turn.arrowExists = true;  // the saved flags put back
  keys({});
  EXPECT_EQ(run(Entry::kPlayerTurnResume), std::nullopt);
  // Resuming withdraws the knock, so no side may remain recorded as the knocker.
  EXPECT_EQ(g.sides.KNOCKER, 0);
  EXPECT_EQ(g.turn.CTLLEVEL, ControlLevel::kArrows);
  EXPECT_EQ(g.turn.ARROWPOS, 7);
  EXPECT_EQ(hc.con.cell(0, 16, 22).ch, 25);
  EXPECT_EQ(hc.con.text(0, 12, 17, 18), rankText(CARDRANK[22]));
  EXPECT_TRUE(console::attrBlink(hc.con.cell(0, 14, 18).attr));
  // A second resume with the card still apart: Del throws the drawn card straight on the pile
  // without its ever entering the hand.
  keys({kDel});
  EXPECT_EQ(run(Entry::kPlayerTurnResume), Entry::kComputerTurn);
  EXPECT_EQ(pileTop(), 22);
  EXPECT_EQ(checkCards(g), "");
}

TEST_F(PlayerTurnTest, ResumeWithElevenCardsFlashesTheCardAgain) {
  stackInOrder('C');
  g.turn.UPOFFER = false;
  g.sides.CURH = g.sides.COMP;
  // The drawn card goes into slot 6 and flashes there, Right moves the flash to 7, and Up leaves
  // the hand for the arrows before F10. Del after the resume must still throw card 7, which shows
  // that the flashing card is what counts.
  keys({ch('+'), kEnter, kRight, kUp, kF10});
  ASSERT_EQ(run(Entry::kPlayerTurn), Entry::kGinOrKnock);
  EXPECT_EQ(g.turn.FLASHPOS, 7);
  // Read before the discard, because the row closes up afterwards and slot 7 then holds another
  // card.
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
  // Index PLYR + 2 holds the work copy of the player's hand. Passing that index to discardCard
  // makes it take the flashing card, 22 in slot 6, out of the copy.
  g.cards.HAND[g.sides.PLYR + 2] = own;
  EXPECT_EQ(discardCard(g, g.sides.PLYR + 2), 22);
  // The player's own hand still holds eleven cards after the discard, 22 among them.
  EXPECT_EQ(g.cards.HAND[g.sides.PLYR], own);
  EXPECT_EQ(pileTop(), 22);
  EXPECT_EQ(console::attrBg(hc.con.cell(0, 8, 16).attr), g.opt.DECKCLR);
  EXPECT_EQ(hc.con.text(0, 17, 20, 21), rankText(CARDRANK[11]));  // the row closed up
  // Column 35 is 3 * 11 + 2, the place of the eleventh card, which must be cleared to table colour
  // once ten are left on show.
  EXPECT_EQ(console::attrBg(hc.con.cell(0, 17, 35).attr), g.opt.TABLECLR);
}

}  // namespace
}  // namespace qav::testing
