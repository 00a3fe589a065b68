// The key reader: accepted keys, beeps, the served function keys, the F7/F8
// confirmations and the pages. The turn arrow's blink is in tests/table, the
// dispatch to the game's screens in tests/game.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "tests/dialog/fixture.h"

namespace qav::testing {
namespace {

// A VALIDEXT string from scan codes.
std::string extKeys(std::initializer_list<uint8_t> codes) {
  // Each scan code becomes one char, so extKeys({103}) is the one-character string "g", the same
  // form in which K gives that key back.
  std::string s;
  for (uint8_t c : codes) s.push_back(static_cast<char>(c));
  return s;
}

class KeysTest : public ConsoleGameTest {
 protected:
  // Records the confirmation page's title, question and label at each wait on page 1.
  void watchConfirmation(int titleCol, int titleEnd, int questionCol, int questionEnd) {
    // The columns are captured by value because the hook runs during later reads, when this
    // function has returned and its parameters are gone.
    keys.onWait = [=, this](const console::ScreenModel& m) {
      // A getKey that opens a confirmation also waits on the table page; skipping those waits
      // keeps table text out of seen.
      if (m.visualPage != 1) return;
      seen.push_back(g.con.text(1, 1, titleCol, titleEnd));
      seen.push_back(g.con.text(1, 10, questionCol, questionEnd));
      seen.push_back(g.con.text(1, 13, 15, 26));
    };
  }
  // Grows by three strings a wait, so indices 0 to 2 belong to the first wait on page 1 and the
  // next one would start at 3.
  std::vector<std::string> seen;
};

TEST_F(KeysTest, ReaderAcceptsOnlyListedOrServedKeys) {
  struct Case {
    const char* name;
    std::string validKeys;
    std::string validExt;
    bool served;
    std::vector<console::Key> script;
    // Empty when the script holds no acceptable key; the loop then expects the reader to run out
    // of keys instead of returning.
    std::string k;
    int keycode;
    bool extended;
    // One beep for each refused key: with Down listed, Left then Down gives 1 and leaves "P" (80)
    // in K.
    int beeps;
  };
  const Case cases[] = {
      {"lower case comes back upper", "YNyn", "", true, {ch('y')}, "Y", 'y', false, 0},
      {"upper case as typed", "YNyn", "", true, {ch('N')}, "N", 'N', false, 0},
      {"cases are listed apart", "Y", "", true, {ch('y'), ch('Y')}, "Y", 'Y', false, 1},
      {"F10 refused unless listed", "YNyn", "", true, {ext(68), ch('n')}, "N", 'n', false, 1},
      {"arrows refused at a question",
       "YNyn",
       "",
       true,
       {ext(72), ext(77), ch('Y')},
       "Y",
       'Y',
       false,
       2},
      {"F10 listed", "", std::string(1, char(68)), true, {ext(68)}, "D", 68, true, 0},
      {"F1 served though not listed",
       "",
       "",
       true,
       {ext(59)},
       std::string(1, char(59)),
       59,
       true,
       0},
      {"Shift-F3 served", "", "", true, {ext(86)}, "V", 86, true, 0},
      {"F9 not served", "+", "", false, {ext(67), ext(84), ch('+')}, "+", '+', false, 2},
      {"Ctrl-F9 only when listed", "+", "", true, {ext(102), ch('+')}, "+", '+', false, 1},
      {"Ctrl-F10 listed", "", extKeys({103}), true, {ext(103)}, "g", 103, true, 0},
      {"Down listed, Left not", "", extKeys({80}), true, {ext(75), ext(80)}, "P", 80, true, 1},
      {"Esc only when listed", "YN", "", true, {ch(27), ch('Y')}, "Y", 'Y', false, 1},
      {"Esc listed", std::string("YNyn\x1b"), "", true, {ch(27)}, "\x1b", 27, false, 0},
      {"nothing listed, nothing served",
       "",
       "",
       false,
       {ch('a'), ext(59), ext(80), ch('Y')},
       "",
       0,
       false,
       4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // beeps() counts over the whole sound list, so sounds left from the case before would be added
    // to this one's.
    keys.sounds.clear();
    keys.keys.assign(c.script.begin(), c.script.end());
    g.keys.VALIDKEYS = c.validKeys;
    g.keys.VALIDEXT = c.validExt;
    if (c.served)
      serveFunctionKeys(g.keys);
    else
      stopServingFunctionKeys(g.keys);
    // After refusing the last scripted key the reader asks for another, and the headless console
    // answers an empty script with ScriptEnded.
    if (c.k.empty()) {
      EXPECT_THROW(readKey(g), console::ScriptEnded);
    } else {
      readKey(g);
      EXPECT_EQ(g.keys.K, c.k);
      EXPECT_EQ(g.keys.KEYCODE, c.keycode);
      EXPECT_EQ(g.keys.EXTKEY, c.extended);
      // The accepted key is the last of its script, so an empty queue shows that the refused ones
      // before it were consumed and not left for a later read.
      EXPECT_TRUE(keys.keys.empty());
    }
    EXPECT_EQ(beeps(), c.beeps);
  }
}

// These bounds explain the table above: 59 (F1) and 86 (Shift-F3) are taken unlisted, while 68
// (F10) and 102 (Ctrl-F9) lie outside both ranges and must be listed.
TEST_F(KeysTest, ServedRangesAreTheFunctionAndDiagnosticKeys) {
  serveFunctionKeys(g.keys);
  EXPECT_EQ(g.keys.FKEYLO, 59);
  EXPECT_EQ(g.keys.FKEYHI, 67);
  EXPECT_EQ(g.keys.DIAGLO, 84);
  EXPECT_EQ(g.keys.DIAGHI, 86);
  stopServingFunctionKeys(g.keys);
  EXPECT_EQ(g.keys.FKEYLO + g.keys.FKEYHI + g.keys.DIAGLO + g.keys.DIAGHI, 0);
}

TEST_F(KeysTest, NewHandConfirmation) {
  deal();
  serveFunctionKeys(g.keys);
  // A copy of the whole page, so the comparison after the confirmation catches any cell of the
  // table that changed.
  const console::Page before = page(0);
  watchConfirmation(14, 21, 2, 34);
  g.keys.VALIDKEYS = "+";
  press(ext(65));  // F7
  press(ext(59));  // F1 is not served here
  type("n+");
  // One call uses up the whole script: F7 opens the confirmation, F1 is refused there, n closes
  // it, and the read goes on with the caller's own list, which takes the plus.
  getKey(g);
  EXPECT_EQ(g.keys.K, "+");
  // An assertion that stops the test, because the indexing below would run past the end of a
  // shorter vector.
  ASSERT_GE(seen.size(), 3u);
  EXPECT_EQ(seen[0], "New Hand");
  EXPECT_EQ(seen[1], "Are you sure you want a new deal?");
  EXPECT_EQ(seen[2], "Y=Yes   N=No");
  EXPECT_EQ(beeps(), 1);
  // The confirmation takes F1 out of service while it asks, so the served range has to be back
  // once it is answered with N.
  EXPECT_EQ(g.keys.FKEYLO, 59) << "served again after N";
  EXPECT_EQ(g.con.visualPage(), 0);
  EXPECT_EQ(page(0), before);

  press(ext(65));
  type("y");
  // Y leaves getKey by exception, not by a key in K. The table page must be current again by then,
  // since nothing after the throw in getKey's caller would switch it back.
  EXPECT_THROW(getKey(g), NewHandRequested);
  EXPECT_EQ(g.pen.PAGE, 0);
  EXPECT_EQ(g.con.visualPage(), 0);
}

TEST_F(KeysTest, ExitConfirmation) {
  deal();
  serveFunctionKeys(g.keys);
  // The ranges fit the texts exactly: "Exit to DOS" is 11 characters, columns 15 to 25, and the
  // question is 37, columns 1 to 37.
  watchConfirmation(15, 25, 1, 37);
  g.keys.VALIDKEYS = "+";
  press(ext(66));
  type("N");
  // N returned to the same read, so a second F8 must open the confirmation afresh before Y can
  // answer it.
  press(ext(66));
  type("Y");
  // Caught by hand because the test needs the exception's name: Y starts the menu program,
  // although the question speaks of DOS. FAIL is reached if getKey returns normally.
  try {
    getKey(g);
    FAIL() << "no program started";
  } catch (const console::ProgramStarted& p) {
    EXPECT_EQ(p.name, "qavmenu");
  }
  ASSERT_GE(seen.size(), 3u);
  EXPECT_EQ(seen[0], "Exit to DOS");
  EXPECT_EQ(seen[1], "Are you sure you want to exit to DOS?");
  EXPECT_EQ(seen[2], "Y=Yes   N=No");
}

TEST_F(KeysTest, PagesOpenClearedAndCloseOnTheTable) {
  deal();
  const console::Page before = page(0);
  openPage(g, 2);
  EXPECT_EQ(g.pen.PAGE, 2);
  EXPECT_EQ(g.con.activePage(), 2);
  EXPECT_EQ(g.con.visualPage(), 2);
  EXPECT_EQ(text(17, 1, 40, 2), std::string(40, ' '));
  EXPECT_EQ(bg(17, 5, 2), g.opt.TABLECLR);
  EXPECT_EQ(fg(17, 5, 2), g.opt.PRINTCLR);
  // Goes to the active page. Had openPage switched just the visible page, this text would land on
  // the table and the last comparison would fail.
  g.con.print("something");
  closePage(g);
  EXPECT_EQ(g.pen.PAGE, 0);
  EXPECT_EQ(g.con.visualPage(), 0);
  EXPECT_EQ(page(0), before);
}

TEST_F(KeysTest, TheLegendNamesOnlyKeysTheListsStillTake) {
  // Offered with what they do; then a caller narrows the lists by hand.
  const LabelledKey offered[] = {{ch('+'), "take"}, {ch('Y'), "take"}, {ext(sc::kDel), "discard"}};
  // Splits the offer by kind of key: characters go to VALIDKEYS, extended keys to VALIDEXT as
  // their scan codes.
  offerKeys(g.keys, offered);
  EXPECT_EQ(g.keys.VALIDKEYS, "+Y");
  EXPECT_EQ(g.keys.VALIDEXT, std::string(1, char(sc::kDel)));
  // The plus and Y carry the same label, so they share one entry, "+ Y".
  EXPECT_EQ(readerLegend(g, g.fkeys), (console::Legend{{"+ Y", "take"}, {"Del", "discard"}}));
  g.keys.VALIDKEYS = "+";
  g.keys.VALIDEXT.clear();
  // Y and Del are still among the offered labels, but the lists no longer take them, so they drop
  // out of the legend.
  EXPECT_EQ(readerLegend(g, g.fkeys), (console::Legend{{"+", "take"}}));
  // Served function keys without a screen installed do nothing: only F7 and
  // F8, which the reader answers itself, are named.
  serveFunctionKeys(g.keys);
  EXPECT_EQ(readerLegend(g, g.fkeys),
            (console::Legend{{"+", "take"}, {"F7 Alt+7", "new deal"}, {"F8 Alt+8", "menu"}}));
  // And the console shows it while the reader waits.
  keys.onWait = [&](const console::ScreenModel& m) { seen = {m.legend.front().keys}; };
  press(ch('+'));
  readKey(g);
  EXPECT_EQ(seen, std::vector<std::string>{"+"});
}

TEST_F(KeysTest, ALegendSetBetweenTwoReadsIsReplacedAtTheNext) {
  const LabelledKey offered[] = {{ch('+'), "take"}};
  std::vector<console::Legend> shown;
  keys.onWait = [&](const console::ScreenModel& m) { shown.push_back(m.legend); };
  for (int i = 0; i < 3; ++i) {
    offerKeys(g.keys, offered);
    press(ch('+'));
    readKey(g);
    // Another wait's legend, set twice and not put back.
    g.con.setLegend({{"any key", "continue"}});
    g.con.setLegend({{"Esc", "back"}});
  }
  const console::Legend take = {{"+", "take"}};
  // Three equal entries show both that the foreign legends never reached a wait and that each read
  // waited once.
  EXPECT_EQ(shown, std::vector<console::Legend>(3, take));
}

}  // namespace
}  // namespace qav::testing
