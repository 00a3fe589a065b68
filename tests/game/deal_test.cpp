// The deal: who holds which deck positions, the up-card, the sort, the
// shuffle and its seeding, the Oklahoma knock limits, the new-hand table.
#include <algorithm>
#include <array>
#include <set>

#include "fixture.h"
#include "game/state/invariants.h"

namespace qav::testing {
namespace {

using DealTest = GameTest;

// The player's cards come from the odd positions and the computer's from the even ones under
// either dealer; what changes with the dealer is the hand number, since PLYR is 1 when the
// computer deals and 2 when the player does.
TEST_F(DealTest, EachSideHoldsItsDeckPositionsWhoeverDeals) {
  for (char dealer : {'C', 'P'}) {
    SCOPED_TRACE(dealer);
    g.match.DEALER = dealer;
    startHand(g);
    Random rng(77);
    shuffleDeck(g.cards, rng);
    // This copy is taken before the deal, so the expected hands come from the shuffled order
    // alone.
    const auto deck = g.cards.DECK;
    const Entry first = dealShuffled(g);

    EXPECT_EQ(g.sides.PLYR, dealer == 'C' ? 1 : 2);
    // Hands are numbered 1 and 2, so 3 minus one side's number gives the other side's.
    EXPECT_EQ(g.sides.COMP, 3 - g.sides.PLYR);
    std::vector<int> player, computer;
    for (int i = 1; i <= 19; i += 2) player.push_back(deck[i]);
    for (int i = 2; i <= 20; i += 2) computer.push_back(deck[i]);
    std::sort(player.begin(), player.end());
    std::sort(computer.begin(), computer.end());
    EXPECT_EQ(hand(g.sides.PLYR), player);
    EXPECT_EQ(hand(g.sides.COMP), computer);
    EXPECT_EQ(g.cards.HAND[1][11], kFiller);
    EXPECT_EQ(g.cards.HAND[2][11], kFiller);
    EXPECT_EQ(g.cards.UPCARD, deck[21]);
    EXPECT_EQ(g.cards.PILECNT, 1);
    EXPECT_EQ(g.cards.PILE[1], deck[21]);
    // DECKPTR is the last position already used: 20 cards dealt plus the up-card make 21, and the
    // next draw reads position 22.
    EXPECT_EQ(g.cards.DECKPTR, 21);
    EXPECT_EQ(g.cards.DECK[g.cards.DECKPTR + 1], deck[22]);  // the first stock card
    EXPECT_TRUE(g.turn.UPOFFER);
    // CURH names the side opposite the one about to play. With the computer dealing, hand 2 is the
    // computer's and the player's turn comes first; with the player dealing, it is the other way
    // round.
    EXPECT_EQ(g.sides.CURH, 2);
    EXPECT_EQ(first, dealer == 'C' ? Entry::kPlayerTurn : Entry::kComputerTurn);
    EXPECT_EQ(checkCards(g), "");
  }
}

TEST_F(DealTest, TheNewHandTableShowsTheDealAndPlay) {
  stackInOrder('P');
  EXPECT_EQ(row(9).substr(0, 8), "Play");
  EXPECT_EQ(hc.con.cell(0, 9, 8).ch, ' ');  // the dealer arrow is covered
  EXPECT_EQ(row(23), "");                   // "Please wait ... Shuffling" is gone
  // The player's cards face up, the computer's backs, the up-card and the stock.
  EXPECT_EQ(hc.con.cell(0, 17, 5).ch, 'K');
  EXPECT_EQ(console::attrBg(hc.con.cell(0, 4, 5).attr), g.opt.DECKCLR);
  // In a deck in number order, four cards to a rank from the kings down, position 21 falls in the
  // sixth rank: K, Q, J, 10, 9, 8.
  EXPECT_EQ(hc.con.text(0, 8, 16, 17), "8 ");
  EXPECT_EQ(console::attrBg(hc.con.cell(0, 8, 19).attr), g.opt.DECKCLR);
}

TEST(SortHand, KingsFirstAcesLastSameRankBySuitIndex) {
  struct Case {
    std::vector<int> cards, sorted;
  };
  // Numbers 1 to 4 are the kings and 49 to 52 the aces, so the wanted order is plain ascending.
  // The rows cover a mixed hand, a reversed one, one already in order, and eleven cards that fill
  // the spare slot too.
  const Case cases[] = {
      {{52, 1, 30, 2, 29, 51, 4, 3, 17, 40}, {1, 2, 3, 4, 17, 29, 30, 40, 51, 52}},
      {{10, 9, 8, 7, 6, 5, 4, 3, 2, 1}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
      {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
      {{49, 50, 51, 52, 45, 46, 47, 48, 44, 43, 20}, {20, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52}},
  };
  for (const auto& c : cases) {
    GameState s;
    const int n = static_cast<int>(c.cards.size());
    for (int i = 0; i < n; ++i) s.cards.HAND[1][i + 1] = static_cast<int16_t>(c.cards[i]);
    if (n == 10) s.cards.HAND[1][11] = kFiller;
    sortHand(s.cards, 1, n);
    std::vector<int> got(s.cards.HAND[1].begin() + 1, s.cards.HAND[1].begin() + 1 + n);
    EXPECT_EQ(got, c.sorted);
    if (n == 10) {
      EXPECT_EQ(s.cards.HAND[1][11], kFiller);  // the spare slot is left alone
    }
  }
}

TEST(Shuffle, GivesAPermutationAndFourDifferentSymbols) {
  GameState s;
  for (uint32_t seed : {0u, 1u, 1234u, 5959u}) {
    Random rng(seed);
    shuffleDeck(s.cards, rng);
    std::set<int> deck(s.cards.DECK.begin() + 1, s.cards.DECK.end());
    // Fifty-two distinct values with lowest 1 and highest 52 leave no room for a gap or a repeat,
    // so these three checks together prove a permutation.
    EXPECT_EQ(deck.size(), 52u);
    EXPECT_EQ(*deck.begin(), 1);
    EXPECT_EQ(*deck.rbegin(), 52);
    std::set<int> syms(s.cards.SUITSYM.begin() + 1, s.cards.SUITSYM.end());
    EXPECT_EQ(syms, (std::set<int>{3, 4, 5, 6}));
  }
}

TEST_F(DealTest, ShufflesInTheSameMinuteAndSecondAgree) {
  b.clock = {9, 41, 7};
  shuffle(g);
  const auto deck = g.cards.DECK;
  const auto syms = g.cards.SUITSYM;
  // Only the hour changes here, and it must not enter the seed; the third shuffle then moves the
  // second by one and has to give another deck.
  b.clock = {17, 41, 7};
  shuffle(g);
  EXPECT_EQ(g.cards.DECK, deck);
  EXPECT_EQ(g.cards.SUITSYM, syms);
  b.clock = {17, 41, 8};
  shuffle(g);
  EXPECT_NE(g.cards.DECK, deck);
}

TEST_F(DealTest, FirstDealerFollowsTheClockSeed) {
  // Over a minute of seeds both sides come up, and each seed decides alone.
  std::set<char> seen;
  for (int sec = 0; sec < 60; ++sec) {
    b.clock = {3, 12, sec};
    chooseFirstDealer(g);
    const char first = g.match.DEALER;
    seen.insert(first);
    // The same minute and second at another hour must name the same dealer, even though DEALER
    // still holds the earlier choice.
    b.clock = {22, 12, sec};
    chooseFirstDealer(g);
    EXPECT_EQ(g.match.DEALER, first);
  }
  EXPECT_EQ(seen, (std::set<char>{'C', 'P'}));
}

TEST_F(DealTest, AStudysDealSourceGivesEveryDealItsOwnShuffleUntilTheClockIsBack) {
  // The clock's minute and second seed 3,600 deals at most; a study's source
  // gives every deal a seed of its own, whatever the clock says.
  b.clock = {9, 41, 7};
  DealSeeds deals(2024);
  g.rng.dealFrom(&deals);
  std::set<std::array<int16_t, 53>> decks;
  std::array<int16_t, 53> first{};
  // 5,000 is more than the 60 x 60 seeds the clock can give, and the clock stands still here, so
  // distinct decks can come only from the study's source.
  for (int i = 0; i < 5000; ++i) {
    shuffle(g);
    if (i == 0) first = g.cards.DECK;
    decks.insert(g.cards.DECK);
  }
  EXPECT_EQ(decks.size(), 5000u);
  // The same study seed deals the same deals again.
  DealSeeds again(2024);
  g.rng.dealFrom(&again);
  shuffle(g);
  EXPECT_EQ(g.cards.DECK, first);
  // Without the source the clock decides again, as in the game.
  g.rng.dealFrom(nullptr);
  shuffle(g);
  const auto deck = g.cards.DECK;
  Random clock(Random::seedFrom(41, 7));
  // The copy above is needed because this overwrites g.cards. The decks can match only if the
  // shuffle's result depends on the seed and not on the order the deck was left in.
  shuffleDeck(g.cards, clock);
  EXPECT_EQ(g.cards.DECK, deck);
}

TEST(KnockValue, OklahomaUpCardSetsTheLimitAndTheSpadeDoubles) {
  struct Case {
    bool oklahoma;
    const char* up;
    int knockMax;
    bool spadeDouble;
  };
  // Court cards and the ten all give 10, and an ace gives 0, not 1, which leaves gin as the only
  // way to go down. With Oklahoma off the up-card changes nothing: the ace of spades still gives
  // 10 and no doubling.
  const Case cases[] = {
      {true, "KH", 10, false},  {true, "QD", 10, false},  {true, "JC", 10, false},
      {true, "10H", 10, false}, {true, "9D", 9, false},   {true, "2C", 2, false},
      {true, "AH", 0, false},   {true, "7S", 7, true},    {true, "AS", 0, true},
      {false, "AS", 10, false}, {false, "5S", 10, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.up);
    GameState s;
    s.cards.SUITSYM = kFixedSymbols;
    s.opt.OKLAHOMA = c.oklahoma ? -1 : 0;
    s.cards.PILECNT = 1;
    // The up-card is supplied through the pile alone; UPCARD is not set, so the limit has to be
    // worked out from PILE.
    s.cards.PILE[1] = static_cast<int16_t>(cd(c.up));
    knockValueAtDeal(s.cards, s.opt);
    EXPECT_EQ(s.cards.KNOCKMAX, c.knockMax);
    EXPECT_EQ(s.cards.SPADEDBL, c.spadeDouble);
  }
}

TEST_F(DealTest, TheSpadeFollowsTheSymbolNotTheSuitIndex) {
  GameState s;
  s.cards.SUITSYM = {0, kHeart, kDiamond, kSpade, kClub};  // suit 3 wears the spade
  s.opt.OKLAHOMA = -1;
  s.cards.PILECNT = 1;
  // Ranks count from the king as 1, so rank 5 is the nine, which gives the limit of 9 below.
  s.cards.PILE[1] = static_cast<int16_t>(cardOf(5, 3));
  knockValueAtDeal(s.cards, s.opt);
  EXPECT_TRUE(s.cards.SPADEDBL);
  EXPECT_EQ(s.cards.KNOCKMAX, 9);
}

TEST_F(DealTest, TheVariantBlockShowsTheOklahomaLimit) {
  g.opt.OKLAHOMA = -1;
  // An ace of spades as up-card brings out both effects at once: the limit 0 is worded as "Gin
  // only", and the spade after it marks the doubled hand.
  stack('C', cards({"KS", "KH", "KD", "QS", "QH", "QD", "JS", "JH", "JD", "10S"}), cd("AS"));
  EXPECT_EQ(g.cards.KNOCKMAX, 0);
  EXPECT_EQ(hc.con.text(0, 1, 31, 39), "Oklahoma ");
  EXPECT_EQ(hc.con.text(0, 2, 31, 40), std::string("Gin only ") + char(kSpade));
}

}  // namespace
}  // namespace qav::testing
