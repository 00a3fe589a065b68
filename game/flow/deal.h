// Cards of a hand: the first dealer, the shuffle (re-seeded from the clock's
// minutes and seconds), the deal, the sort, the up-card and the knock limit,
// and the new-hand sequence that puts them on the table.
#pragma once

#include "game/dialog/game.h"
#include "game/flow/loop.h"
#include "game/random.h"

namespace qav {

// Re-seeds the random source from the clock (minutes x 100 + seconds), or
// from a study's deal source where one is set (Random::dealFrom).
void reseedFromClock(Game& g);

// Re-seeds and draws the first dealer of a game: 1 gives kComputerDeals, 2 kPlayerDeals.
void chooseFirstDealer(Game& g);

// Puts DECK in a new order and draws the suit symbols, from rng as it stands.
void shuffleDeck(Cards& c, Random& rng);

// Re-seeds from the clock, then shuffleDeck.
void shuffle(Game& g);

// Hand indexes from the dealer (as DEALER): the non-dealer is
// hand 1, the dealer hand 2.
void assignHands(Sides& s, char dealer);

// Ten cards each, the player first; the filler in slot 11; DECKPTR = 20;
// both hands sorted.
void dealHands(Cards& c, const Sides& s);

// Sorts HAND(hand, 1..n) by ascending card number (kings first, aces last).
void sortHand(Cards& c, int hand, int n);

// Turns up DECK(21): DECKPTR = 21, UPCARD, the pile of one card; then the
// knock value of the deal.
void turnUpCard(Cards& c, const Options& o);

// KNOCKMAX and SPADEDBL from the up-card and the Oklahoma option.
void knockValueAtDeal(Cards& c, const Options& o);

// The new hand up to the shuffle: function keys served, the per-hand state
// and the analysis reset, hand indexes from DEALER, the table frame.
void startHand(Game& g);

// The new hand after the shuffle: the deal of DECK as it stands, the deal
// shown, the up-card and the variant block, the computer's first analysis,
// UPOFFER, "Play    ". Returns kComputerTurn when the player dealt, else
// kPlayerTurn.
Entry dealShuffled(Game& g);

// The new-hand entry (startHand, shuffle, dealShuffled): function keys served, per-hand state
// reset, frame, shuffle, deal, the deal shown, the up-card, the computer's first analysis, "Play ".
// Returns kComputerTurn when the player dealt, else kPlayerTurn.
Entry newHand(Game& g);

// The new-game entry: Play Options dialog, scores cleared, first dealer.
Entry newGame(Game& g);

}  // namespace qav
