// The marking's click regions.
#include "game/scoring/marking_clicks.h"

#include <string_view>

#include "game/table/layout.h"

namespace qav {

namespace {

namespace sc = console::sc;
using console::ClickKind;

// Turns a click on a settled card into a key the marking already understands, chosen by the
// control level and the flashing position; nextMark supplies the key for the card at that
// position.
constexpr int kSettledCards = 10;
constexpr int kMarksRow = 16;  // the marks stand above the cards

}  // namespace

char nextMark(char mark, bool layoffAllowed) {
  const std::string_view order = layoffAllowed ? "123P " : "123 ";
  const size_t at = order.find(mark);
  // Wraps round: with layoff P gives blank and blank gives 1; without it P is not found and gives
  // 1.
  return at == std::string_view::npos ? order[0] : order[(at + 1) % order.size()];
}

void addMarkingClicks(const Game& g, bool layoffAllowed, console::ClickMap& clicks) {
  for (int p = 1; p <= kSettledCards; ++p) {
    console::ClickRegion r{kMarksRow, cardCol(p), kPlayerRow + 2, cardCol(p) + 1, {}};
    if (g.turn.CTLLEVEL != ControlLevel::kHandCard) {
      r.key = console::ext(sc::kDown);
      r.kind = ClickKind::kStep;
    } else if (p == g.turn.CTLPOS) {
      // Positions count from 1, TAGP from 0.
      r.key = console::ch(nextMark(g.A.TAGP[static_cast<size_t>(p - 1)], layoffAllowed));
      r.kind = ClickKind::kLast;
    } else {
      r.key = console::ext(p > g.turn.CTLPOS ? sc::kRight : sc::kLeft);
      r.kind = ClickKind::kStep;
    }
    clicks.push_back(r);
  }
}

}  // namespace qav
