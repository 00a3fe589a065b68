// The card check: each card 1..52 in exactly one place while a hand is played.
#include "game/flow/invariants.h"

#include <algorithm>
#include <array>
#include <sstream>

namespace qav {

namespace {

// Counts the cards of one hand in slots 1..11; the cards must come first and
// fillers fill the rest. Returns the number of cards, or -1 when a filler or
// a bad number stands between cards.
int countHand(const GameState& s, int hand, std::array<int, 53>& seen, std::ostringstream& err) {
  int n = 0;
  bool fillerSeen = false;
  for (int i = 1; i <= 11; ++i) {
    const int c = s.HAND[hand][i];
    if (isCard(c)) {
      if (fillerSeen) err << "hand " << hand << " has card " << c << " after a filler; ";
      ++seen[c];
      ++n;
    } else if (c > kCards && c <= kFiller) {
      fillerSeen = true;
    } else {
      err << "hand " << hand << " slot " << i << " holds " << c << "; ";
      fillerSeen = true;
    }
  }
  return n;
}

}  // namespace

std::string checkCards(const GameState& s) {
  std::ostringstream err;
  if (s.DECKPTR < 0 || s.DECKPTR > 50) err << "DECKPTR is " << s.DECKPTR << "; ";
  if (s.PILECNT < 0 || s.PILECNT >= static_cast<int>(s.PILE.size()))
    err << "PILECNT is " << s.PILECNT << "; ";
  if (!err.str().empty()) return err.str();

  std::array<int, 53> seen{};
  const int player = countHand(s, s.PLYR, seen, err);
  const int computer = countHand(s, s.COMP, seen, err);
  if (player != (s.HAS11 ? 11 : 10))
    err << "the player holds " << player << " cards (HAS11 " << s.HAS11 << "); ";
  if (computer != 10 && computer != 11) err << "the computer holds " << computer << " cards; ";
  // While the computer holds the pile card it is taking, the card still lies
  // on the pile until its discard is made: one card, counted once.
  const int top = s.PILECNT > 0 ? s.PILE[s.PILECNT] : 0;
  const bool computerTaking =
      s.TAKEPILE && computer == 11 && isCard(top) &&
      std::find(&s.HAND[s.COMP][1], &s.HAND[s.COMP][12], top) != &s.HAND[s.COMP][12];
  for (int i = 1; i <= s.PILECNT - (computerTaking ? 1 : 0); ++i) {
    const int c = s.PILE[i];
    if (isCard(c))
      ++seen[c];
    else
      err << "pile " << i << " holds " << c << "; ";
  }
  for (int i = s.DECKPTR + 1; i <= kCards; ++i) {
    const int c = s.DECK[i];
    if (isCard(c))
      ++seen[c];
    else
      err << "stock " << i << " holds " << c << "; ";
  }
  if (s.TURNSTEP == 1) {
    if (isCard(s.TAKENCARD))
      ++seen[s.TAKENCARD];
    else
      err << "the taken card is " << s.TAKENCARD << "; ";
  }
  for (int c = 1; c <= kCards; ++c)
    if (seen[c] != 1) err << "card " << c << " is in " << seen[c] << " places; ";
  return err.str();
}

}  // namespace qav
