// The options program in the headless console: its pages against the golden
// dumps, moving between screens and fields, changing every kind of field, the
// name edited on the way past, and Esc writing exactly what was shown.
#include "options/program.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "console/headless/headless.h"
#include "options/fields.h"
#include "scripts.h"
#include "shared/options.h"
#include "test_files.h"

namespace {

using console::makeAttr;
using namespace qavtest;

const std::string kStartFile = "1,3,3,15,15,15\r\n100,25,10,25,100,100\r\n0,0,\"Player \"\r\n\x1a";
const uint8_t kText = makeAttr(3, 1), kMarker = makeAttr(15, 1);
// Any key leaves the notes page shown at start.
const console::Key kAnyKey = console::ch('x');

// One run of the program on a file of the start values (or another file).
struct OptionsProgramRun {
  explicit OptionsProgramRun(const std::string& file = kStartFile) {
    spit(dir.optionsFile(), file);
  }

  // Runs the program on the keys after the notes page; ended says how it
  // stopped: "script" at the end of the keys, the program started, or the
  // error stop's message.
  void run(const Keys& script) {
    h.backend->keys.push_back(kAnyKey);
    for (console::Key k : script) h.backend->keys.push_back(k);
    try {
      qav::runOptionsProgram(h.con, dir.optionsFile());
    } catch (const console::ScriptEnded&) {
      ended = "script";
    } catch (const console::ProgramStarted& p) {
      ended = p.name;
    } catch (const console::SystemError& e) {
      ended = e.what();
    }
  }

  std::string at(int row, int col, int len) const { return h.con.text(0, row, col, col + len - 1); }
  // The marker's row in column col of page 0, and 0 if it is not there once.
  int markerRow(int col) const {
    int found = 0;
    for (int r = 1; r <= 25; ++r) {
      const console::Cell c = h.con.cell(0, r, col);
      if (c.ch == 27 && c.attr == kMarker) {
        if (found) return 0;
        found = r;
      }
    }
    return found;
  }

