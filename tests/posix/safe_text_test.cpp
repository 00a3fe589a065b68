// Outside text shown on a terminal line: no control gets through, nothing
// printable is changed.
#include "posix/safe_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TerminalSafe, EscapesControlsAndReplacesWhatIsNotUtf8) {
  struct Case {
    std::string in, out;
  };
  const Case cases[] = {
      {"plain /home/ann/QAV!.OPT", "plain /home/ann/QAV!.OPT"},
      {"caf\xC3\xA9 \xE2\x99\xA0 \xF0\x9F\x82\xA1", "caf\xC3\xA9 \xE2\x99\xA0 \xF0\x9F\x82\xA1"},
      {"a\x1b]0;owned\x07z", "a\\x1b]0;owned\\x07z"},
      {"tab\tnl\ncr\r", "tab\\x09nl\\x0acr\\x0d"},
      {"del\x7f", "del\\x7f"},
      {std::string("nul\0x", 5), "nul\\x00x"},
      {"c1 csi \xC2\x9B"
       "31m",
       "c1 csi \\x9b31m"},  // U+009B, the one-byte CSI
      {"raw c1 \x9b"
       "31m",
       "raw c1 \xEF\xBF\xBD"
       "31m"},  // a lone byte, not UTF-8
      {"back\\slash", "back\\\\slash"},
      {"overlong \xC0\xAF", "overlong \xEF\xBF\xBD\xEF\xBF\xBD"},
      {"surrogate \xED\xA0\x80", "surrogate \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"cut \xE2\x99", "cut \xEF\xBF\xBD\xEF\xBF\xBD"},
      {"past max \xF4\x90\x80\x80", "past max \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
  };
  for (const Case& c : cases) EXPECT_EQ(posix::terminalSafe(c.in), c.out) << c.in;
}

TEST(TerminalSafe, InvisibleFormatCharactersAreShownEscaped) {
  struct Case {
    std::string in, out;
  };
  const Case cases[] = {
      {"a\u202eb", "a\\u202eb"},  // right-to-left override
      {"\u202a\u202b\u202c\u202d", "\\u202a\\u202b\\u202c\\u202d"},
      {"\u2066\u2067\u2068\u2069", "\\u2066\\u2067\\u2068\\u2069"},  // isolates
      {"\u200e\u200f\u061c", "\\u200e\\u200f\\u061c"},               // marks
      {"zero\u200bwidth\u200d\ufeff", "zero\\u200bwidth\\u200d\\ufeff"},
      {"soft\u00adhyphen\u2028line", "soft\\u00adhyphen\\u2028line"},
      {"tag\U000e0041", "tag\\U000e0041"},
      // Their neighbours are printable and stay.
      {"\u2027\u2030\u2010\u2070\u00ae", "\u2027\u2030\u2010\u2070\u00ae"},
  };
  for (const Case& c : cases) EXPECT_EQ(posix::terminalSafe(c.in), c.out) << c.out;
}

TEST(TerminalSafe, ACutComesBetweenWholeShownCharacters) {
  struct Case {
    std::string in;
    size_t most;
    std::string out;
  };
  const Case cases[] = {
      {"abc\x01", 6, "abc"},
      {"abc\x01", 7, "abc\\x01"},
      {"ab\\c", 3, "ab"},
      {"ab\\c", 4, "ab\\\\"},
      {"\u202eab", 5, ""},
      {"\u202eab", 8, "\\u202eab"},
      {"caf\u00e9s", 4, "caf\u00e9"},
      {"x\xff", 2, "x\xEF\xBF\xBD"},
      {"abc", 0, ""},
      {"abc", 9, "abc"},
  };
  for (const Case& c : cases) EXPECT_EQ(posix::terminalSafe(c.in, c.most), c.out) << c.out;
}

TEST(TerminalSafe, EveryByteAloneComesOutAsItselfEscapedOrReplaced) {
  for (int b = 0; b < 256; ++b) {
    const std::string in(1, static_cast<char>(b));
    const std::string out = posix::terminalSafe(in);
    const bool printableAscii = b >= 0x20 && b < 0x7F && b != '\\';
    if (printableAscii)
      EXPECT_EQ(out, in);
    else if (b < 0x80)
      EXPECT_EQ(out.substr(0, 2), b == '\\' ? "\\\\" : "\\x") << "byte " << b;
    else
      EXPECT_EQ(out, "\xEF\xBF\xBD") << "byte " << b;
  }
}

}  // namespace
