// The terminal backend on terminals of other kinds: Alt+digit decoded as the
// function keys through the installed key table (an Esc on its own still
// Esc), the glyphs of a terminal that is not UTF-8 (ASCII and the
// line-drawing set, never a byte above 127 but through the set), and the
// modes set at the start and given back at the end.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "console/cp437.h"
#include "console/terminal/keys.h"
#include "console/terminal/line_drawing.h"
#include "console/terminal/terminal_modes.h"
#include "console/terminal/wide_curses.h"

namespace console::terminal {
namespace {

// The description of a terminal type as the current one, for one scope.
class UsingTerminal {
 public:
  explicit UsingTerminal(const char* term) {
    int err = 0;
    ok_ = setupterm(const_cast<char*>(term), -1, &err) == OK;
  }
  ~UsingTerminal() {
    if (ok_) del_curterm(cur_term);
  }
  UsingTerminal(const UsingTerminal&) = delete;
  UsingTerminal& operator=(const UsingTerminal&) = delete;
  bool ok() const { return ok_; }

 private:
  bool ok_ = false;
};

// A curses screen of the given type reading its keys from a pipe, with the
// key table installed as the backend installs it.
class PipedKeys : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(pipe(fds_), 0);
    in_ = fdopen(fds_[0], "r");
    out_ = std::fopen("/dev/null", "w");
    screen_ = newterm("xterm-256color", out_, in_);
    ASSERT_NE(screen_, nullptr);
    set_term(screen_);
    keypad(stdscr, TRUE);
    set_escdelay(25);
    keys_.install();
  }
  void TearDown() override {
    if (screen_ != nullptr) {
      endwin();
      delscreen(screen_);
    }
    std::fclose(in_);
    std::fclose(out_);
    close(fds_[1]);
  }
  void type(const std::string& bytes) {
    ASSERT_EQ(write(fds_[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  // The next key as the backend decodes it; nothing within a second.
  std::optional<Key> next() {
    timeout(1000);
    wint_t wc = 0;
    const int r = get_wch(&wc);
    if (r == ERR) return std::nullopt;
    if (r == KEY_CODE_YES) return keys_.fromKeyCode(static_cast<int>(wc));
    return KeyMap::fromChar(static_cast<char32_t>(wc));
  }

  int fds_[2] = {-1, -1};
  FILE* in_ = nullptr;
  FILE* out_ = nullptr;
  SCREEN* screen_ = nullptr;
  KeyMap keys_;
};

TEST_F(PipedKeys, AltDigitIsTheFunctionKeyAndEscAloneIsEsc) {
  for (int n = 1; n <= 10; ++n) {
    type(std::string("\033") + static_cast<char>('0' + n % 10));
    EXPECT_EQ(next(), ext(sc::f(n))) << "Alt+" << n % 10;
  }
  // The function key's own sequence still gives the same key.
  type("\033[21~");
  EXPECT_EQ(next(), ext(sc::f(10)));
  // An Esc alone is Esc; a digit typed after it is the digit.
  type("\033");
  EXPECT_EQ(next(), ch(kEsc));
  type("1");
  EXPECT_EQ(next(), ch('1'));
}

TEST(AsciiGlyphs, EveryCodeHasAPrintableAsciiStandIn) {
  for (int code = 0; code < 256; ++code) {
    const char a = cp437ToAscii(static_cast<uint8_t>(code));
    EXPECT_TRUE(a >= 32 && a < 127) << "code " << code;
    if (code >= 32 && code < 127) {
      EXPECT_EQ(a, code);
    }
  }
  const std::vector<std::pair<int, char>> known = {
      {3, 'H'},   {4, 'D'},   {5, 'C'},   {6, 'S'},   {24, '^'},  {25, 'v'},  {26, '>'},
      {27, '<'},  {130, 'e'}, {142, 'A'}, {165, 'N'}, {196, '-'}, {205, '-'}, {179, '|'},
      {186, '|'}, {201, '+'}, {188, '+'}, {176, '#'}, {219, '#'}, {0, ' '},   {255, ' '},
  };
  for (const auto& [code, a] : known) EXPECT_EQ(cp437ToAscii(static_cast<uint8_t>(code)), a);
}

struct DrawingCase {
  const char* term;
  bool hasSet;
  std::vector<std::pair<int, char32_t>> glyphs;  // code -> what it is drawn as
};

TEST(LineDrawing, GlyphsFromTheTerminalsOwnSet) {
  const std::vector<DrawingCase> cases = {
      {"vt220",
       true,
       {{201, U'\u250c'},
        {205, U'\u2500'},
        {186, U'\u2502'},
        {188, U'\u2518'},
        {179, U'\u2502'},
        {197, U'\u253c'},
        {177, U'\u2592'},
        {3, U'H'},
        {6, U'S'},
        {24, U'^'},
        {26, U'>'},
        {219, U'#'},
        {248, U'\u00b0'},
        {130, U'e'},
        {'A', U'A'}}},
      // The console's set has arrows and a block.
      {"linux",
       true,
       {{201, U'\u250c'}, {24, U'\u2191'}, {27, U'\u2190'}, {219, U'\u2588'}, {4, U'D'}}},
      {"xterm-256color", true, {{187, U'\u2510'}, {200, U'\u2514'}, {25, U'v'}, {5, U'C'}}},
      {"xterm-r5", false, {}},
  };
  for (const DrawingCase& c : cases) {
    SCOPED_TRACE(c.term);
    const UsingTerminal described(c.term);
    ASSERT_TRUE(described.ok());
    LineDrawing drawing;
    ASSERT_EQ(drawing.init(), c.hasSet);
    if (!c.hasSet) {
      std::string out;
      drawing.append(out, U'\u2554');
      EXPECT_EQ(out, "\u2554") << "UTF-8 where there is no set";
      continue;
    }
    const auto glyphs = drawing.glyphs();
    for (const auto& [code, glyph] : c.glyphs)
      EXPECT_EQ(glyphs[static_cast<size_t>(code)], glyph) << "code " << code;
    // Every code of the page goes out in bytes below 128, its ordinary
    // characters printable and outside the set.
    std::string out;
    for (char32_t g : glyphs) drawing.append(out, g);
    for (unsigned char b : out) EXPECT_LT(b, 128) << "byte " << int(b);
  }
}

TEST(LineDrawing, ShiftsOnlyWhenTheSetChanges) {
  const UsingTerminal described("xterm-256color");
  ASSERT_TRUE(described.ok());
  LineDrawing drawing;
  ASSERT_TRUE(drawing.init());
  std::string out;
  for (char32_t g : {U'A', U'\u2500', U'\u2500', U'\u2502', U'B', U'C'}) drawing.append(out, g);
  EXPECT_EQ(out, "\x1b(BA\x1b(0qqx\x1b(BBC");
  EXPECT_TRUE(drawing.plain());
  // New attributes may have shifted the set back: the next glyph says which.
  out.clear();
  drawing.attributesChanged();
  EXPECT_FALSE(drawing.plain());
  drawing.append(out, U'D');
  EXPECT_EQ(out, "\x1b(BD");
  EXPECT_EQ(drawing.leave(), "\x1b(B");
}

struct ModesCase {
  const char* term;
  std::string enter;
  bool clearsAtEnd;
  std::string leaveStart;  // what leave() starts with
};

TEST(TerminalModes, MetaKeySendsEscAndScreensWithoutAnAlternateAreCleared) {
  const std::vector<ModesCase> cases = {
      {"xterm-256color", "\x1b[?1034l", false, "\x1b[?1034h"},
      {"tmux-256color", "", false, ""},
      {"linux", "", true, "\x1b[m\x0f\x1b[H\x1b[J"},
      {"vt220", "", true, "\x1b[m\x1b(B\x1b[H\x1b[J"},
      {"vt100", "", true, "\x1b[m\x0f"},
  };
  for (const ModesCase& c : cases) {
    SCOPED_TRACE(c.term);
    const UsingTerminal described(c.term);
    ASSERT_TRUE(described.ok());
    TerminalModes modes;
    modes.init();
    EXPECT_EQ(modes.enter(), c.enter);
    EXPECT_EQ(modes.leave().rfind(c.leaveStart, 0), 0u) << modes.leave();
    EXPECT_EQ(modes.leave().find("\x1b[H\x1b[J") != std::string::npos, c.clearsAtEnd)
        << modes.leave();
  }
}

}  // namespace
}  // namespace console::terminal
