// The headless backend that screen tests drive: scripted keys, the end of the
// script, recorded sounds, printer bytes, the clock, program starts and page dumps.
#include "console/headless/headless.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace console {
namespace {

TEST(Headless, KeysComeInScriptOrderThenTheWaitThrows) {
  HeadlessConsole h;
  pushText(*h.backend, "aY");
  pushKey(*h.backend, ext(sc::kF10));
  pushKey(*h.backend, ch('\r'));
  EXPECT_TRUE(h.con.keyWaiting());
  EXPECT_EQ(h.con.waitKey(), ch('a'));
  EXPECT_EQ(h.con.waitKey(), ch('Y'));
  // ext(sc::kF10) comes back as an extended key with code 68, while Enter in the next check is an
  // ordinary key.
  EXPECT_EQ(h.con.waitKey(), (Key{true, 68}));
  EXPECT_EQ(h.con.waitKey(), (Key{false, kEnter}));
  EXPECT_FALSE(h.con.keyWaiting());
  EXPECT_THROW(h.con.waitKey(), ScriptEnded);
  // Four keys were scripted, but the wait that threw ScriptEnded counts as well, which makes five.
  EXPECT_EQ(h.backend->waits, 5);
}

TEST(Headless, TypeAheadIsDroppedOnlyWhenTheTestAsksForIt) {
  HeadlessConsole h;
  pushText(*h.backend, "123");
  h.con.flushKeys();
  // With typeAhead still off, the flush left the script alone, so '1' is read here and "23"
  // remains for the second flush to drop.
  EXPECT_EQ(h.con.waitKey(), ch('1'));

  h.backend->typeAhead = true;
  h.con.flushKeys();
  EXPECT_FALSE(h.con.keyWaiting());
  EXPECT_THROW(h.con.waitKey(), ScriptEnded);
}

TEST(Headless, OnWaitSeesTheScreenAsShown) {
  HeadlessConsole h;
  std::vector<std::string> seen;
  // The callback runs inside waitKey and indexes the shown page from 0, so its [0][0] is the cell
  // that putCell calls row 1, column 1.
  h.backend->onWait = [&](const ScreenModel& m) {
    seen.push_back(std::string(1, static_cast<char>(m.pages[m.visualPage][0][0].ch)));
  };
  // One key for each of the two waits below; without them waitKey would throw ScriptEnded.
  pushText(*h.backend, "xx");
  h.con.putCell(1, 1, 'A', 0x07);
  h.con.waitKey();
  // Page 1 becomes both the written and the shown page, so the second wait must see 'B' there and
  // not the 'A' left on page 0.
  h.con.setPages(1, 1);
  h.con.putCell(1, 1, 'B', 0x07);
  h.con.waitKey();
  EXPECT_EQ(seen, (std::vector<std::string>{"A", "B"}));
}

TEST(Headless, SoundsPrinterAndClockAreRecorded) {
  HeadlessConsole h;
  h.con.beep();
  h.con.tone();
  h.con.sound(440, 9);
  EXPECT_EQ(h.backend->sounds, (std::vector<HeadlessBackend::Sound>{{800, 4}, {500, 2}, {440, 9}}));

  h.con.printBytes("line\r\n");
  // The explicit length keeps the trailing NUL, which a plain C string would lose; 6 + 4 bytes
  // give the 10 expected below.
  h.con.printBytes(std::string("\x0c\r\n\0", 4));
  h.con.closePrinter();
  EXPECT_EQ(h.backend->printed, std::string("line\r\n\x0c\r\n\0", 10));
  EXPECT_EQ(h.backend->printJobs, 1);

  h.backend->clock = {23, 59, 7};
  const TimeOfDay t = h.con.now();
  EXPECT_EQ(t.hour, 23);
  EXPECT_EQ(t.minute, 59);
  EXPECT_EQ(t.second, 7);
}

TEST(Headless, ProgramStartIsRecordedAndUnwinds) {
  HeadlessConsole h;
  const int before = h.backend->presents;
  try {
    h.con.startProgram("qavmenu");
    FAIL() << "startProgram returned";
  } catch (const ProgramStarted& s) {
    EXPECT_EQ(s.name, "qavmenu");
  }
  EXPECT_EQ(h.backend->started, (std::vector<std::string>{"qavmenu"}));
  // The final screen is shown before the other program takes over.
  EXPECT_GT(h.backend->presents, before);
}

TEST(Headless, DumpGivesTextThenAttributes) {
  HeadlessConsole h;
  Console& con = h.con;
  con.setPages(2, 0);
  // Foreground 20 is 16 (blink) + 4, so with background 1 the attribute is 0x80 + 0x10 + 0x04 =
  // 0x94.
  con.color(20, 1);
  con.cls();
  con.locate(1, 1);
  con.print(std::string("Hi\x03\x7f", 4));
  const std::string dump = dumpPage(con.model(), 2);

  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = dump.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(dump.substr(start, end - start));
  // 25 rows of text, then 25 rows of attributes.
  ASSERT_EQ(lines.size(), 50u);
  // start stands just past the last line end, so this holds only if the dump ends with one.
  EXPECT_EQ(start, dump.size());
  EXPECT_EQ(lines[0], "Hi??" + std::string(36, ' '));
  EXPECT_EQ(lines[24], std::string(40, ' '));
  // The first attribute row has two hex digits a cell, 80 in all; cls gave the cells beyond the
  // text the same colours.
  EXPECT_EQ(lines[25], [] {
    std::string s;
    for (int i = 0; i < 40; ++i) s += "94";
    return s;
  }());
  // The page not written still dumps in the starting colours.
  EXPECT_EQ(dumpPage(con.model(), 0).substr(25 * 41, 4), "0707");
}

}  // namespace
}  // namespace console
