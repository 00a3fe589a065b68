// The mouse in the real programs, on terminals of 80 x 25 and 80 x 24 (the
// 24-row view) with reports in both forms (SGR from xterm-256color, X10 from
// tmux-256color): a click on the menu's line 4 opens the documentation, on a
// section its page, the wheel and the key bar page it; in the game Play
// Options' lines are chosen by clicks, the legend's lines are buttons (F1, F7),
// "Y=Yes" answers yes, the stock is taken with a click and a hand card, then
// the pile, discards that card; a whole hand is played with clicks alone.
// QAV_MOUSE=0 asks for no reports and lets any that come be.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "tests/e2e/harness.h"
#include "tests/e2e/table_waits.h"
#include "tests/options/test_files.h"

namespace e2e {
namespace {

using namespace std::chrono_literals;

struct MouseCase {
  const char* term;
  int rows;
  MouseForm form;
};

const MouseCase kCases[] = {
    {"xterm-256color", 25, MouseForm::kSgr},
    {"xterm-256color", 24, MouseForm::kSgr},
    {"tmux-256color", 25, MouseForm::kX10},
    {"tmux-256color", 24, MouseForm::kX10},
};

std::string caseName(const MouseCase& c) {
  return std::string(c.term) + " " + std::to_string(c.rows) + " rows";
}

struct Place {
  int row, col;  // terminal cell, 1-based
};

// Where a text stands on the terminal (in the screen or the legend), if it does.
std::optional<Place> find(const Terminal& t, std::string_view text) {
  for (int r = 1; r <= t.rows(); ++r) {
    const size_t at = t.text(r).find(text);
    if (at != std::string::npos) return Place{r, static_cast<int>(at) + 1};
  }
  return std::nullopt;
}

// The screen's column c on an 80-column terminal; its rows stand where they
// are on the page down to the row the 24-row view leaves out (the table's
// last row is blank, so on the table they all do).
constexpr int kLeft = 20;

class Mouse : public testing::Test {
 protected:
  Mouse() {
    for (const char* name : {"QAV!.OPT", "QAV!.DOC"})
      std::filesystem::copy_file(std::string(QAV_SOURCE_DIR) + "/data/" + name, dir.file(name));
  }
  TerminalOptions options(const MouseCase& c) {
    return TerminalOptions().withTerm(c.term).withSize(c.rows, 80).inDir(dir.path().string());
  }
  qavtest::TempDir dir;
};

// Clicks on a text found on the terminal; false when it is not there.
bool clickOn(Terminal& t, std::string_view text, MouseForm form) {
  const auto at = find(t, text);
  if (!at) return false;
  t.click(at->row, at->col, form);
  return true;
}

TEST_F(Mouse, MenuLinesSectionsTheWheelAndTheKeyBar) {
  for (const MouseCase& c : kCases) {
    SCOPED_TRACE(caseName(c));
    Terminal t(binPath("qavmenu"), options(c));
    ASSERT_TRUE(t.waitFor([&] { return find(t, "4. View Documentation").has_value(); }))
        << t.dump();
    EXPECT_TRUE(t.mouseReports());
    EXPECT_EQ(t.sgrReports(), c.form == MouseForm::kSgr);
    // Nothing there: the border, the box's frame, the line "Enter Selection".
    t.click(2, 2, c.form);
    t.click(9, kLeft + 7, c.form);
    ASSERT_TRUE(clickOn(t, "Enter Selection", c.form));
    ASSERT_TRUE(clickOn(t, "4. View Documentation", c.form));
    ASSERT_TRUE(t.waitFor([&] { return find(t, "View Documentation  ").has_value(); })) << t.dump();
    EXPECT_EQ(t.bells(), 0) << "a click on nothing does nothing";
    ASSERT_TRUE(clickOn(t, "C. Rules of the Game", c.form));
    ASSERT_TRUE(t.waitFor([&] { return t.text(1, 21, 37) == "RULES OF THE GAME"; })) << t.dump();
    const std::string firstPage = t.text(5);
    t.wheel(true, 12, 40, c.form);
    ASSERT_TRUE(t.waitFor([&] { return t.text(1, 21, 37) != "RULES OF THE GAME"; })) << t.dump();
    const std::string secondPage = t.text(1);
    t.wheel(false, 12, 40, c.form);
    ASSERT_TRUE(t.waitFor([&] { return t.text(1, 21, 37) == "RULES OF THE GAME"; })) << t.dump();
    // The key bar's PgDn, below the row the 24-row view leaves out.
    ASSERT_TRUE(clickOn(t, "PgDn", c.form)) << t.dump();
    ASSERT_TRUE(t.waitFor([&] { return t.text(1) == secondPage; })) << t.dump();
    ASSERT_TRUE(clickOn(t, "ESC ", c.form)) << t.dump();
    ASSERT_TRUE(t.waitFor([&] { return find(t, "J. Return to Main Menu").has_value(); }))
        << t.dump();
    // The legend's line of J.
    ASSERT_TRUE(clickOn(t, "J  main menu", c.form)) << t.dump();
    ASSERT_TRUE(t.waitFor([&] { return find(t, "5. Exit to DOS").has_value(); })) << t.dump();
    EXPECT_EQ(t.bells(), 0);
    ASSERT_TRUE(clickOn(t, "5. Exit to DOS", c.form));
    EXPECT_EQ(t.waitExit(), 0);
    EXPECT_EQ(t.notRestored(), "") << t.dump();
    (void)firstPage;
  }
}

TEST_F(Mouse, TurnedOffNoModeAndReportsLetBe) {
  for (const MouseCase& c : {kCases[0], kCases[3]}) {
    SCOPED_TRACE(caseName(c));
    Terminal t(binPath("qavmenu"), options(c).withEnv("QAV_MOUSE", "0"));
    ASSERT_TRUE(t.waitFor([&] { return find(t, "4. View Documentation").has_value(); }))
        << t.dump();
    EXPECT_FALSE(t.mouseReports());
    EXPECT_FALSE(t.sgrReports());
    // Reports of both forms, valid and cut short: none is a click or a key.
    const Place line4 = *find(t, "4. View Documentation");
    for (MouseForm form : {MouseForm::kSgr, MouseForm::kX10}) {
      t.click(line4.row, line4.col, form);
      t.wheel(true, line4.row, line4.col, form);
    }
    t.send("\x1b[<0;30;1");
    t.pump(100ms);
    t.sendText("4");
    ASSERT_TRUE(t.waitFor([&] { return find(t, "View Documentation  ").has_value(); })) << t.dump();
    EXPECT_EQ(t.bells(), 0) << "no report came as keys\n" << t.dump();
    t.sendText("J");
    ASSERT_TRUE(t.waitFor([&] { return find(t, "5. Exit to DOS").has_value(); })) << t.dump();
    t.sendText("5");
    EXPECT_EQ(t.waitExit(), 0);
  }
}

// The table's cells on the terminal.
Place cell(int row, int col) {
  return Place{row, kLeft + col};
}
void clickCell(Terminal& t, int row, int col, MouseForm form) {
  const Place p = cell(row, col);
  t.click(p.row, p.col, form);
}
constexpr int kPileRow = 8, kPileCol = 16, kStockCol = 19, kHandRow = 17;
int cardCol(int slot) {
  return 3 * slot + 2;
}

// A card's two cells (rank, symbol) as text; the symbol of a flashing card
// may be in its dark phase, so the rank alone names it well enough for one
// suit-free comparison.
std::string rankAt(const Terminal& t, int row, int col) {
  return t.text(row, kLeft + col, kLeft + col);
}

bool settleWide(Terminal& t) {
  const auto atAWait = [&] { return waiting(t, kLeft) != Wait::kNone || marking(t, kLeft); };
  if (!t.waitFor(atAWait, 5s)) return false;
  t.pump(30ms);
  return atAWait();
}

// Answers the waits before the player's first turn with clicks: any key with
// a click anywhere, a question with N=No.
void clickToPileOrStock(Terminal& t, MouseForm form) {
  for (int n = 0; n < 30; ++n) {
    ASSERT_TRUE(settleWide(t)) << t.dump();
    const Wait w = waiting(t, kLeft);
    if (w == Wait::kPileOrStock) return;
    if (w == Wait::kNone && marking(t, kLeft)) {
      // The computer went out before the player's turn: its legend's check
      // (F10) settles the hand as it stands.
      const std::string before = steadyText(t);
      ASSERT_NE(legendRow(t, kLeft, "check"), 0) << t.dump();
      t.click(legendRow(t, kLeft, "check"), kLeft + 42, form);
      ASSERT_TRUE(t.waitFor([&] { return steadyText(t) != before; })) << t.dump();
    } else if (w == Wait::kMyHand) {
      const std::string before = steadyText(t);
      ASSERT_TRUE(clickOn(t, "Y=Yes", form));
      ASSERT_TRUE(t.waitFor([&] { return steadyText(t) != before; })) << t.dump();
    } else if (w == Wait::kAnyKey || w == Wait::kScoreSheet) {
      const std::string before = steadyText(t);
      clickCell(t, 12, 20, form);
      ASSERT_TRUE(t.waitFor([&] { return steadyText(t) != before; })) << t.dump();
    } else if (w == Wait::kQuestion) {
      const std::string before = steadyText(t);
      ASSERT_TRUE(clickOn(t, "N=No", form));
      ASSERT_TRUE(t.waitFor([&] { return steadyText(t) != before; })) << t.dump();
    }
  }
  FAIL() << "no turn of the player\n" << t.dump();
}

TEST_F(Mouse, GameDialogLegendQuestionsStockHandAndPile) {
  for (const MouseCase& c : kCases) {
    SCOPED_TRACE(caseName(c));
    Terminal t(binPath("qav"), options(c));
    // The case before left its match unfinished: not to go on with it.
    ASSERT_TRUE(t.waitFor([&] { return find(t, "Play Options") || find(t, "not finished"); }))
        << t.dump();
    if (find(t, "not finished")) {
      ASSERT_TRUE(clickOn(t, "N=No", c.form));
    }
    ASSERT_TRUE(t.waitFor([&] { return find(t, "Play Options").has_value(); })) << t.dump();
    // The Oklahoma line gets the marker; Enter through the legend's "done".
    ASSERT_TRUE(clickOn(t, "play Oklahoma?", c.form));
    ASSERT_TRUE(t.waitFor([&] { return t.cell(5, kLeft + 39).code == 27; })) << t.dump();
    ASSERT_TRUE(clickOn(t, "  done", c.form)) << t.dump();
    clickToPileOrStock(t, c.form);
    if (testing::Test::HasFatalFailure()) return;

    // F1 by its legend line ("F1/2 Alt+1/2  help"), back with a click.
    ASSERT_TRUE(clickOn(t, "F1/2", c.form)) << t.dump();
    ASSERT_TRUE(t.waitFor([&] { return find(t, "Use of Keys").has_value(); })) << t.dump();
    clickCell(t, 3, 3, c.form);
    ASSERT_TRUE(t.waitFor([&] { return waiting(t, kLeft) == Wait::kPileOrStock; })) << t.dump();

    // The stock taken: the card stands apart.
    clickCell(t, kPileRow + 1, kStockCol, c.form);
    ASSERT_TRUE(t.waitFor([&] { return rankAt(t, 12, 17) != " "; })) << t.dump();
    // Put in before card 3, then card 7 chosen and thrown on the pile.
    clickCell(t, kHandRow, cardCol(3), c.form);
    ASSERT_TRUE(t.waitFor([&] { return rankAt(t, 12, 17) == " "; })) << t.dump();
    t.pump(50ms);
    // The ranks of the eleven cards; card 7 chosen and thrown on the pile
    // leaves the other ten.
    std::string eleven, ten;
    for (int slot = 1; slot <= 11; ++slot) {
      const std::string rank = t.text(kHandRow, kLeft + cardCol(slot), kLeft + cardCol(slot) + 1);
      eleven += rank;
      if (slot != 7) ten += rank;
    }
    const auto hand = [&](int cards) {
      return t.text(kHandRow, kLeft + cardCol(1), kLeft + cardCol(cards) + 1);
    };
    ASSERT_EQ(hand(11), [&] {
      std::string row;
      for (int slot = 0; slot < 11; ++slot)
        row += eleven.substr(static_cast<size_t>(2 * slot), 2) + (slot < 10 ? " " : "");
      return row;
    }());
    clickCell(t, kHandRow + 2, cardCol(7) + 1, c.form);
    t.pump(50ms);
    clickCell(t, kPileRow, kPileCol, c.form);
    ASSERT_TRUE(t.waitFor([&] {
      std::string row;
      for (int slot = 0; slot < 10; ++slot)
        row += ten.substr(static_cast<size_t>(2 * slot), 2) + (slot < 9 ? " " : "");
      return hand(10) == row &&
             t.text(kHandRow, kLeft + cardCol(11), kLeft + cardCol(11) + 1) == "  ";
    })) << t.dump();

    // F7 by its legend line, and Y=Yes deals again.
    clickToPileOrStock(t, c.form);
    if (testing::Test::HasFatalFailure()) return;
    const std::string dealt = t.text(kHandRow);
    ASSERT_TRUE(clickOn(t, "new deal", c.form)) << t.dump();
    ASSERT_TRUE(t.waitFor([&] { return find(t, "want a new deal?").has_value(); })) << t.dump();
    ASSERT_TRUE(clickOn(t, "Y=Yes", c.form));
    ASSERT_TRUE(t.waitFor([&] {
      return !find(t, "want a new deal?") && find(t, "QAV!") && t.text(kHandRow) != dealt;
    })) << t.dump();
    EXPECT_EQ(t.bells(), 0) << t.dump();
  }
}

// The player's side played with clicks alone, through a whole hand to its
// score sheet: any key by a click anywhere, questions by their labels (Y=Yes
// to keep the hand as marked), the stock taken and its card thrown on the pile.
TEST_F(Mouse, AWholeHandWithClicksAlone) {
  const MouseCase c = kCases[3];
  Terminal t(binPath("qav"), options(c));
  ASSERT_TRUE(t.waitFor([&] { return find(t, "Play Options").has_value(); })) << t.dump();
  ASSERT_TRUE(clickOn(t, "  done", c.form)) << t.dump();
  for (int clicks = 0; clicks < 800; ++clicks) {
    ASSERT_TRUE(settleWide(t)) << "no wait the player knows\n" << t.dump();
    const std::string before = steadyText(t);
    switch (waiting(t, kLeft)) {
      case Wait::kScoreSheet:
        EXPECT_EQ(t.bells(), 0);
        return;
      case Wait::kAnyKey:
        clickCell(t, 5, 5, c.form);
        break;
      case Wait::kMyHand:
        ASSERT_TRUE(clickOn(t, "Y=Yes", c.form));
        break;
      case Wait::kQuestion:
        ASSERT_TRUE(clickOn(t, "N=No", c.form));
        break;
      case Wait::kPileOrStock:
        clickCell(t, kPileRow, kStockCol + 1, c.form);
        ASSERT_TRUE(t.waitFor([&] { return rankAt(t, 12, 17) != " "; })) << t.dump();
        clickCell(t, kPileRow + 2, kPileCol + 1, c.form);
        break;
      case Wait::kNone:
        break;
    }
    ASSERT_TRUE(t.waitFor([&] { return steadyText(t) != before; })) << t.dump();
  }
  FAIL() << "no score sheet\n" << t.dump();
}

}  // namespace
}  // namespace e2e
