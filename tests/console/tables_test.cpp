// The terminal backend's tables: glyphs of the 256 character codes, the PC
// colour numbering, and the key table.
#include <gtest/gtest.h>

#include <clocale>
#include <cwchar>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "console/cp437.h"
#include "console/terminal/keys.h"
#include "console/terminal/palette.h"

namespace console {
namespace {

// Walks the codes from 1 because code 0 draws as the same space as code 32 and would fail the
// uniqueness check; it is checked on its own after the loop.
TEST(Glyphs, EveryCodeHasItsOwnOneCellGlyph) {
  // wcwidth() follows the LC_CTYPE locale, and in the plain "C" locale the glyphs outside ASCII
  // may have no width. The setting is process-wide and stays in force after this test.
  ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
  std::set<char32_t> seen;
  for (int code = 1; code < 256; ++code) {
    const char32_t u = cp437ToUnicode(static_cast<uint8_t>(code));
    EXPECT_TRUE(seen.insert(u).second) << "code " << code << " shares its glyph";
    EXPECT_EQ(wcwidth(static_cast<wchar_t>(u)), 1) << "code " << code;
    // No code reaches the terminal as a control character.
    EXPECT_FALSE(u < 0x20 || (u >= 0x7f && u < 0xa0)) << "code " << code;
    // The way back must give the same code, which can only hold because no two codes in this range
    // share a glyph.
    EXPECT_EQ(unicodeToCp437(u), code) << "code " << code;
  }
  EXPECT_EQ(cp437ToUnicode(0), U' ');
  // Codes 0 and 32 both draw as a space, so the reverse lookup has to settle on one: 32.
  EXPECT_EQ(unicodeToCp437(U' '), 32);
  EXPECT_EQ(unicodeToCp437(U'\u4e00'), std::nullopt);
}

TEST(Glyphs, KnownCodesAndTheirUtf8) {
  const std::vector<std::pair<int, std::string>> cases = {
      {'A', "A"},           {3, "\u2665"},   {4, "\u2666"},   {5, "\u2663"},   {6, "\u2660"},
      {24, "\u2191"},       {25, "\u2193"},  {26, "\u2192"},  {27, "\u2190"},  {127, "\u2302"},
      {128, "\u00c7"},      {186, "\u2551"}, {187, "\u2557"}, {188, "\u255d"}, {200, "\u255a"},
      {201, "\u2554"},      {205, "\u2550"}, {255, "\u00a0"}, {7, "\u2022"},   {13, "\u266a"},
      {27 + 128, "\u00a2"},
  };
  for (const auto& [code, utf8] : cases)
    EXPECT_EQ(cp437ToUtf8(static_cast<uint8_t>(code)), utf8) << "code " << code;
}

// The two numberings differ by swapping bits 0 and 2, with the bright bit kept: PC 1 becomes 4, PC
// 3 becomes 6, PC 9 becomes 12.
TEST(Colours, PcNumbersOnTerminalColours) {
  // PC: 0 black 1 blue 2 green 3 cyan 4 red 5 magenta 6 brown 7 white, +8 bright.
  // Terminal: 0 black 1 red 2 green 3 yellow 4 blue 5 magenta 6 cyan 7 white.
  const int expected[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (int pc = 0; pc < 16; ++pc) {
    EXPECT_EQ(terminal::pcToTerminalColour(pc), expected[pc]) << "PC colour " << pc;
    // A swap undoes itself, so the one function converts in both directions.
    EXPECT_EQ(terminal::pcToTerminalColour(terminal::pcToTerminalColour(pc)), pc);
  }
}

TEST(Keys, EveryKeyTheProgramsUseIsInTheTable) {
  std::map<std::string, Key> bySequence;
  std::set<uint8_t> extended;
  std::set<uint8_t> ordinary;
  // Codes are gathered before the null check below, so a binding without a sequence still counts
  // as present. Extended and ordinary codes are kept apart because the same number can mean a
  // different key in each.
  for (const auto& b : terminal::keyBindings()) {
    (b.key.extended ? extended : ordinary).insert(b.key.code);
    if (b.seq == nullptr) continue;
    // A sequence means one key only.
    auto [it, fresh] = bySequence.emplace(b.seq, b.key);
    // A repeated sequence passes if it names the same key. The message skips the first byte so
    // that no raw escape is printed.
    EXPECT_TRUE(fresh || it->second == b.key) << "sequence ESC" << (b.seq + 1);
  }
  std::vector<uint8_t> wanted = {sc::kUp,       sc::kDown, sc::kLeft, sc::kRight,
                                 sc::kHome,     sc::kEnd,  sc::kPgUp, sc::kPgDn,
                                 sc::kShiftTab, sc::kIns,  sc::kDel};
  for (int n = 1; n <= 10; ++n) {
    wanted.push_back(sc::f(n));
    wanted.push_back(sc::shiftF(n));
    wanted.push_back(sc::ctrlF(n));
  }
  for (uint8_t code : wanted) EXPECT_TRUE(extended.count(code)) << "scan code " << int(code);
  for (uint8_t code : {kEnter, kBackspace, uint8_t('+'), uint8_t('-')})
    EXPECT_TRUE(ordinary.count(code)) << "key " << int(code);
}

// Return and line feed both give 13, and 0x7f and backspace both give 8. Other characters go by
// their code on the page, so U+00E9 gives 130 rather than 233, and one without a code gives no
// key.
TEST(Keys, TypedCharacters) {
  const std::vector<std::pair<char32_t, std::optional<Key>>> cases = {
      {U'a', ch('a')},
      {U'\r', ch(13)},
      {U'\n', ch(13)},
      {0x7f, ch(8)},
      {U'\b', ch(8)},
      {U'\t', ch(9)},
      {0x1b, ch(27)},
      {0x01, ch(1)},
      {U'\u00e9', Key{false, 130}},
      {U'\u2665', Key{false, 3}},
      {U'\u00a0', Key{false, 255}},
      {U'\u4e00', std::nullopt},
  };
  for (const auto& [c, key] : cases)
    EXPECT_EQ(terminal::KeyMap::fromChar(c), key) << "U+" << std::hex << int(c);
}

}  // namespace
}  // namespace console