  TempDir dir;
  console::HeadlessConsole h;
  std::string ended;
};

class OptionsProgram : public ::testing::Test, public OptionsProgramRun {};

std::string golden(const std::string& name) {
  return std::string(QAV_SOURCE_DIR) + "/tests/options/golden/" + name + ".txt";
}

// Compares a page with its golden dump; QAV_UPDATE_GOLDEN=1 writes the dump
// instead (check it by eye before committing).
void expectGolden(const console::ScreenModel& m, int page, const std::string& name) {
  const std::string dump = console::dumpPage(m, page);
  if (std::getenv("QAV_UPDATE_GOLDEN")) std::ofstream(golden(name), std::ios::binary) << dump;
  EXPECT_EQ(dump, slurp(golden(name))) << "page differs from " << golden(name);
}

// The dumps show every character outside ASCII as '?': the arrows and suit
// symbols are checked cell by cell.
struct CharAt {
  int row, col;
  uint8_t ch;
};
void expectChars(const console::ScreenModel& m, int page, std::initializer_list<CharAt> cells) {
  for (const CharAt& c : cells)
    EXPECT_EQ(m.pages[page][c.row - 1][c.col - 1].ch, c.ch)
        << "page " << page << " row " << c.row << " column " << c.col;
}
void expectHelpArrows(const console::ScreenModel& m, int row) {
  expectChars(m, 0, {{row, 13, 24}, {row, 15, 25}, {row, 17, 26}, {row, 19, 27}});
}

TEST_F(OptionsProgram, PagesMatchTheirGoldenDumps) {
  int waits = 0;
  h.backend->onWait = [&](const console::ScreenModel& m) {
    ++waits;
    if (waits == 1) {
      EXPECT_EQ(m.visualPage, 1);
      expectGolden(m, 1, "notes");
      expectChars(m, 1, {{16, 4, 24}, {16, 6, 25}, {17, 4, 26}, {17, 6, 27}});
    }
    if (waits == 2) {
      expectGolden(m, 0, "colour_options");
      expectHelpArrows(m, 23);
      expectChars(m, 0, {{4, 36, 27}, {17, 21, 6}, {17, 22, 3}, {20, 21, 24}});
    }
    if (waits == 3) {
      expectGolden(m, 0, "scoring_options");
      expectHelpArrows(m, 22);
      expectChars(m, 0, {{4, 39, 27}});
    }
    if (waits == 4) {
      expectGolden(m, 0, "play_options");
      expectHelpArrows(m, 23);
      expectChars(m, 0, {{3, 39, 27}});
    }
    if (waits > 1) {
      EXPECT_EQ(m.visualPage, 0);
      EXPECT_EQ(m.border, 1);
      EXPECT_FALSE(m.cursorVisible);
    }
  };
  run({kPgDn, kPgDn});
  EXPECT_EQ(waits, 4);
  EXPECT_EQ(ended, "script");
}

TEST(OptionsProgramNotes, ComeBackOnF1AndShiftF1OverAnUnchangedScreen) {
  for (int screen = 0; screen < 3; ++screen) {
    SCOPED_TRACE(testing::Message() << "screen " << screen + 1);
    OptionsProgramRun p;
    std::vector<console::ScreenModel> seen;
    p.h.backend->onWait = [&](const console::ScreenModel& m) { seen.push_back(m); };
    Keys script(screen, kPgDn);
    for (console::Key k : {kRight, kF1, kAnyKey, kShiftF1, kAnyKey}) script.push_back(k);
    p.run(script);
    ASSERT_EQ(seen.size(), static_cast<size_t>(screen) + 7);
    const console::ScreenModel& before = seen[screen + 2];  // a value changed, F1 next
    for (size_t i : {screen + 3, screen + 5}) {
      EXPECT_EQ(seen[i].visualPage, 1);
      EXPECT_EQ(seen[i].pages[1], seen[0].pages[1]) << "the notes page changed";
    }
    for (size_t i : {screen + 4, screen + 6}) {
      EXPECT_EQ(seen[i].visualPage, 0);
      EXPECT_EQ(seen[i].activePage, 0);
      EXPECT_EQ(seen[i].pages[0], before.pages[0]) << "the screen under the notes changed";
      EXPECT_FALSE(seen[i].cursorVisible);
    }
    EXPECT_TRUE(p.h.backend->sounds.empty());
  }
}

TEST_F(OptionsProgram, ScreensAndFieldsWrapAround) {
  struct Case {
    const char* what;
    Keys script;
    const char* title;  // at row 1 from titleCol
    int titleCol;
    int markerCol, markerRow;
  };
  const char* kColour = "Color Options";
  const char* kScoring = "Print Scoring Options";
  const char* kPlay = "Play Options";
  const Case cases[] = {
      {"start", {}, kColour, 13, 36, 4},
      {"PgUp from screen 1", {kPgUp}, kPlay, 14, 39, 3},
      {"PgUp twice", {kPgUp, kPgUp}, kScoring, 10, 39, 4},
      {"PgDn from screen 1", {kPgDn}, kScoring, 10, 39, 4},
      {"PgDn from screen 3", {kPgDn, kPgDn, kPgDn}, kColour, 13, 36, 4},
      {"a new screen starts at field 1", {kDown, kDown, kPgDn, kPgUp}, kColour, 13, 36, 4},
      {"Down", {kDown, kDown, kDown}, kColour, 13, 36, 10},
      {"Down past the last field", Keys(6, kDown), kColour, 13, 36, 4},
      {"Up before field 1", {kUp}, kColour, 13, 36, 14},
      {"Up before field 1 of screen 2", {kPgDn, kUp}, kScoring, 10, 39, 15},
      {"Down past the last field of screen 2",
       {kPgDn, kDown, kDown, kDown, kDown, kDown, kDown},
       kScoring,
       10,
       39,
       4},
      {"Down to field 2 of screen 3", {kPgUp, kDown}, kPlay, 14, 39, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OptionsProgramRun p;
    p.run(c.script);
    EXPECT_EQ(p.ended, "script");
    EXPECT_EQ(p.at(1, c.titleCol, static_cast<int>(std::string(c.title).size())), c.title);
    EXPECT_EQ(p.markerRow(c.markerCol), c.markerRow);
    // The marker's old places (all fields lie in rows 2-15) hold a blank.
    for (int r = 2; r <= 15; ++r) {
      if (r != c.markerRow) {
        EXPECT_EQ(p.h.con.cell(0, r, c.markerCol), (console::Cell{' ', kText})) << "row " << r;
      }
    }
    EXPECT_TRUE(p.h.backend->sounds.empty());
  }
}

TEST_F(OptionsProgram, LeftAndRightChangeEachKindOfFieldAndEscWritesIt) {
  struct Case {
    const char* what;
    int16_t qav::Options::*option;
    int16_t fromFile;
    Keys script;  // from field 1 of screen 1
    int row, col;
    std::string shown;
    int16_t written;
  };
  using O = qav::Options;
  const Keys toScreen2 = {kPgDn}, toScreen3 = {kPgUp};
  auto on = [](Keys path, std::initializer_list<console::Key> more) {
    path.insert(path.end(), more);
    return path;
  };
  const Case cases[] = {
      {"table colour Left from Black", &O::TABLECLR, 0, {kLeft}, 4, 25, "White     ", 7},
      {"table colour Right from White", &O::TABLECLR, 7, {kRight}, 4, 25, "Black     ", 0},
      {"deck colour Right", &O::DECKCLR, 3, {kDown, kRight}, 6, 25, "Red       ", 4},
      {"printing colour Left from Black",
       &O::PRINTCLR,
       0,
       {kDown, kDown, kDown, kLeft},
       10,
       25,
       "High White",
       15},
      {"notes colour Right from High White",
       &O::NOTECLR,
       15,
       {kUp, kRight},
       14,
       25,
       "Black     ",
       0},
      {"a colour above 15 from the file", &O::ARROWCLR, 20, {}, 12, 25, "(20)      ", 20},
      {"which Right takes back into range",
       &O::ARROWCLR,
       20,
       {kUp, kUp, kRight},
       12,
       25,
       "Black     ",
       0},
      {"a negative colour Left", &O::TABLECLR, -3, {kLeft}, 4, 25, "White     ", 7},
      {"points Right from 1000", &O::GAMEPTS, 1000, on(toScreen2, {kRight}), 4, 33, "    0 ", 0},
      {"points Left from 0", &O::GAMEPTS, 0, on(toScreen2, {kLeft}), 4, 33, " 1000 ", 1000},
      {"gin bonus Right from 100", &O::GINBONUS, 100, on(toScreen2, {kDown, kRight}), 7, 33,
       "    0 ", 0},
      {"gin bonus Left from 0", &O::GINBONUS, 0, on(toScreen2, {kDown, kLeft}), 7, 33, "  100 ",
       100},
      {"off-step value keeps its remainder", &O::BOXBONUS, 23,
       on(toScreen2, {kUp, kUp, kUp, kRight, kRight}), 11, 33, "   33 ", 33},
      {"off-step value wraps to 0", &O::BOXBONUS, 98, on(toScreen2, {kUp, kUp, kUp, kRight}), 11,
       33, "    0 ", 0},
      {"a value of 5", &O::UNDERBONUS, 5, toScreen2, 9, 33, "    5 ", 5},
      {"blitz bonus Left by 10", &O::BLITZBONUS, 100, on(toScreen2, {kUp, kLeft}), 15, 33, "   90 ",
       90},
      {"a wide value from the file", &O::GAMEPTS, 32767, toScreen2, 4, 33, " 32767", 32767},
      {"and the widest", &O::GAMEPTS, -32768, toScreen2, 4, 33, "-32768", -32768},
      {"Right from the 16-bit top", &O::GAMEPTS, 32767, on(toScreen2, {kRight}), 4, 33, "    0 ",
       0},
      {"Hollywood Right", &O::HOLLYWOOD, 0, on(toScreen3, {kRight}), 3, 35, "Yes", -1},
      {"Hollywood Left back", &O::HOLLYWOOD, 0, on(toScreen3, {kLeft, kLeft}), 3, 35, "No ", 0},
      {"Oklahoma Left", &O::OKLAHOMA, 0, on(toScreen3, {kDown, kLeft}), 5, 35, "Yes", -1},
      {"any non-zero flag is yes", &O::OKLAHOMA, 5, toScreen3, 5, 35, "Yes", 5},
      {"and turns to no", &O::OKLAHOMA, 5, on(toScreen3, {kDown, kRight}), 5, 35, "No ", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    qav::Options o;
    o.*c.option = c.fromFile;
    OptionsProgramRun p(qav::formatOptions(o));
    std::string shown;
    p.h.backend->onWait = [&](const console::ScreenModel&) {
      shown = p.at(c.row, c.col, static_cast<int>(c.shown.size()));
    };
    Keys script = c.script;
    script.push_back(kEsc);
    p.run(script);
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(p.ended, "qavmenu");
    qav::Options written;
    qav::readOptions(written, p.dir.optionsFile());
    o.*c.option = c.written;
    EXPECT_EQ(written, o);
    EXPECT_TRUE(p.h.backend->sounds.empty());
  }
}

TEST_F(OptionsProgram, ColourSampleFollowsEveryColour) {
  // Table 1 -> 0, deck 3 -> 4, face 3 -> 2, printing 15 -> 14, arrows 15 -> 0, notes 15 -> 9.
  run({kLeft, kDown, kRight, kDown, kLeft, kDown, kLeft, kDown, kRight, kDown, kLeft, kLeft, kLeft,
       kLeft, kLeft, kLeft});
  const uint8_t table = makeAttr(4, 0);
  struct Expect {
    int row, col, width;
    uint8_t attr;
  };
  const Expect sample[] = {
      {16, 20, 5, makeAttr(14, 0)}, {17, 20, 1, makeAttr(14, 0)}, {17, 21, 1, makeAttr(0, 2)},
      {17, 22, 1, makeAttr(4, 2)},  {17, 23, 2, table},           {18, 20, 5, table},
      {19, 20, 1, table},           {19, 21, 2, makeAttr(4, 4)},  {19, 23, 2, table},
      {20, 20, 5, makeAttr(0, 0)},  {21, 20, 5, makeAttr(9, 0)}};
  for (const Expect& e : sample)
    for (int col = e.col; col < e.col + e.width; ++col)
      EXPECT_EQ(h.con.cell(0, e.row, col).attr, e.attr) << "row " << e.row << " column " << col;
  EXPECT_EQ(at(16, 20, 5), "Print");
  EXPECT_EQ(at(21, 20, 5), "Notes");
  // Everything outside the sample keeps the program's colours.
  for (int r = 1; r <= 25; ++r)
    for (int c = 1; c <= 40; ++c) {
      const bool inSample = r >= 16 && r <= 21 && c >= 20 && c <= 24;
      const bool marker = r == 14 && c == 36;
      if (!inSample && !marker) {
        EXPECT_EQ(h.con.cell(0, r, c).attr, kText) << r << "," << c;
      }
    }
  EXPECT_EQ(at(4, 25, 10), "Black     ");
  EXPECT_EQ(at(6, 25, 10), "Red       ");
  EXPECT_EQ(at(8, 25, 10), "Green     ");
  EXPECT_EQ(at(10, 25, 10), "Yellow    ");
  EXPECT_EQ(at(12, 25, 10), "Black     ");
  EXPECT_EQ(at(14, 25, 10), "Lt Blue   ");
}

TEST_F(OptionsProgram, NameIsEditedAsTheMarkerPassesOver) {
  std::vector<console::ScreenModel> seen;
  h.backend->onWait = [&](const console::ScreenModel& m) { seen.push_back(m); };
  // Down from Oklahoma: edit, Esc ends only the editing, the marker is on Hollywood.
  // Up from Hollywood: edit again, PgDn ends only the editing, the marker is on Oklahoma.
  run(keys({kPgUp, kDown, kDown, "Zed", kEsc, kUp, "X", kPgDn, kEsc}));
  ASSERT_EQ(seen.size(), 12u);
  const console::ScreenModel& editing = seen[4];
  EXPECT_TRUE(editing.cursorVisible);
  EXPECT_EQ(editing.row, 9);
  EXPECT_EQ(editing.col, 25);
  EXPECT_EQ(editing.pages[0][8][38].ch, 27) << "the marker stays by the name while it is edited";

  const console::ScreenModel& afterFirst = seen[8];
  EXPECT_FALSE(afterFirst.cursorVisible);
  EXPECT_EQ(afterFirst.pages[0][2][38], (console::Cell{27, kMarker}));
  EXPECT_EQ(afterFirst.pages[0][8][38], (console::Cell{' ', kText}));

  const console::ScreenModel& afterSecond = seen[11];
  EXPECT_FALSE(afterSecond.cursorVisible);
  EXPECT_EQ(afterSecond.pages[0][4][38], (console::Cell{27, kMarker}));
  EXPECT_EQ(afterSecond.visualPage, 0);
  std::string title, name;
  for (int c = 14; c < 26; ++c) title += static_cast<char>(afterSecond.pages[0][0][c - 1].ch);
  for (int c = 25; c < 33; ++c) name += static_cast<char>(afterSecond.pages[0][8][c - 1].ch);
  EXPECT_EQ(title, "Play Options");
  EXPECT_EQ(name, "Xedyer  ");

  EXPECT_EQ(ended, "qavmenu");
  EXPECT_EQ(slurp(dir.optionsFile()),
            "1,3,3,15,15,15\r\n100,25,10,25,100,100\r\n0,0,\"Xedyer \"\r\n\x1a");
  EXPECT_TRUE(h.backend->sounds.empty());
}

TEST(OptionsProgramName, HandMadeNameIsShownAndWrittenAsTheFieldHoldsIt) {
  OptionsProgramRun p("1,3,3,15,15,15\r\n100,25,10,25,100,100\r\n0,0,Al\"ex Longname\r\n\x1a");
  std::string shown;
  p.h.backend->onWait = [&](const console::ScreenModel&) { shown = p.at(9, 25, 10); };
  p.run({kPgUp, kEsc});
  EXPECT_EQ(shown, "Al'ex L   ");
  EXPECT_EQ(slurp(p.dir.optionsFile()),
            "1,3,3,15,15,15\r\n100,25,10,25,100,100\r\n0,0,\"Al'ex L\"\r\n\x1a");
}

TEST_F(OptionsProgram, RefusedKeysBeepAndChangeNothing) {
  std::vector<console::Page> pages;
  h.backend->onWait = [&](const console::ScreenModel& m) { pages.push_back(m.pages[0]); };
  const Keys refused = {console::ch('a'),
                        console::ch('5'),
                        kEnter,
                        kTab,
                        console::ext(60),
                        kIns,
                        kDel,
                        console::ext(71),
                        console::ext(94),
                        kShiftTab,
                        console::ch(' ')};
  Keys script = refused;
  script.push_back(kEsc);
  run(script);
  EXPECT_EQ(h.backend->sounds, Sounds(refused.size(), kBeep));
  ASSERT_EQ(pages.size(), refused.size() + 2);
  for (size_t i = 2; i < pages.size(); ++i) EXPECT_EQ(pages[i], pages[1]) << "after key " << i - 1;
  EXPECT_EQ(ended, "qavmenu");
  EXPECT_EQ(slurp(dir.optionsFile()), kStartFile);
}

TEST_F(OptionsProgram, ChangesOnEveryScreenAreKeptAndEscWritesThem) {
  std::string shownBeforeEsc;
  h.backend->onWait = [&](const console::ScreenModel&) { shownBeforeEsc = at(4, 25, 5); };
  // Table colour to Green, game points to 90, Hollywood yes, the name's last
  // character changed, then back to screen 1 and out.
  run(keys({kRight, kPgDn, kLeft, kPgDn, kRight, kDown, kDown, kTab, "!", kEnter, kPgDn, kEsc}));
  EXPECT_EQ(shownBeforeEsc, "Green");
  EXPECT_EQ(ended, "qavmenu");
  EXPECT_EQ(h.backend->started, std::vector<std::string>{"qavmenu"});
  EXPECT_EQ(slurp(dir.optionsFile()),
            "2,3,3,15,15,15\r\n90,25,10,25,100,100\r\n0,-1,\"Player!\"\r\n\x1a");
  // The screen is cleared in the program's colours before the menu starts.
  for (int r = 1; r <= 25; ++r)
    for (int c = 1; c <= 40; ++c) ASSERT_EQ(h.con.cell(0, r, c), (console::Cell{' ', kText}));
}

TEST_F(OptionsProgram, OnlyTheFirstOfKeysTypedAheadCounts) {
  int waits = 0;
  h.backend->onWait = [&](const console::ScreenModel&) {
    if (++waits == 2) {
      h.backend->typeAhead = true;
      h.backend->keys = {kRight, kRight, kDown, kRight};
    }
  };
  run({});
  EXPECT_EQ(at(4, 25, 10), "Green     ");
  EXPECT_EQ(markerRow(36), 4);
  EXPECT_EQ(waits, 3);
}

TEST(OptionsProgramErrors, BadFilesAndFailedWritesStopTheProgram) {
  {
    OptionsProgramRun p;
    std::filesystem::remove(p.dir.optionsFile());
    p.run({});
    EXPECT_EQ(p.ended, "File not found");
    EXPECT_EQ(p.h.backend->waits, 0) << "stopped before the notes";
  }
  {
    OptionsProgramRun p("1,3,3,15,15,15\r\n100,25\r\n\x1a");
    p.run({});
    EXPECT_EQ(p.ended, "Input past end");
    EXPECT_EQ(p.h.backend->waits, 0);
  }
  {
    OptionsProgramRun p;
    const std::string result = inChildWithFileSizeLimit(20, [&] {
      p.run({kRight, kEsc});
      return p.ended + "|" + std::to_string(p.h.backend->started.size());
    });
    EXPECT_EQ(result, "Cannot write " + p.dir.optionsFile() + ": File too large|0");
    EXPECT_EQ(slurp(p.dir.optionsFile()), kStartFile);
  }
}

TEST(OptionFields, ValuesStepAndWrapInSixteenBits) {
  struct Case {
    int16_t value;
    int delta, max;
    int16_t expected;
  };
  const Case cases[] = {{0, -1, 7, 7},
                        {7, 1, 7, 0},
                        {3, 1, 15, 4},
                        {32767, 10, 1000, 0},
                        {-32768, -10, 1000, 1000},
                        {-32768, 10, 100, 100},
                        {1000, 0, 1000, 1000}};
  for (const Case& c : cases)
    EXPECT_EQ(qav::opt::stepped(c.value, c.delta, c.max), c.expected)
        << c.value << " by " << c.delta << " up to " << c.max;
}

}  // namespace

namespace {

// A click on a field's line moves the marker there (one field a key); a click
// on the marked field changes it as Right does; the legend's Esc line saves.
TEST(OptionsProgramClicks, AFieldsLineChoosesItAndASecondClickChangesIt) {
  qav::Options o;
  o.DECKCLR = 3;
  o.NOTECLR = 15;
  OptionsProgramRun p(qav::formatOptions(o));
  std::vector<int> markers;
  p.h.backend->onWait = [&](const console::ScreenModel&) { markers.push_back(p.markerRow(36)); };
  p.h.backend->keys.push_back(kAnyKey);
  console::pushClick(*p.h.backend, 14, 6);  // the notes colour, four fields down
  console::pushClick(*p.h.backend, 14, 30);
  console::pushClick(*p.h.backend, 6, 10);  // the deck colour, four fields up
  console::pushClick(*p.h.backend, 6, 36);  // on the marker
  console::pushClick(*p.h.backend, 2, 10);  // no field there
  // The legend: choose option, change, screens, then "Esc  save, to menu".
  console::pushLegendClick(*p.h.backend, 3);
  try {
    qav::runOptionsProgram(p.h.con, p.dir.optionsFile());
  } catch (const console::ProgramStarted& started) {
    p.ended = started.name;
  } catch (const console::ScriptEnded&) {
    p.ended = "script";
  }
  EXPECT_EQ(p.ended, "qavmenu");
  // The marker's row at each wait for input (the notes page first): the steps
  // of a click need none.
  const std::vector<int> expected = {0, 4, 14, 14, 6, 6, 6};
  EXPECT_EQ(markers, expected);
  qav::Options written;
  qav::readOptions(written, p.dir.optionsFile());
  o.NOTECLR = 0;  // Right from High White
  o.DECKCLR = 4;  // Right from Cyan
  EXPECT_EQ(written, o);
  EXPECT_TRUE(p.h.backend->sounds.empty());
}

}  // namespace
