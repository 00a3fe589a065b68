// The knock decision after a discard: knock whenever the deadwood is within
// the limit, except that a hand several poor turns old and close to gin holds
// on for a middling count.
#include "game/strategy/decisions.h"

namespace qav {

bool knockNow(const Analysis& a, int knockMax) {
  if (a.DEADWOOD > knockMax) return false;
  if (a.DISCTURNS <= 4 || a.NUNMELD > 3 || a.DEADWOOD <= 4) return true;
  return a.MAXHVAL < 2 && a.NUNMELD > 1;
}

}  // namespace qav
