// Paging through the documentation: page sizes, the ends of a section, the
// move between sections in all-documentation mode and the two PgUp rules.
#include "menu/pager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "doc_fixture.h"

namespace menu {
namespace {

using menutest::sectionedDoc;

// Line numbers below are counted from the heading of the section the pager
// ends in (offset 0 = its heading line).
struct PageCase {
  const char* name;
  std::array<int, kSections> sizes;  // lines of each section, its heading included
  bool all = false;                  // all-documentation mode
  int section;                       // where the pager starts
  std::string keys;                  // D = PgDn, U = PgUp
  int refused = 0;                   // keys that changed nothing
  int endSection;
  int top, next;  // offsets of the page shown at the end
};

TEST(Pager, MovesByTheRulesOfEachMode) {
  const std::vector<PageCase> cases = {
      {.name = "22 lines fill one page; PgDn refused",
       .sizes = {1, 22, 1, 1, 1, 1, 1, 1},
       .section = 2,
       .keys = "D",
       .refused = 1,
       .endSection = 2,
       .top = 0,
       .next = 22},
      {.name = "22 lines, all mode: PgDn goes to the next section",
       .sizes = {1, 22, 1, 1, 1, 1, 1, 1},
       .all = true,
       .section = 2,
       .keys = "D",
       .endSection = 3,
       .top = 0,
       .next = 1},
      {.name = "23 lines: the second page holds the 23rd alone",
       .sizes = {1, 1, 23, 1, 1, 1, 1, 1},
       .section = 3,
       .keys = "D",
       .endSection = 3,
       .top = 22,
       .next = 23},
      {.name = "23 lines: PgDn past the second page refused",
       .sizes = {1, 1, 23, 1, 1, 1, 1, 1},
       .section = 3,
       .keys = "DD",
       .refused = 1,
       .endSection = 3,
       .top = 22,
       .next = 23},
      {.name = "PgUp on the first page refused",
       .sizes = {1, 1, 23, 1, 1, 1, 1, 1},
       .section = 3,
       .keys = "U",
       .refused = 1,
       .endSection = 3,
       .top = 0,
       .next = 22},
      {.name = "PgUp after the short last page: one page back",
       .sizes = {1, 1, 50, 1, 1, 1, 1, 1},
       .section = 3,
       .keys = "DDU",
       .endSection = 3,
       .top = 22,
       .next = 44},
      {.name = "all mode PgUp after the short last page: 44 before the next line",
       .sizes = {1, 1, 50, 1, 1, 1, 1, 1},
       .all = true,
       .section = 3,
       .keys = "DDU",
       .endSection = 3,
       .top = 6,
       .next = 28},
      {.name = "all mode PgUp after a full page: one page back",
       .sizes = {1, 1, 50, 1, 1, 1, 1, 1},
       .all = true,
       .section = 3,
       .keys = "DU",
       .endSection = 3,
       .top = 0,
       .next = 22},
      {.name = "all mode PgUp from the first page of section 3: first page of section 2",
       .sizes = {1, 40, 5, 1, 1, 1, 1, 1},
       .all = true,
       .section = 3,
       .keys = "U",
       .endSection = 2,
       .top = 0,
       .next = 22},
      {.name = "all mode PgUp on the first page of section 1 refused",
       .sizes = {30, 1, 1, 1, 1, 1, 1, 1},
       .all = true,
       .section = 1,
       .keys = "U",
       .refused = 1,
       .endSection = 1,
       .top = 0,
       .next = 22},
      {.name = "all mode PgDn at the end of section 8 refused",
       .sizes = {1, 1, 1, 1, 1, 1, 1, 3},
       .all = true,
       .section = 8,
       .keys = "D",
       .refused = 1,
       .endSection = 8,
       .top = 0,
       .next = 3},
      {.name = "all mode runs through every section",
       .sizes = {1, 1, 1, 1, 1, 1, 1, 1},
       .all = true,
       .section = 1,
       .keys = "DDDDDDDD",
       .refused = 1,
       .endSection = 8,
       .top = 0,
       .next = 1},
      {.name = "one-section mode stays in its section",
       .sizes = {1, 1, 1, 1, 1, 1, 1, 1},
       .section = 5,
       .keys = "DUDU",
       .refused = 4,
       .endSection = 5,
       .top = 0,
       .next = 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Documentation doc = parseDocumentation(sectionedDoc(c.sizes, {"preface"}));
    Pager pager(doc, c.all, c.section);
    int refused = 0;
    for (char key : c.keys) refused += (key == 'D' ? pager.pageDown() : pager.pageUp()) ? 0 : 1;
    EXPECT_EQ(refused, c.refused);
    EXPECT_EQ(pager.section(), c.endSection);
    const int heading = doc.secStart[static_cast<size_t>(c.endSection)];
    EXPECT_EQ(pager.top() - heading, c.top);
    EXPECT_EQ(pager.next() - heading, c.next);
  }
}

TEST(Pager, TrailingEmptyLinesOfASectionAreNotShown) {
  // Section 2: heading, a line, an empty line inside, a line, then two empty lines.
  std::string text = sectionedDoc({1, 1, 1, 1, 1, 1, 1, 1});
  const std::string body = "a\r\n\r\nb\r\n\r\n\r\n";
  text.insert(text.find("SCORI"), body);
  const Documentation doc = parseDocumentation(text);
  Pager pager(doc, false, 2);
  EXPECT_EQ(pager.last() - pager.first(), 3);  // heading, a, empty, b
  EXPECT_EQ(pager.next(), pager.last() + 1);
  EXPECT_EQ(doc.line(pager.last()), "b");
  EXPECT_FALSE(pager.pageDown());
}

TEST(Pager, ASectionTheFileLacksHasNoLines) {
  const Documentation doc = parseDocumentation(std::string("INTRO\r\nRULES\r\nr\r\n*****\r\n"));
  ASSERT_FALSE(doc.hasSection(3));
  Pager one(doc, false, 3);
  EXPECT_EQ(one.top(), one.next());
  EXPECT_FALSE(one.pageDown());
  EXPECT_FALSE(one.pageUp());
  // All mode passes through the empty sections and stops at the last one.
  Pager all(doc, true, 2);
  EXPECT_EQ(all.next() - all.top(), 3);  // RULES, r and the unrecognised end line
  int moves = 0;
  while (all.pageDown()) ++moves;
  EXPECT_EQ(moves, 6);
  EXPECT_EQ(all.section(), 8);
  EXPECT_EQ(all.top(), all.next());
  EXPECT_TRUE(all.pageUp());
  EXPECT_EQ(all.section(), 7);
}

}  // namespace
}  // namespace menu
