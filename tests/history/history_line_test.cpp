// A record's line and back: every record, whatever its name, gives one line
// of plain UTF-8 text with 14 fields that reads back as the same record; a
// damaged line reads as no record, with the reason.
#include "history/history_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "posix/safe_text.h"
#include "tests/common/plain_text.h"
#include "tests/history/records.h"

namespace {

using history::MatchRecord;
using history::parseLine;
using history::Side;
using historytest::aMatch;

// The fields in order are version, end time with its offset, variants, name, winner, the two
// totals, hands, then three win counts for the player and three for the computer. It must stay the
// line of aMatch(), since the damaged lines further down are made from it by replacing one field.
const std::string kGolden =
    "1\t2024-05-01T14:03:22+02:00\tstandard\tAnna\tplayer\t137\t0\t9\t1\t4\t1\t0\t2\t0";

// Fixing the text itself catches a change of format that the round trip below would miss: a writer
// and a reader changed together would still agree with each other, but no longer with lines
// already stored.
TEST(HistoryLine, TheLineOfAMatchIsItsFieldsInOrder) {
  EXPECT_EQ(history::formatLine(aMatch()), kGolden);
  const history::ParsedLine parsed = parseLine(kGolden);
  // This has to be an ASSERT, because the next line dereferences the optional record.
  ASSERT_TRUE(parsed.record) << parsed.problem;
  EXPECT_EQ(*parsed.record, aMatch());
}

// Each case changes aMatch() in a few fields, so what isn't mentioned keeps its plausible value
// and a failure points at the change. A changed record must still keep the storing rules, such as
// a winner's total not below the loser's.
TEST(HistoryLine, EveryRecordReadsBackFromItsLine) {
  struct Case {
    const char* what;
    MatchRecord record;
  };
  std::vector<Case> cases;
  const auto add = [&](const char* what, auto change) {
    MatchRecord r = aMatch();
    change(r);
    cases.push_back({what, r});
  };
  // The offset of -300 minutes stands for -05:00, which tries the sign. The blank at the end of
  // the name has to survive, as the records are compared whole.
  add("Hollywood, the computer ahead, west of UTC", [](MatchRecord& r) {
    r.hollywood = true;
    r.winner = Side::kComputer;
    r.player.total = 120;
    r.computer.total = 345;
    r.utcOffsetMinutes = -300;
    r.name = "Player ";
  });
  // An offset of zero must still be written out in hours and minutes, because the reader refuses
  // the short form with Z.
  add("Oklahoma at the epoch in UTC", [](MatchRecord& r) {
    r.oklahoma = true;
    r.endedAt = 0;
    r.utcOffsetMinutes = 0;
  });
  add("both variants, an offset of minutes", [](MatchRecord& r) {
    r.hollywood = r.oklahoma = true;
    r.utcOffsetMinutes = 345;
  });
  // Equal totals are allowed with either side's rule intact: the winner's total need only be no
  // lower than the loser's, so 250 to 250 won by the player is stored.
  add("a tie of a Hollywood match goes to the player", [](MatchRecord& r) {
    r.hollywood = true;
    r.player.total = r.computer.total = 250;
  });
  add("no name", [](MatchRecord& r) { r.name = ""; });
  // These three bytes would break the file's structure if written raw: a tab would add a field,
  // and a line feed would end the record early.
  add("a tab, a line feed and a carriage return", [](MatchRecord& r) { r.name = "a\tb\nc\rd\n"; });
  // The name holds a backslash followed by x41 as plain characters. If the writer did not double
  // the backslash, the reader would turn those four characters into the letter A.
  add("backslashes, one before what looks like an escape",
      [](MatchRecord& r) { r.name = "a\\b\\x41\\\\"; });
  // The length is given because the name contains a zero byte; without the 9 the string would end
  // there and lose its last two bytes.
  add("terminal controls", [](MatchRecord& r) { r.name = std::string("\x1b[31m\x07\x7f\0z", 9); });
  // U+0085 and U+009B are well-formed UTF-8 of two bytes each, so a check of the encoding alone
  // would let these controls through.
  add("a C1 control", [](MatchRecord& r) { r.name = "a\xc2\x85z\xc2\x9b"; });
  // In turn: two bytes that never occur in UTF-8, a lead byte with nothing after it, an overlong
  // slash, the surrogate U+D800, and U+110000, one past the last code point. Each must come back
  // byte for byte.
  add("bytes that are not UTF-8",
      [](MatchRecord& r) { r.name = "\xff\xfe \xc3 \xc0\xaf \xed\xa0\x80 \xf4\x90\x80\x80"; });
  add("PC glyphs and accents", [](MatchRecord& r) { r.name = "\u2665\u2666\u2663\u2660Zo\u00eb"; });
  // Each byte 0x01 is written as the four characters \x01, so the name takes four times its
  // length. This is the case that tries the limit on the line's size checked below.
  add("the longest name, all escapes",
      [](MatchRecord& r) { r.name = std::string(history::kMaxNameBytes, '\x01'); });
  // Both totals are at the limit, which is a tie and so fits the winner from aMatch(). The wins
  // add up to 21, far below the number of hands.
  add("the largest counts", [](MatchRecord& r) {
    r.player = {history::kMaxCount, 1, 2, 3};
    r.computer = {history::kMaxCount, 4, 5, 6};
    r.hands = history::kMaxCount;
  });
  // The limit applies to the local time that is written. The offset of 1439 minutes is subtracted
  // from the end time here, so adding it back for the line gives exactly 9999-12-31T23:59:59.
  add("the last second of year 9999, far east", [](MatchRecord& r) {
    r.endedAt = 253402300799 - (23 * 60 + 59) * 60;
    r.utcOffsetMinutes = 23 * 60 + 59;
  });
  // The mirror of the case above: the end time lies 1439 minutes after the start of year 1 in UTC,
  // and the offset of -23:59 brings the written time back to 0001-01-01T00:00:00.
  add("the first second of year 1, far west", [](MatchRecord& r) {
    r.endedAt = -62135596800 + (23 * 60 + 59) * 60;
    r.utcOffsetMinutes = -(23 * 60 + 59);
  });
  add("a leap day", [](MatchRecord& r) { r.endedAt = 1709208000; });  // 2024-02-29T12:00Z

  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A case that breaks the storing rules would prove nothing about the line, so it stops the
    // test here.
    ASSERT_EQ(history::recordProblem(c.record), "");
    const std::string line = history::formatLine(c.record);
    // Thirteen tabs separate 14 fields; one more would mean that a tab of the name got through
    // unescaped.
    EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), 13) << line;
    EXPECT_TRUE(qavtest::isPlainText(line, '\t')) << line;
    EXPECT_LE(line.size(), history::kMaxLineBytes);
    const history::ParsedLine parsed = parseLine(line);
    ASSERT_TRUE(parsed.record) << parsed.problem << "\n" << line;
    EXPECT_EQ(*parsed.record, c.record) << line;
  }
}

