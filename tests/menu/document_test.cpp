// Reading the documentation file: sections found by the next expected heading
// only, the end line, line ends, and files outside the expected form.
#include "menu/document.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "console/types.h"
#include "doc_fixture.h"
#include "tests/common/odd_files.h"

namespace menu {
namespace {

using menutest::sectionedDoc;

std::string lines(const std::vector<std::string>& text) {
  std::string out;
  for (const auto& line : text) out += line + "\r\n";
  return out;
}

// The eight headings and the end line, each followed by the given body lines.
std::string withBodies(const std::vector<std::vector<std::string>>& bodies) {
  std::vector<std::string> text;
  for (int k = 0; k < kSections; ++k) {
    text.push_back(std::string(kMarkers[static_cast<size_t>(k)]) + "heading");
    for (const auto& line : bodies[static_cast<size_t>(k)]) text.push_back(line);
  }
  text.push_back("*****");
  return lines(text);
}

struct LoadCase {
  const char* name;
  std::string text;
  int lineCount;
  std::array<int, 9> starts;  // secStart[1..9]
  FormFaults faults;
};

TEST(DocumentLoader, FindsSectionsAndTheEndLine) {
  const std::string over500 = sectionedDoc({1, 1, 1, 1, 1, 1, 1, 600});
  const std::string exactly500 = sectionedDoc({1, 1, 1, 1, 1, 1, 1, 493});
  const std::vector<LoadCase> cases = {
      {"one line per section",
       sectionedDoc({1, 1, 1, 1, 1, 1, 1, 1}),
       8,
       {1, 2, 3, 4, 5, 6, 7, 8, 9},
       {}},
      {"lines before the first heading are stored, a RULES line among them",
       sectionedDoc({2, 1, 1, 1, 1, 1, 1, 1}, {"RULES come later", ""}),
       11,
       {3, 5, 6, 7, 8, 9, 10, 11, 12},
       {}},
      {"the end line and all after it are left out",
       sectionedDoc({1, 1, 1, 1, 1, 1, 1, 2}, {}, "INTRO again\r\nmore\r\n*****\r\n"),
       9,
       {1, 2, 3, 4, 5, 6, 7, 8, 10},
       {}},
      {"headings of other sections are text",
       withBodies({{"SCORI too early", "*****"},
                   {"INTRO again"},
                   {"PLAYI before PLAY "},
                   {},
                   {},
                   {},
                   {},
                   {"CUSTO twice"}}),
       13,
       {1, 4, 6, 8, 9, 10, 11, 12, 14},
       {}},
      {"markers are compared exactly",
       lines({"intro", "INTRO", "RULES", "SCORI", "PLAYING", "PLAY", "PLAY x", "PLAYI", "KEYS",
              "KEYS.", "KEYS ", "FUNCT", "CUSTO", "*****"}),
       13,
       {2, 3, 4, 7, 8, 11, 12, 13, 14},
       {}},
      {"lone LF, lone CR and a last line without its end",
       "INTRO\nRULES\rSCORI\r\n\nPLAY \nPLAYI\nKEYS \nFUNCT\nCUSTO\n*****",
       9,
       {1, 2, 3, 5, 6, 7, 8, 9, 10},
       {}},
      {"exactly 500 lines before the end line", exactly500, 500, {1, 2, 3, 4, 5, 6, 7, 8, 501}, {}},
      {"a missing heading leaves the later sections empty",
       lines({"INTRO", "RULES", "Scoring", "x", "PLAY ", "PLAYI", "KEYS ", "FUNCT", "CUSTO",
              "*****"}),
       10,
       {1, 2, 11, 11, 11, 11, 11, 11, 11},
       {3, false, false, 0}},
      {"no end line",
       lines({"INTRO", "RULES", "SCORI", "PLAY ", "PLAYI", "KEYS ", "FUNCT", "CUSTO", "a", "b"}),
       10,
       {1, 2, 3, 4, 5, 6, 7, 8, 11},
       {0, true, false, 0}},
      {"more than 500 lines: only 500 are kept",
       over500,
       500,
       {1, 2, 3, 4, 5, 6, 7, 8, 501},
       {0, false, true, 0}},
      {"an empty file", "", 0, {1, 1, 1, 1, 1, 1, 1, 1, 1}, {1, false, false, 0}},
      {"lines wider than the screen are counted",
       sectionedDoc({2, 1, 1, 1, 1, 1, 1, 2}, {std::string(41, 'w')})
           .replace(0, 0, std::string(300, 'v') + "\r\n"),
       12,
       {3, 5, 6, 7, 8, 9, 10, 11, 13},
       {0, false, false, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Documentation doc = parseDocumentation(c.text);
    EXPECT_EQ(doc.lineCount(), c.lineCount);
    for (int k = 1; k <= 9; ++k)
      EXPECT_EQ(doc.secStart[static_cast<size_t>(k)], c.starts[static_cast<size_t>(k - 1)])
          << "section " << k;
    EXPECT_EQ(doc.faults.missingSection, c.faults.missingSection);
    EXPECT_EQ(doc.faults.noEndLine, c.faults.noEndLine);
    EXPECT_EQ(doc.faults.tooLong, c.faults.tooLong);
    EXPECT_EQ(doc.faults.wideLines, c.faults.wideLines);
  }
}

TEST(DocumentLoader, KeepsLinesAsWrittenAndNeverReadsPastThem) {
  const Documentation doc = parseDocumentation(
      sectionedDoc({3, 1, 1, 1, 1, 1, 1, 1}, {"  before  ", ""}) + "after the end\r\n");
  ASSERT_EQ(doc.lineCount(), 12);
  EXPECT_EQ(doc.line(1), "  before  ");
  EXPECT_EQ(doc.line(2), "");
  EXPECT_EQ(doc.line(3), "INTRO1.1");
  EXPECT_EQ(doc.line(5), "1.3");
  EXPECT_EQ(doc.line(12), "CUSTO8.1");
  for (int n : {-1, 0, 13, 501}) EXPECT_EQ(doc.line(n), "") << n;
  for (int k = 1; k <= kSections; ++k) EXPECT_TRUE(doc.hasSection(k));
}

TEST(DocumentLoader, AMissingHeadingGivesTheRestToThePreviousSection) {
  // Without the SCORI heading the end line is not recognised either: the
  // second section runs to the end of the file.
  const std::string text = lines({"INTRO", "RULES", "a", "PLAY ", "*****", "b"});
  const Documentation doc = parseDocumentation(text);
  EXPECT_EQ(doc.lineCount(), 6);
  EXPECT_TRUE(doc.hasSection(2));
  for (int k = 3; k <= kSections; ++k) EXPECT_FALSE(doc.hasSection(k)) << k;
  EXPECT_EQ(doc.faults.missingSection, 3);
  EXPECT_FALSE(doc.faults.noEndLine);
}

TEST(DocumentLoader, CutsLongLinesAndLooksAtOneMebibyteAtMost) {
  const std::string doc = sectionedDoc({2, 1, 1, 1, 1, 1, 1, 1});
  const std::string huge(2 * kMaxDocBytes, 'z');
  std::string longInside = doc;
  longInside.insert(longInside.find("RULES"), std::string(300, 'l') + "\r\n");
  std::string hugeInside = doc;
  hugeInside.insert(hugeInside.find("*****"), huge + "\r\n");
  struct Case {
    const char* name;
    std::string text;
    int lineCount;
    size_t longest;  // length of the longest stored line
    FormFaults faults;
  };
  const Case cases[] = {
      {"a line of 255 characters is whole",
       sectionedDoc({1, 1, 1, 1, 1, 1, 1, 1}, {std::string(255, 'a')}),
       9,
       255,
       {.wideLines = 1}},
      {"a line of 300 characters is cut to 255",
       longInside,
       10,
       255,
       {.wideLines = 1, .longLines = 1}},
      {"no line end in 2 MiB",
       huge,
       1,
       255,
       {.missingSection = 1, .wideLines = 1, .longLines = 1, .tooBig = true}},
      {"2 MiB in the last section: no end line within the first MiB",
       hugeInside,
       10,
       255,
       {.wideLines = 1, .longLines = 1, .tooBig = true}},
      {"2 MiB after the end line are never looked at", doc + huge, 9, 8, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Documentation parsed = parseDocumentation(c.text);
    menutest::Scratch dir;
    const Documentation read = readDocumentationFile(dir.doc(c.text));
    for (const Documentation* d : {&parsed, &read}) {
      EXPECT_EQ(d->lineCount(), c.lineCount);
      size_t longest = 0;
      for (const auto& line : d->lines) longest = std::max(longest, line.size());
      EXPECT_EQ(longest, c.longest);
      EXPECT_EQ(d->faults.missingSection, c.faults.missingSection);
      EXPECT_EQ(d->faults.noEndLine, c.faults.noEndLine);
      EXPECT_EQ(d->faults.wideLines, c.faults.wideLines);
      EXPECT_EQ(d->faults.longLines, c.faults.longLines);
      EXPECT_EQ(d->faults.tooBig, c.faults.tooBig);
    }
  }
}

TEST(DocumentLoader, OnlyARegularFileIsReadAndNothingWaitsForAPipe) {
  for (const auto& odd : qavtest::notRegularFiles()) {
    menutest::Scratch dir;
    const std::string path = dir.file("QAV!.DOC");
    odd.make(path);
    EXPECT_EQ(qavtest::stopLineInChild([&] { readDocumentationFile(path); }),
              "Not a regular file: " + path)
        << odd.what;
  }
}

TEST(DocumentLoader, AMissingFileIsTheFileNotFoundStop) {
  menutest::Scratch dir;
  try {
    readDocumentationFile(dir.file("QAV!.DOC"));
    FAIL() << "no error";
  } catch (const console::SystemError& e) {
    EXPECT_STREQ(e.what(), "File not found");
  }
  const Documentation doc = readDocumentationFile(dir.doc(sectionedDoc({2, 1, 1, 1, 1, 1, 1, 1})));
  EXPECT_EQ(doc.lineCount(), 9);
  EXPECT_FALSE(doc.faults.any());
}

}  // namespace
}  // namespace menu
