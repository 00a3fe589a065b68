// The terminal backend end to end, through the console check program in a
// pseudo-terminal: glyphs, colours, blink, border and centring, cursor shapes,
// key codes, the bell, and every way out of a program.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/e2e/harness.h"

namespace e2e {
namespace {

using namespace std::chrono_literals;
using console::ch;
using console::ext;
using console::Key;
namespace sc = console::sc;

const std::string kProgram = binPath("conscheck");

// Waits until the pattern is drawn, down to the last cell of the screen.
void waitReady(Terminal& t) {
  ASSERT_TRUE(t.waitFor([&] {
    return t.text(23, 1, 10) == "Press keys" && t.cell(25, 40).code == '!';
  })) << t.dump();
}

std::string keyLine(int count, const Key& k) {
  char line[32];
  std::snprintf(line, sizeof line, "Key %3d: %s %3d", count, k.extended ? "ext" : "chr", k.code);
  return line;
}

class ByTerminal : public testing::TestWithParam<std::string> {};

INSTANTIATE_TEST_SUITE_P(Types, ByTerminal, testing::Values("xterm-256color", "tmux-256color"),
                         [](const auto& info) {
                           std::string name = info.param;
                           for (char& c : name)
                             if (c == '-') c = '_';
                           return name;
                         });

TEST_P(ByTerminal, EveryCodeShowsItsGlyph) {
  Terminal t(kProgram, TerminalOptions().withTerm(GetParam()));
  waitReady(t);
  for (int code = 0; code < 256; ++code) {
    const ScreenCell c = t.cell(11 + code / 32, 4 + code % 32);
    // Code 0 is a blank cell like code 32; every other code comes back as itself.
    EXPECT_EQ(c.code, code == 0 ? 32 : code) << "code " << code << "\n" << t.dump();
  }
  // A few glyphs by their Unicode characters, independent of the table.
  const std::vector<std::pair<int, char32_t>> known = {
      {3, U'\u2665'},   {4, U'\u2666'},   {5, U'\u2663'},   {6, U'\u2660'},   {24, U'\u2191'},
      {25, U'\u2193'},  {26, U'\u2192'},  {27, U'\u2190'},  {127, U'\u2302'}, {130, U'\u00e9'},
      {186, U'\u2551'}, {187, U'\u2557'}, {188, U'\u255d'}, {200, U'\u255a'}, {201, U'\u2554'},
      {205, U'\u2550'}, {219, U'\u2588'}, {225, U'\u00df'}, {254, U'\u25a0'}, {65, U'A'},
  };
  for (const auto& [code, glyph] : known)
    EXPECT_EQ(t.cell(11 + code / 32, 4 + code % 32).glyph, glyph) << "code " << code;
  // The frame pieces of the double-line box.
  EXPECT_EQ(t.text(19, 1, 8), "\xC9\xCD\xCD\xCD\xCD\xCD\xCD\xBB");
  EXPECT_EQ(t.text(21, 1, 8), "\xC8\xCD\xCD\xCD\xCD\xCD\xCD\xBC");
}

// A terminal without a line-drawing set gets UTF-8 whatever the locale (one
// that has the set draws with it: terminal_types_test.cpp).
TEST(Glyphs, ShownEvenWhenTheLocaleIsPlainC) {
  Terminal t(kProgram,
             TerminalOptions().withTerm("xterm-r5").withEnv("LC_ALL", "C").withEnv("LANG", "C"));
  waitReady(t);
  EXPECT_EQ(t.cell(11, 4 + 3).glyph, U'\u2665') << t.dump();
  EXPECT_EQ(t.text(17, 4, 35).size(), 32u);
  for (int code = 192; code < 224; ++code) EXPECT_EQ(t.cell(17, 4 + code - 192).code, code);
}

// Every foreground on every background, with 16 colours and with 8 colours
// and bold for the bright ones.
TEST(Colours, AllForegroundsOnAllBackgrounds) {
  for (const char* term : {"xterm-256color", "xterm", "tmux-256color"}) {
    SCOPED_TRACE(term);
    Terminal t(kProgram, TerminalOptions().withTerm(term));
    waitReady(t);
    for (int bg = 0; bg < 8; ++bg) {
      for (int fg = 0; fg < 16; ++fg) {
        const ScreenCell c = t.cell(2 + bg, 5 + 2 * fg);
        EXPECT_EQ(c.code, static_cast<int>("0123456789ABCDEF"[fg]));
        EXPECT_EQ(c.fg, fg) << "fg " << fg << " bg " << bg;
        EXPECT_EQ(c.bg, bg) << "fg " << fg << " bg " << bg;
      }
    }
    EXPECT_EQ(t.cell(1, 1).fg, 15);
    EXPECT_EQ(t.cell(1, 1).bg, 1);
  }
}

TEST(Colours, ScreenIsCentredInTheBorderColour) {
  Terminal t(kProgram, TerminalOptions().withSize(29, 46));
  // Two rows above the screen and three columns to its left.
  ASSERT_TRUE(t.waitFor([&] { return t.text(2 + 23, 3 + 1, 3 + 10) == "Press keys"; })) << t.dump();
  EXPECT_EQ(t.text(3, 4, 16), "Console check");
  for (const auto& [row, col] : std::vector<std::pair<int, int>>{
           {1, 1}, {2, 20}, {28, 46}, {29, 1}, {10, 3}, {10, 44}, {29, 46}}) {
    EXPECT_EQ(t.cell(row, col).bg, 1) << row << "," << col;
    EXPECT_EQ(t.cell(row, col).code, ' ') << row << "," << col;
  }
  // The last cell of the screen, written without a scroll.
  EXPECT_EQ(t.cell(2 + 25, 3 + 40).code, '!');
}

TEST(Colours, SmallTerminalAsksForRoomAndRedrawsOnResize) {
  Terminal t(kProgram, TerminalOptions().withSize(20, 30));
  ASSERT_TRUE(t.waitFor([&] { return t.dump().find("40 x 25") != std::string::npos; })) << t.dump();
  // Keys typed while nothing can be seen do nothing.
  t.sendKey(ext(sc::kIns));
  t.pump(100ms);
  t.resize(25, 40);
  waitReady(t);
  EXPECT_EQ(t.text(1, 1, 13), "Console check");
  EXPECT_EQ(t.text(23, 26, 34), "overwrite");
  t.sendKey(ch('x'));
  EXPECT_TRUE(t.waitText(22, 1, keyLine(1, ch('x')))) << t.dump();
}

TEST(Blink, BlinkingCellsFlashAndOthersStay) {
  Terminal t(kProgram);
  waitReady(t);
  const auto shown = [&] { return t.cell(10, 8).glyph == U'\u2665' && t.cell(10, 12).code == 'B'; };
  const auto hidden = [&] { return t.cell(10, 8).glyph == U' ' && t.cell(10, 12).glyph == U' '; };
  for (int cycle = 0; cycle < 2; ++cycle) {
    ASSERT_TRUE(t.waitFor(shown, 2s)) << t.dump();
    EXPECT_EQ(t.cell(10, 9).glyph, U'\u2666');
    EXPECT_EQ(t.cell(10, 12).code, 'B');
    EXPECT_EQ(t.cell(10, 8).fg, 4);
    ASSERT_TRUE(t.waitFor(hidden, 2s)) << t.dump();
    // Hidden means the background alone; the steady text next to it stays.
    EXPECT_EQ(t.cell(10, 8).bg, 7);
    EXPECT_EQ(t.cell(10, 12).bg, 1);
    EXPECT_EQ(t.text(10, 17, 22), "steady");
  }
  EXPECT_TRUE(t.flashes(10, 8));
  EXPECT_FALSE(t.flashes(10, 17, 700ms));  // steady text
  EXPECT_FALSE(t.flashes(10, 30, 700ms));  // a steady blank
}

TEST_P(ByTerminal, CursorShapeAndVisibility) {
  Terminal t(kProgram, TerminalOptions().withTerm(GetParam()));
  waitReady(t);
  EXPECT_TRUE(t.waitFor([&] {
    return t.cursorVisible() && t.cursorShape() == CursorShape::kUnderline;
  })) << "visible "
      << t.cursorVisible() << " shape " << static_cast<int>(t.cursorShape());
  EXPECT_EQ(t.cursorRow(), 23);
  EXPECT_EQ(t.cursorCol(), 37);

  t.sendKey(ext(sc::kIns));
  ASSERT_TRUE(t.waitText(23, 26, "insert   "));
  EXPECT_TRUE(t.waitFor([&] { return t.cursorShape() == CursorShape::kBlock; }));
  t.sendKey(ext(sc::kIns));
  ASSERT_TRUE(t.waitText(23, 26, "overwrite"));
  EXPECT_TRUE(t.waitFor([&] { return t.cursorShape() == CursorShape::kUnderline; }));

  t.sendKey(ch('\t'));
  EXPECT_TRUE(t.waitFor([&] { return !t.cursorVisible(); }));
  t.sendKey(ch('\t'));
  EXPECT_TRUE(t.waitFor([&] { return t.cursorVisible(); }));
}

TEST_P(ByTerminal, KeysArriveWithTheirPcCodes) {
  Terminal t(kProgram, TerminalOptions().withTerm(GetParam()));
  waitReady(t);
  std::vector<Key> keys;
  for (int n = 1; n <= 10; ++n) keys.push_back(ext(sc::f(n)));
  for (int n = 1; n <= 10; ++n) keys.push_back(ext(sc::shiftF(n)));
  for (int n = 1; n <= 10; ++n) keys.push_back(ext(sc::ctrlF(n)));
  for (uint8_t c : {sc::kUp, sc::kDown, sc::kLeft, sc::kRight, sc::kHome, sc::kEnd, sc::kPgUp,
                    sc::kPgDn, sc::kDel, sc::kShiftTab})
    keys.push_back(ext(c));
  // Ctrl-S and Ctrl-Q are keys (no flow control); Ctrl-Z suspends instead.
  for (char c : std::string("aZ09+-*/ ~yYnN\r\x08\x01\x13\x11")) keys.push_back(ch(c));
  keys.push_back(Key{false, 130});  // typed as its Unicode character
  int count = 0;
  for (const Key& k : keys) {
    t.sendKey(k);
    ASSERT_TRUE(t.waitText(22, 1, keyLine(++count, k), 2s))
        << "key " << (k.extended ? "ext " : "chr ") << int(k.code) << "\n"
        << t.dump();
  }
}

// The keypad with Num Lock off: the cursor keys, Ins and Del; plus, minus and
// Enter as on the main keyboard.
TEST_P(ByTerminal, KeypadGivesCursorKeys) {
  Terminal t(kProgram, TerminalOptions().withTerm(GetParam()));
  waitReady(t);
  const std::vector<std::pair<std::string, Key>> keypad = {
      {"\x1bOp", ext(sc::kIns)},   {"\x1bOn", ext(sc::kDel)},  {"\x1bOx", ext(sc::kUp)},
      {"\x1bOr", ext(sc::kDown)},  {"\x1bOt", ext(sc::kLeft)}, {"\x1bOv", ext(sc::kRight)},
      {"\x1bOw", ext(sc::kHome)},  {"\x1bOq", ext(sc::kEnd)},  {"\x1bOy", ext(sc::kPgUp)},
      {"\x1bOs", ext(sc::kPgDn)},  {"\x1bOk", ch('+')},        {"\x1bOm", ch('-')},
      {"\x1bOM", ch('\r')},        {"\x1b[A", ext(sc::kUp)},   {"\x1b[H", ext(sc::kHome)},
      {"\x1b[1~", ext(sc::kHome)}, {"\x1b[4~", ext(sc::kEnd)}, {"\n", ch('\r')},
  };
  int count = 0;
  for (const auto& [bytes, key] : keypad) {
    t.send(bytes);
    ASSERT_TRUE(t.waitText(22, 1, keyLine(++count, key), 2s))
        << "sequence ESC" << bytes.substr(1) << "\n"
        << t.dump();
  }
}

TEST(Keys, EscAloneArrivesAtOnce) {
  Terminal t(kProgram);
  waitReady(t);
  const auto start = std::chrono::steady_clock::now();
  t.send("\x1b");
  ASSERT_TRUE(t.waitText(22, 1, keyLine(1, ch('\x1b')), 2s)) << t.dump();
  // Far below the one second terminals wait for the rest of a sequence by default.
  EXPECT_LT(std::chrono::steady_clock::now() - start, 500ms);
  t.sendKey(ch('q'));
  EXPECT_TRUE(t.waitText(22, 1, keyLine(2, ch('q'))));
}

TEST(Sound, BeepRingsTheBell) {
  Terminal t(kProgram);
  waitReady(t);
  const int before = t.bells();
  t.sendKey(ch('\x02'));
  ASSERT_TRUE(t.waitText(22, 1, keyLine(1, ch('\x02'))));
  EXPECT_TRUE(t.waitFor([&] { return t.bells() == before + 1; }));
}

// Every way out gives the terminal back: main screen, modes, a visible cursor.
struct ExitCase {
  const char* name;
  std::function<void(Terminal&)> leave;
  int status;
  const char* message;  // on the screen afterwards, or nullptr
};

TEST(Exit, TerminalIsRestoredOnEveryWayOut) {
  const std::vector<ExitCase> cases = {
      {"Esc Esc",
       [](Terminal& t) {
         t.send("\x1b");
         t.pump(80ms);
         t.send("\x1b");
       },
       0, nullptr},
      {"error stop", [](Terminal& t) { t.sendKey(ch('\x05')); }, 1, "Device Fault"},
      {"missing program", [](Terminal& t) { t.sendKey(ch('\x10')); }, 1, "File not found"},
      {"Ctrl-C", [](Terminal& t) { t.send("\x03"); }, 128 + SIGINT, nullptr},
      {"SIGTERM", [](Terminal& t) { t.signal(SIGTERM); }, 128 + SIGTERM, nullptr},
      {"SIGHUP", [](Terminal& t) { t.signal(SIGHUP); }, 128 + SIGHUP, nullptr},
      {"no print client", [](Terminal& t) { t.sendKey(ch('\x0f')); }, 1, "Device Timeout"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TerminalOptions options;
    if (std::string(c.name) == "no print client") options.withEnv("PATH", "/nonexistent");
    Terminal t(kProgram, options);
    waitReady(t);
    // The underline cursor goes back to the terminal's own (a block here).
    ASSERT_TRUE(t.waitFor([&] { return t.cursorShape() == CursorShape::kUnderline; }));
    ASSERT_TRUE(t.altScreen());
    ASSERT_FALSE(t.echoOn());
    c.leave(t);
    EXPECT_EQ(t.waitExit(), c.status) << t.dump();
    EXPECT_FALSE(t.altScreen());
    EXPECT_TRUE(t.cursorVisible());
    EXPECT_EQ(t.cursorShape(), CursorShape::kBlock);
    EXPECT_TRUE(t.echoOn());
    EXPECT_TRUE(t.canonicalOn());
    EXPECT_EQ(t.cell(t.cursorRow(), t.cursorCol()).bg, 0);
    if (c.message != nullptr) {
      EXPECT_NE(t.dump().find(c.message), std::string::npos) << t.dump();
    }
  }
}

}  // namespace
}  // namespace e2e
