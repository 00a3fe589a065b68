// The discard the rules as written lead to, beside the game's. Where a move
// to group leaves tables that claim melds the cards cannot form, the game
// mends them (melds.cpp), and where FIRST4 is a card another meld needs it
// gives up one the melds can spare (discard.cpp). Either can change the
// discard, not always for the better. The mended tables stand for everything
// else; the discard is the rules' own unless the mended one leaves strictly
// less deadwood in the ten cards kept, for every card a random pick can take.
#include <algorithm>

#include "game/cards.h"
#include "game/strategy/best_melds.h"
#include "game/strategy/internal.h"

namespace qav::detail {

namespace {

// The cards the tables were placed for: CDB names each position 1..11 once.
// False for anything else (fewer cards, or one card held twice).
bool placedHand(const Analysis& a, HandSlots& hand) {
  hand.fill(0);
  int found = 0;
  for (int s = 1; s <= 4; ++s) {
    for (int r = 1; r <= 13; ++r) {
      const int p = a.CDB[s][r];
      if (p == 0) continue;
      if (p < 1 || p > 11 || hand[p] != 0) return false;
      hand[p] = static_cast<int16_t>(cardOf(r, s));
      ++found;
    }
  }
  return found == 11;
}

bool sameMelds(const Analysis& x, const Analysis& y) {
  return x.CDA == y.CDA && x.CDCT == y.CDCT && x.CDP == y.CDP && x.CDR == y.CDR;
}

// fullRebuild with every move to group as the rules write it (the positions
// in CDB stay, being the same cards).
void rebuildAsWritten(Analysis& a, const HandSlots& hand) {
  for (int i = 1; i <= 11; ++i) a.CDA[CARDSUIT[hand[i]]][CARDRANK[hand[i]]] = 0;
  for (int r = 1; r <= 13; ++r) a.CDCT[r] = a.CDP[r] = a.CDR[r] = 0;
  buildHand(a, hand, 11);
  optimiseAsWritten(a);
}

// Above any deadwood of ten cards: a choice that names no card.
constexpr int kNoCard = 1000;

// The smallest deadwood of the ten cards kept when the card at `pos` goes.
int keptDeadwood(const HandSlots& hand, int pos) {
  if (pos < 1 || pos > 11) return kNoCard;
  HandSlots kept{};
  int n = 0;
  for (int i = 1; i <= 11; ++i) {
    if (i != pos) kept[++n] = hand[i];
  }
  return smallestDeadwood(kept, n);
}

// Whether the same-suit sequence through (s, r) of the placed cards is three
// long or more.
bool inSequenceOfThree(const Analysis& a, int s, int r) {
  int len = 1;
  for (int x = r - 1; x >= 1 && a.CDB[s][x] > 0; --x) ++len;
  for (int x = r + 1; x <= 13 && a.CDB[s][x] > 0; ++x) ++len;
  return len >= 3;
}

}  // namespace

bool rulesMayFail(const Analysis& a) {
  for (int r = 1; r <= 13; ++r) {
    if (a.CDCT[r] < 3) continue;
    for (int s = 1; s <= 4; ++s) {
      if (a.CDB[s][r] > 0 && inSequenceOfThree(a, s, r)) return true;
    }
  }
  return false;
}

DiscardChoice weighAgainstRules(const Analysis& evaluated, const DiscardChoice& mended) {
  HandSlots hand;
  if (!placedHand(evaluated, hand)) return mended;
  Analysis rules = evaluated;
  rebuildAsWritten(rules, hand);
  // The knock limit only sets CANKNOCK, which no discard rule reads.
  if (!sameMelds(rules, evaluated)) evaluate(rules, hand, 11, 0);
  const DiscardChoice written = discardCandidates(rules, DiscardRule::kAsWritten);
  if (written == mended) return mended;
  int bestWritten = kNoCard;
  for (int k = 1; k <= written.count; ++k)
    bestWritten = std::min(bestWritten, keptDeadwood(hand, written.positions[k]));
  int worstMended = 0;
  for (int k = 1; k <= mended.count; ++k)
    worstMended = std::max(worstMended, keptDeadwood(hand, mended.positions[k]));
  return worstMended < bestWritten ? mended : written;
}

}  // namespace qav::detail
