// The card check: each card 1..52 in exactly one place while a hand is played.
#include "game/state/invariants.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "game/state/card_moves.h"
#include "game/state/hands.h"

namespace qav {

namespace {

using Slots = std::array<int16_t, 12>;

// The hands the check reads: the real ones, or the work copies that stand for
// them while a hand is settled.
struct Hands {
  int player, computer;  // the indexes in HAND of the hands read
  bool has11;            // the player holds eleven cards
};

// How many places each card is in; on the naming pass also which ones, for
// the words about a card that is not in exactly one place.
class Places {
 public:
  explicit Places(bool naming) : naming_(naming) {}

  void add(int card, const char* place, int index = 0, int slot = 0) {
    ++count[card];
    if (!naming_) return;
    std::string& w = where[card];
    if (!w.empty()) w += ", ";
    w += place;
    if (index > 0) w += " " + std::to_string(index);
    if (slot > 0) w += " slot " + std::to_string(slot);
  }

  std::array<int, 53> count{};
  std::array<std::string, 53> where{};

 private:
  bool naming_;
};

// Counts the cards of one hand in slots 1..11; the cards must come first and
// fillers fill the rest. Returns the number of cards.
int countHand(const Cards& cards, int hand, Places& places, std::ostringstream& err) {
  const Slots& h = cards.HAND[hand];
  int n = 0;
  bool fillerSeen = false;
  for (int i = 1; i <= 11; ++i) {
    const int c = h[i];
    if (isCard(c)) {
      if (fillerSeen) err << "hand " << hand << " has card " << c << " after a filler; ";
      places.add(c, "hand", hand, i);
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

// Every card in the places it lies, and every fault but the counts.
void survey(const GameState& s, const Hands& h, Places& places, std::ostringstream& err) {
  const int player = countHand(s.cards, h.player, places, err);
  const int computer = countHand(s.cards, h.computer, places, err);
  if (player != (h.has11 ? 11 : 10))
    err << "the player holds " << player << " cards (HAS11 " << h.has11 << "); ";
  if (computer != 10 && computer != 11) err << "the computer holds " << computer << " cards; ";
  // While the computer holds the pile card it is taking, the card still lies
  // on the pile until its discard is made: one card, counted once.
  const int top = pileTop(s.cards);
  const Slots& held = s.cards.HAND[h.computer];
  const bool computerTaking = s.turn.TAKEPILE && computer == 11 && isCard(top) &&
                              std::find(&held[1], &held[12], top) != &held[12];
  for (int i = 1; i <= s.cards.PILECNT - (computerTaking ? 1 : 0); ++i) {
    const int c = s.cards.PILE[i];
    if (isCard(c))
      places.add(c, "pile", i);
    else
      err << "pile " << i << " holds " << c << "; ";
  }
  for (int i = s.cards.DECKPTR + 1; i <= kCards; ++i) {
    const int c = s.cards.DECK[i];
    if (isCard(c))
      places.add(c, "stock", i);
    else
      err << "stock " << i << " holds " << c << "; ";
  }
  if (s.turn.TURNSTEP == TurnStep::kTakenApart) {
    if (isCard(s.turn.TAKENCARD))
      places.add(s.turn.TAKENCARD, "the card taken apart");
    else
      err << "the taken card is " << s.turn.TAKENCARD << "; ";
  }
}

std::string checkHands(const GameState& s, const Hands& h) {
  std::ostringstream err;
  if (s.cards.DECKPTR < 0 || s.cards.DECKPTR > 50) err << "DECKPTR is " << s.cards.DECKPTR << "; ";
  if (s.cards.PILECNT < 0 || s.cards.PILECNT >= static_cast<int>(s.cards.PILE.size()))
    err << "PILECNT is " << s.cards.PILECNT << "; ";
  if (!err.str().empty()) return err.str();

  Places counted(false);
  survey(s, h, counted, err);
  if (std::count(counted.count.begin() + 1, counted.count.end(), 1) == kCards) return err.str();
  // Some card is not in exactly one place: the survey once more, naming them.
  Places named(true);
  std::ostringstream again;
  survey(s, h, named, again);
  for (int c = 1; c <= kCards; ++c) {
    if (named.count[c] == 1) continue;
    std::string rank(rankText(CARDRANK[c]));
    if (rank.back() == ' ') rank.pop_back();
    err << "card " << c << " (" << rank << " of suit " << int{CARDSUIT[c]} << ") is in ";
    if (named.count[c] == 0)
      err << "no place; ";
    else
      err << named.count[c] << " places: " << named.where[c] << "; ";
  }
  return err.str();
}

}  // namespace

std::string checkCards(const GameState& s) {
  return checkHands(s, {s.sides.PLYR, s.sides.COMP, s.turn.HAS11});
}

std::string checkCardsInPlay(const GameState& s) {
  if (s.cards.DECKPTR == 0) return "";  // nothing dealt yet
  if (s.sides.KNOCKER == 0 || s.settlement.SETTLEH == 0) return checkCards(s);
  if ((s.sides.KNOCKER != 1 && s.sides.KNOCKER != 2) ||
      (s.settlement.SETTLEH != 1 && s.settlement.SETTLEH != 2))
    return "KNOCKER is " + std::to_string(s.sides.KNOCKER) + " and SETTLEH " +
           std::to_string(s.settlement.SETTLEH) + "; ";
  // The knocker's work copy is made first; the defender's once its stage began.
  const int defender = otherSide(s.sides.KNOCKER);
  const int knocker = workCopyOf(s.sides.KNOCKER);
  const int other = s.settlement.SETTLEH == defender ? workCopyOf(defender) : defender;
  const bool playerKnocked = s.sides.KNOCKER == s.sides.PLYR;
  return checkHands(s, {playerKnocked ? knocker : other, playerKnocked ? other : knocker, false});
}

#ifndef NDEBUG
void verifyCards(const GameState& s, const char* after) {
  const std::string faults = checkCardsInPlay(s);
  if (faults.empty()) return;
  std::fprintf(stderr, "qav: the card check failed after %s: %s\n", after, faults.c_str());
  std::abort();
}
#endif

}  // namespace qav
