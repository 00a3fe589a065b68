// The game's waits read off the screen (see table_waits.h).
#include "tests/e2e/table_waits.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

namespace e2e {

using console::ch;
using console::ext;
using namespace std::chrono_literals;
namespace sc = console::sc;

// The order of the tests decides: messages are looked for first, and the arrow counts only when
// none of them shows.
Wait waiting(const Terminal& t, int left) {
  const bool anyKey = contains(t.text(24), "Press any key");
  // The score sheet also waits with "Press any key", so its title has to be tested before the
  // plain case.
  if (anyKey && t.text(1, left + 15, left + 24) == "Game Score") return Wait::kScoreSheet;
  if (anyKey) return Wait::kAnyKey;
  if (contains(t.text(22) + t.text(23), "Is your hand played the way you want it?"))
    return Wait::kMyHand;
  if (contains(t.text(23) + t.text(24), "Y=Yes   N=No")) return Wait::kQuestion;
  // The turn arrow under the pile or the stock.
  if (t.cell(11, left + 16).code == 24 || t.cell(11, left + 19).code == 24)
    return Wait::kPileOrStock;
  return Wait::kNone;
}

int legendRow(const Terminal& t, int left, std::string_view words) {
  // Rows count from 1, which leaves 0 free for "not found". With left = 20 the legend is read from
  // columns 61 to 80.
  for (int r = 1; r <= t.rows(); ++r)
    if (contains(t.text(r, left + 41, left + 60), std::string(words))) return r;
  return 0;
}

bool marking(const Terminal& t, int left) {
  return left > 0 && legendRow(t, left, " mark") != 0;
}

std::string steadyText(const Terminal& t) {
  std::string out;
  for (int r = 1; r <= t.rows(); ++r) {
    // A change confined to row 9 or rows 12 to 19 therefore does not count as an answer in
    // press().
    if (r == 9 || (r >= 12 && r <= 19)) continue;
    out += t.text(r) + '\n';
  }
  return out;
}

bool press(Terminal& t, console::Key key) {
  // Taken before the key goes out, or a quick redraw would already be in it and the wait would
  // time out.
  const std::string before = steadyText(t);
  t.sendKey(key);
  if (!t.waitFor([&] { return steadyText(t) != before; })) return false;
  t.pump(30ms);
  return true;
}

bool settle(Terminal& t) {
  if (!t.waitFor([&] { return waiting(t) != Wait::kNone; }, 5s)) return false;
  t.pump(30ms);
  // Looked at again because the wait may have passed while the rest of the update came in.
  return waiting(t) != Wait::kNone;
}

int sheetNumber(const Terminal& t, int row, int col, int width) {
  // Both end columns are included: col 10 and width 3 read columns 10 to 12.
  const std::string field = t.text(row, col, col + width - 1);
  return field.find_first_not_of(' ') == std::string::npos ? 0 : std::atoi(field.c_str());
}

// The ASSERTs return only from this function, so a caller must check for a fatal failure itself
// before going on.
void playUntilScored(Terminal& t, const std::function<void()>& onScoreSheet) {
  bool scored = false;
  for (int keys = 0; keys < 800; ++keys) {
    ASSERT_TRUE(settle(t)) << "no wait the player knows\n" << t.dump();
    const Wait w = waiting(t);
    // Tested before any key is sent, so the next hand is left untouched at its first wait.
    if (scored && (w == Wait::kPileOrStock || w == Wait::kQuestion)) return;
    switch (w) {
      case Wait::kScoreSheet:
        scored = true;
        if (onScoreSheet) onScoreSheet();
        [[fallthrough]];
      case Wait::kAnyKey:
        ASSERT_TRUE(press(t, ch(' '))) << t.dump();
        break;
      case Wait::kMyHand:
        ASSERT_TRUE(press(t, ch('Y'))) << t.dump();
        break;
      case Wait::kQuestion:
        ASSERT_TRUE(press(t, ch('N'))) << t.dump();
        break;
      case Wait::kPileOrStock:
        // press() returns only once the draw has changed the screen, so the throw is not sent
        // ahead of it.
        ASSERT_TRUE(press(t, ch('+'))) << t.dump();
        ASSERT_TRUE(press(t, ext(sc::kDel))) << t.dump();
        break;
      case Wait::kNone:
        break;
    }
  }
  FAIL() << "no hand was scored\n" << t.dump();
}

}  // namespace e2e
