// The story of the hand beside the table at 80 x 25, as a player meets it:
// after the computer's turn it names the computer's discard (the pile's top)
// and where it drew from, and nothing else of its turn; the deadwood on top
// is the smallest for the cards on the table; ? shows a hint there and S
// arranges the hand; QAV_STORY=0 leaves the left margin empty; at 40 x 25 the
// hint stands in the message area, which comes back afterwards.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>

#include "console/types.h"
#include "game/cards.h"
#include "game/strategy/best_melds.h"
#include "tests/e2e/harness.h"
#include "tests/e2e/table_waits.h"
#include "tests/options/test_files.h"

namespace e2e {
namespace {

using console::ch;
using console::ext;
using namespace std::chrono_literals;
namespace sc = console::sc;

class StoryE2E : public ::testing::Test {
 protected:
  StoryE2E() {
    for (const qavtest::TempDir* d : {&dir, &otherDir})
      for (const char* name : {"QAV!.OPT", "QAV!.DOC"})
        std::filesystem::copy_file(std::string(QAV_SOURCE_DIR) + "/data/" + name, d->file(name));
  }
  // A game in its own folder: a second game in the same folder would first
  // say that the first keeps the match.
  TerminalOptions options(int cols, bool other = false) const {
    return TerminalOptions().withSize(25, cols).inDir((other ? otherDir : dir).path().string());
  }
  qavtest::TempDir dir, otherDir;
};

enum class At { kNone, kQuestion, kMyHand, kAnyKey, kPileOrStock, kMarking };

// The game's waits with the screen `left` columns in.
At waitAt(const Terminal& t, int left) {
  const std::string message = t.text(22, left + 1, left + 40) + t.text(23, left + 1, left + 40) +
                              t.text(24, left + 1, left + 40);
  if (contains(message, "Press any key")) return At::kAnyKey;
  if (contains(message, "played the way you want it?")) return At::kMyHand;
  if (contains(message, "Y=Yes   N=No")) return At::kQuestion;
  if (marking(t, left)) return At::kMarking;
  if (t.cell(11, left + 16).code == 24 || t.cell(11, left + 19).code == 24) return At::kPileOrStock;
  return At::kNone;
}

bool settleAt(Terminal& t, int left) {
  if (!t.waitFor([&] { return waitAt(t, left) != At::kNone; }, 5s)) return false;
  t.pump(30ms);
  return waitAt(t, left) != At::kNone;
}

// The left margin's lines joined with blanks (a text broken over lines reads whole).
std::string story(const Terminal& t) {
  std::string out;
  for (int r = 1; r <= 25; ++r) {
    std::string line = t.text(r, 2, 19);
    line.erase(line.find_last_not_of(' ') + 1);
    if (!line.empty()) out += (out.empty() ? "" : " ") + line;
  }
  return out;
}

// A card on the table as the story names it: the rank (10 for a ten) and the
// suit symbol, read at the rank's row and the symbol's.
std::string cardAt(const Terminal& t, int rankRow, int col, int suitRow) {
  std::string rank = t.text(rankRow, col, col + 1);
  rank.erase(rank.find_last_not_of(' ') + 1);
  return rank + t.text(suitRow, col + 1, col + 1);
}

// The player's ten cards as the screen shows them (row 17 ranks, row 19
// suits), as card numbers with the suits numbered as they come.
qav::HandSlots handOnScreen(const Terminal& t, int left) {
  static const std::string kRanks = "KQJ198765432A";  // "10" read by its first digit
  std::map<int, int> suits;
  qav::HandSlots hand{};
  for (int i = 1; i <= 10; ++i) {
    const int col = left + 3 * i + 2;
    const int rank = static_cast<int>(kRanks.find(t.text(17, col, col)[0])) + 1;
    const int symbol = t.cell(19, col + 1).code;
    const int suit = suits.emplace(symbol, static_cast<int>(suits.size()) + 1).first->second;
    hand[i] = static_cast<int16_t>(qav::cardOf(rank, suit));
  }
  return hand;
}

// Waits until every suit symbol of the hand shows: the flashing card's
// blinks, and in its dark phase it reads blank.
bool allSuitsShown(Terminal& t, int left) {
  return t.waitFor([&] {
    for (int i = 1; i <= 10; ++i)
      if (t.cell(19, left + 3 * i + 3).code == ' ') return false;
    return true;
  });
}

// The hand on the screen, every suit showing, is arranged: the melds of its
// best layout first, then the unmelded cards by rank.
bool arrangedOnScreen(const Terminal& t, int left) {
  for (int i = 1; i <= 10; ++i)
    if (t.cell(19, left + 3 * i + 3).code == ' ') return false;
  const qav::HandSlots hand = handOnScreen(t, left);
  const qav::BestMelds melds = qav::bestMelds(hand, 10);
  for (int i = 2; i <= 10; ++i) {
    if (melds.part[i - 1] != qav::MeldPart::kUnmelded) continue;
    if (melds.part[i] != qav::MeldPart::kUnmelded) return false;
    if (qav::CARDRANK[hand[i - 1]] > qav::CARDRANK[hand[i]]) return false;
  }
  return true;
}

TEST_F(StoryE2E, TheStoryBesideTheTable) {
  Terminal t(binPath("qav"), options(80));
  ASSERT_TRUE(t.waitText(1, 34, "Play Options")) << t.dump();
  t.sendKey(ch(13));
  bool hinted = false, checked = false;
  for (int keys = 0; keys < 200 && !checked; ++keys) {
    ASSERT_TRUE(settleAt(t, 20)) << t.dump();
    const At at = waitAt(t, 20);
    if (at == At::kAnyKey) {
      t.sendKey(ch(' '));
      t.waitFor([&] { return waitAt(t, 20) != At::kAnyKey; });
      continue;
    }
    if (at == At::kMarking || at == At::kMyHand) {
      // The computer went out before its turn could be seen: the hand is
      // settled as it stands (F10, then Y), and the next one is watched.
      t.sendKey(at == At::kMarking ? ext(sc::f(10)) : ch('Y'));
      t.waitFor([&] { return waitAt(t, 20) != at; });
      continue;
    }
    if (!hinted) {
      // ? at the first wait of the player's turn: a hint in the margin.
      t.sendKey(ch('?'));
      ASSERT_TRUE(t.waitFor([&] { return contains(story(t), "Hint:"); })) << t.dump();
      hinted = true;
    }
    if (at == At::kQuestion) {
      t.sendKey(ch('N'));
      t.waitFor([&] { return waitAt(t, 20) != At::kQuestion; });
      continue;
    }
    const std::string told = story(t);
    if (!contains(told, "I threw ")) {
      // Draw from the stock and throw that card.
      const std::string before = t.text(12, 36, 39);
      t.sendKey(ch('+'));
      ASSERT_TRUE(t.waitFor([&] { return t.text(12, 36, 39) != before; })) << t.dump();
      t.pump(30ms);
      t.sendKey(ext(sc::kDel));
      // The computer's turn follows at once: wait for what it says.
      t.waitFor([&] {
        const std::string now = story(t);
        return contains(now.substr(told.size()), "I threw ") ||
               contains(now.substr(told.size()), "I knock") || waitAt(t, 20) == At::kAnyKey;
      });
      continue;
    }
    // After a computer turn: its discard is the pile's top, and it says where it drew from.
    const std::string top = cardAt(t, 8, 36, 10);
    const size_t threw = told.rfind("I threw ");
    EXPECT_EQ(told.substr(threw, 9 + top.size()), "I threw " + top + ".") << t.dump();
    const size_t drew = told.rfind("I ", threw - 1);
    const std::string draw = told.substr(drew, threw - drew);
    const bool fromStock = draw == "I drew from the stock. ";
    const bool fromPile =
        draw.rfind("I took your ", 0) == 0 || draw.rfind("I take the up-card ", 0) == 0;
    EXPECT_TRUE(fromStock || fromPile) << draw << "\n" << t.dump();
    // The deadwood shown is the smallest for the cards on the table.
    ASSERT_TRUE(allSuitsShown(t, 20)) << t.dump();
    const qav::HandSlots hand = handOnScreen(t, 20);
    EXPECT_EQ(t.text(1, 2, 19).substr(0, 9), "Deadwood ");
    EXPECT_EQ(std::stoi(t.text(1, 11, 13)), qav::smallestDeadwood(hand, 10)) << t.dump();
    // S among the cards: the melds of the best layout first, then the rest by rank.
    t.sendKey(ext(sc::kDown));
    ASSERT_TRUE(t.waitFor([&] { return contains(t.dump(), "arrange"); })) << t.dump();
    t.sendKey(ch('S'));
    ASSERT_TRUE(t.waitFor([&] { return arrangedOnScreen(t, 20); })) << t.dump();
    const qav::HandSlots arranged = handOnScreen(t, 20);
    EXPECT_EQ(qav::smallestDeadwood(arranged, 10), qav::smallestDeadwood(hand, 10));
    checked = true;
  }
  EXPECT_TRUE(checked) << t.dump();
}

TEST_F(StoryE2E, OffLeavesTheMarginEmptyAndAtFortyColumnsTheHintGivesTheAreaBack) {
  Terminal off(binPath("qav"), options(80).withEnv("QAV_STORY", "0"));
  Terminal small(binPath("qav"), options(40, true));
  ASSERT_TRUE(off.waitText(1, 34, "Play Options")) << off.dump();
  ASSERT_TRUE(small.waitText(1, 14, "Play Options")) << small.dump();
  off.sendKey(ch(13));
  small.sendKey(ch(13));
  ASSERT_TRUE(settleAt(off, 20)) << off.dump();
  for (int r = 1; r <= 25; ++r) EXPECT_EQ(off.text(r, 1, 20), std::string(20, ' ')) << off.dump();
  // At 40 x 25, at the player's first wait: the hint in the message area.
  for (int i = 0; i < 5 && settleAt(small, 0) && waitAt(small, 0) == At::kAnyKey; ++i) {
    small.sendKey(ch(' '));
    small.waitFor([&] { return waitAt(small, 0) != At::kAnyKey; });
  }
  ASSERT_TRUE(settleAt(small, 0)) << small.dump();
  const auto area = [&] { return small.text(22) + small.text(23) + small.text(24); };
  const std::string before = area();
  small.sendKey(ch('?'));
  ASSERT_TRUE(small.waitFor([&] { return contains(small.text(22), "Hint:"); })) << small.dump();
  // The next key (the pile viewer, and back): the area as it was.
  small.sendKey(ext(sc::f(5)));
  ASSERT_TRUE(small.waitFor([&] { return !contains(small.text(22), "Hint:"); })) << small.dump();
  small.pump(30ms);
  small.sendKey(ch(' '));
  ASSERT_TRUE(small.waitFor([&] { return area() == before; })) << small.dump();
}

}  // namespace
}  // namespace e2e
