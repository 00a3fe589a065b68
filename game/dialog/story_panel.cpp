// The side panel made from the story and the state, and the hint's stay in
// the panel or the message area.
#include "game/dialog/story_panel.h"

#include <utility>

#include "game/cards.h"
#include "game/state/hands.h"
#include "game/story/story_text.h"
#include "game/strategy/best_melds.h"

namespace qav {

namespace {

constexpr int kMessageRow = 22, kMessageRows = 3;

// Slots count from 1, and one slot without a card fails the whole hand. With n = 10 slot 11 is not
// looked at, so a filler there does no harm.
bool holdsCards(const HandSlots& hand, int n) {
  for (int i = 1; i <= n; ++i)
    if (!isCard(hand[i])) return false;
  return true;
}

// Row and col count from 0 within the message area: row 0 is screen row 22, index 21 of the page.
// The cell is on the table page, whichever page is shown.
console::Cell& messageCell(Game& g, int row, int col) {
  return g.con.model()
      .pages[kTablePage][static_cast<size_t>(kMessageRow - 1 + row)][static_cast<size_t>(col)];
}

}  // namespace

int playerDeadwood(const GameState& s) {
  // A knock of the player's is settled on its work copy, the discard gone.
  const bool settling = s.sides.KNOCKER == s.sides.PLYR && s.sides.KNOCKER != 0;
  const HandSlots& hand = s.cards.HAND[settling ? workCopyOf(s.sides.PLYR) : s.sides.PLYR];
  // With FLASHPOS outside 1..11 no card is marked to go, so slots 1 to 10 are counted as they
  // stand.
  const bool eleven = !settling && s.turn.HAS11 && s.turn.FLASHPOS >= 1 && s.turn.FLASHPOS <= 11;
  const int n = eleven ? 11 : 10;
  if (!holdsCards(hand, n)) return -1;
  return eleven ? deadwoodWithout(hand, n, s.turn.FLASHPOS) : smallestDeadwood(hand, n);
}

console::SidePanel storyPanel(const Game& g) {
  console::SidePanel panel;
  const int deadwood = playerDeadwood(g);
  if (deadwood >= 0) panel.head.push_back(deadwoodText(deadwood));
  for (const StoryEvent& e : g.story.events) panel.body.push_back(eventText(e, g.cards));
  // A hint already standing in the message area is kept out of the panel.
  if (!g.story.keys.hintInMessages)
    panel.body.insert(panel.body.end(), g.story.keys.hint.begin(), g.story.keys.hint.end());
  panel.foot = scoreLines(g.match, g.opt);
  return panel;
}

void showStory(Game& g) {
  console::SidePanel panel = storyPanel(g);
  if (!(panel == g.con.sidePanel())) g.con.setSidePanel(std::move(panel));
}

void showHint(Game& g, std::vector<std::string> lines) {
  StoryKeys& k = g.story.keys;
  k.hint = std::move(lines);
  // Kept as a flag because afterStoryKey must undo what was done here, even if the panel's state
  // has changed by then.
  k.hintInMessages = !g.con.sidePanelShown();
  if (!k.hintInMessages) return;
  const uint8_t attr = console::makeAttr(g.opt.NOTECLR, g.opt.TABLECLR);
  // All three rows are saved and overwritten, even for a one-line hint; a fourth line would not be
  // shown.
  for (int r = 0; r < kMessageRows; ++r) {
    const std::string text = r < static_cast<int>(k.hint.size()) ? k.hint[r] : std::string();
    for (int c = 0; c < console::kCols; ++c) {
      console::Cell& cell = messageCell(g, r, c);
      // Character in the high byte, attribute in the low: 0x41 with 0x1F is kept as 0x411F.
      k.messageCells[r][c] = static_cast<uint16_t>(cell.ch << 8 | cell.attr);
      const uint8_t ch = c < static_cast<int>(text.size()) ? static_cast<uint8_t>(text[c]) : ' ';
      cell = console::Cell{ch, attr};
    }
  }
}

void afterStoryKey(Game& g) {
  StoryKeys& k = g.story.keys;
  if (!g.keys.EXTKEY && (g.keys.KEYCODE == 'S' || g.keys.KEYCODE == 's')) {
    // The S action counts itself; any other key starts a new row.
  } else {
    k.arrangedTimes = 0;
  }
  if (k.hint.empty()) return;
  if (k.hintInMessages) {
    for (int r = 0; r < kMessageRows; ++r)
      for (int c = 0; c < console::kCols; ++c)
        messageCell(g, r, c) = console::Cell{static_cast<uint8_t>(k.messageCells[r][c] >> 8),
                                             static_cast<uint8_t>(k.messageCells[r][c] & 0xff)};
  }
  // An empty hint makes the next call return early, so old cells are not written over a newer
  // message.
  k.hint.clear();
  k.hintInMessages = false;
}

}  // namespace qav
