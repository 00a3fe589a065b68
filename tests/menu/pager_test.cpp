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
  std::array<int, kSections> sizes;
  bool all;
  int section;       // where the pager starts
  std::string keys;  // D = PgDn, U = PgUp
  int refused;       // keys that changed nothing
  int endSection;
  int top, next;  // offsets of the page shown at the end
};

TEST(Pager, MovesByTheRulesOfEachMode) {
  const std::vector<PageCase> cases = {
      {"22 lines fill one page; PgDn refused",
       {1, 22, 1, 1, 1, 1, 1, 1},
       false,
       2,
       "D",
       1,
       2,
       0,
       22},
      {"22 lines, all mode: PgDn goes to the next section",
       {1, 22, 1, 1, 1, 1, 1, 1},
       true,
       2,
       "D",
       0,
       3,
       0,
       1},
      {"23 lines: the second page holds the 23rd alone",
       {1, 1, 23, 1, 1, 1, 1, 1},
       false,
       3,
       "D",
       0,
       3,
       22,
       23},
      {"23 lines: PgDn past the second page refused",
       {1, 1, 23, 1, 1, 1, 1, 1},
       false,
       3,
       "DD",
       1,
       3,
       22,
       23},
      {"PgUp on the first page refused", {1, 1, 23, 1, 1, 1, 1, 1}, false, 3, "U", 1, 3, 0, 22},
      {"PgUp after the short last page: one page back",
       {1, 1, 50, 1, 1, 1, 1, 1},
       false,
       3,
       "DDU",
       0,
       3,
       22,
       44},
      {"all mode PgUp after the short last page: 44 before the next line",
       {1, 1, 50, 1, 1, 1, 1, 1},
       true,
       3,
       "DDU",
       0,
       3,
       6,
       28},
      {"all mode PgUp after a full page: one page back",
       {1, 1, 50, 1, 1, 1, 1, 1},
       true,
       3,
       "DU",
       0,
       3,
       0,
       22},
      {"all mode PgUp from the first page of section 3: first page of section 2",
       {1, 40, 5, 1, 1, 1, 1, 1},
       true,
       3,
       "U",
       0,
       2,
       0,
       22},
      {"all mode PgUp on the first page of section 1 refused",
       {30, 1, 1, 1, 1, 1, 1, 1},
       true,
       1,
       "U",
       1,
       1,
       0,
       22},
      {"all mode PgDn at the end of section 8 refused",
       {1, 1, 1, 1, 1, 1, 1, 3},
       true,
       8,
       "D",
       1,
       8,
       0,
       3},
      {"all mode runs through every section",
       {1, 1, 1, 1, 1, 1, 1, 1},
       true,
       1,
       "DDDDDDDD",
       1,
       8,
       0,
       1},
      {"one-section mode stays in its section",
       {1, 1, 1, 1, 1, 1, 1, 1},
       false,
       5,
       "DUDU",
       4,
       5,
       0,
       1},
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