TEST(HistoryLine, TheNamesEscapesAreWrittenAsDocumented) {
  EXPECT_EQ(history::escapeName("a\\b\tc\nd\re"), "a\\\\b\\tc\\nd\\re");
  EXPECT_EQ(history::escapeName("\x1b[1m\x7f"), "\\x1b[1m\\x7f");
  // Escapes stand for bytes, not characters: U+0085 becomes two of them, and a byte that isn't
  // UTF-8 becomes one.
  EXPECT_EQ(history::escapeName("\xc2\x85\xff"), "\\xc2\\x85\\xff");
  EXPECT_EQ(history::escapeName("Zo\u00eb \u2665"), "Zo\u00eb \u2665");
  // One bad escape refuses the whole name, even after a good one: \x41 would be A, but a capital X
  // starts no escape.
  EXPECT_EQ(history::unescapeName("\\x41\\X"), std::nullopt);
  // The reader takes hex digits in either case, though the writer uses small ones.
  EXPECT_EQ(history::unescapeName("\\x4a\\x4A"), "JJ");
}

TEST(HistoryLine, ADamagedLineIsNoRecordAndSaysWhy) {
  struct Case {
    const char* what;
    std::string line;
    const char* problem;  // a part of the reason
  };
  // The golden line with field `index` (0-based) replaced by text.
  const auto with = [](size_t index, const std::string& text) {
    // Splits the golden line at its tabs, swaps one field and joins the rest again. Field 0 must
    // not be replaced by empty text, since the join puts a tab only before a field that follows
    // something.
    std::vector<std::string> fields;
    size_t at = 0;
    for (;;) {
      const size_t tab = kGolden.find('\t', at);
      // For the last field tab is npos, and substr cuts the huge length down to the end of the
      // line; hence the push comes before the break.
      fields.push_back(kGolden.substr(at, tab - at));
      if (tab == std::string::npos) break;
      at = tab + 1;
    }
    fields[index] = text;
    std::string line;
    for (const std::string& f : fields) line += (line.empty() ? "" : "\t") + f;
    return line;
  };
  // The reasons count fields from 1 while with() counts from 0, so index 5 is reported as field 6.
  // The last cases have well-formed fields that contradict each other: 137 against 200 for the
  // totals, and 1+4+1+0+2+0 = 8 hands won out of 3 played.
  const std::vector<Case> cases = {
      {"empty", "", "version"},
      {"another version", with(0, "2"), "version"},
      {"a version with more to it", with(0, "1.0"), "version"},
      {"a field short", kGolden.substr(0, kGolden.rfind('\t')), "13 fields"},
      {"a field more", kGolden + "\t0", "15 fields"},
      {"cut in the middle (a torn append)", kGolden.substr(0, 30), "fields"},
      {"a time without offset", with(1, "2024-05-01T14:03:22"), "time"},
      {"a time in UTC's short form", with(1, "2024-05-01T14:03:22Z"), "time"},
      {"the 30th of February", with(1, "2024-02-30T14:03:22+02:00"), "time"},
      {"the 29th of February of a common year", with(1, "2023-02-29T14:03:22+02:00"), "time"},
      {"hour 24", with(1, "2024-05-01T24:00:00+02:00"), "time"},
      {"a leap second", with(1, "2024-05-01T23:59:60+02:00"), "time"},
      {"an offset of a day", with(1, "2024-05-01T14:03:22+24:00"), "time"},
      {"year 0", with(1, "0000-05-01T14:03:22+02:00"), "time"},
      {"a sign in the year", with(1, "+024-05-01T14:03:22+02:00"), "time"},
      {"unknown variants", with(2, "Hollywood"), "variants"},
      {"variants the other way round", with(2, "oklahoma+hollywood"), "variants"},
      {"a backslash before nothing", with(3, "Anna\\"), "escape"},
      {"an unknown escape", with(3, "An\\na\\q"), "escape"},
      {"a short byte escape", with(3, "Anna\\x4"), "escape"},
      {"a byte escape of no hex", with(3, "Anna\\xg0"), "escape"},
      {"a raw control in the name", with(3, "An\x1bna"), "control"},
      {"raw bytes that are not UTF-8", with(3, "An\xffna"), "UTF-8"},
      {"a raw C1 control", with(3, "An\xc2\x9bna"), "control"},
      {"a name too long", with(3, std::string(history::kMaxNameBytes + 1, 'a')), "name"},
      {"an unknown winner", with(4, "me"), "winner"},
      {"a total that is no number", with(5, "1e3"), "field 6"},
      {"a negative total", with(6, "-5"), "field 7"},
      {"an empty count", with(7, ""), "field 8"},
      {"ten digits", with(8, "1000000000"), "field 9"},
      {"a count with a sign", with(13, "+0"), "field 14"},
      {"the winner's total below the loser's", with(6, "200"), "winner's total"},
      {"more hands won than played", with(7, "3"), "hands"},
      {"a line too long", kGolden + std::string(history::kMaxLineBytes, ' '), "longer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const history::ParsedLine parsed = parseLine(c.line);
    EXPECT_FALSE(parsed.record) << c.line;
    // Only a telling part of the reason is compared, so its wording may change, but a line refused
    // for a different reason than the case intends still fails.
    EXPECT_NE(parsed.problem.find(c.problem), std::string::npos) << parsed.problem;
    // The reason is plain text, whatever the line held.
    EXPECT_EQ(posix::terminalSafe(parsed.problem), parsed.problem);
  }
}

// A carriage return in a name is escaped when written, so a raw one at the end of a line can't
// belong to the record and dropping it loses nothing.
TEST(HistoryLine, ALineEndedByACarriageReturnReadsAsWithout) {
  const history::ParsedLine parsed = parseLine(kGolden + "\r");
  ASSERT_TRUE(parsed.record) << parsed.problem;
  EXPECT_EQ(*parsed.record, aMatch());
}

TEST(HistoryLine, ARecordThatCannotBeStoredSaysWhy) {
  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas below capture nothing.
    void (*change)(MatchRecord&);
    const char* problem;
  };
  // The counterpart of the damaged lines, checked before anything is written. The limits are tried
  // one step past: 1440 minutes after the 1439 accepted above, and 7 hands where aMatch() has 8
  // won.
  const Case cases[] = {
      {"a negative count", [](MatchRecord& r) { r.computer.knocks = -1; }, "range"},
      {"a count past nine digits", [](MatchRecord& r) { r.hands = 1000000000; }, "range"},
      {"an offset of a day", [](MatchRecord& r) { r.utcOffsetMinutes = 1440; }, "end time"},
      {"a time past year 9999", [](MatchRecord& r) { r.endedAt = 253402300800; }, "end time"},
      {"a name too long",
       [](MatchRecord& r) { r.name = std::string(history::kMaxNameBytes + 1, 'x'); }, "name"},
      {"the computer named winner while behind", [](MatchRecord& r) { r.winner = Side::kComputer; },
       "winner's total"},
      {"more hands won than played", [](MatchRecord& r) { r.hands = 7; }, "hands"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MatchRecord r = aMatch();
    c.change(r);
    EXPECT_NE(history::recordProblem(r).find(c.problem), std::string::npos)
        << history::recordProblem(r);
  }
}

}  // namespace
