// The key legend of the menu program: the main menu's choices, the viewer
// menu, the pages (PgUp and PgDn named only where they turn a page) and the
// notice of a documentation file outside the form; and, by trying every key
// at each of these waits, that the legend names exactly the keys that act.
#include <gtest/gtest.h>

#include "tests/common/legend_probe.h"
#include "tests/menu/doc_fixture.h"
#include "tests/menu/menu_run.h"

namespace menutest {
namespace {

using console::ch;
using console::ext;
using legendprobe::Keys;
namespace sc = console::sc;

const console::Key kPgUp = ext(sc::kPgUp), kPgDn = ext(sc::kPgDn);

struct Wait {
  const char* name;
  bool odd;  // a file outside the form (no end line)
  Keys keys;
  std::vector<std::string> legend;
};

const std::vector<std::string> kPageOne = {"Esc  viewer menu", "PgDn  next page"};
const std::vector<std::string> kMiddle = {"Esc  viewer menu", "PgUp  page back", "PgDn  next page"};
const std::vector<std::string> kLastPage = {"Esc  viewer menu", "PgUp  page back"};

const Wait kWaits[] = {
    {"main menu", false, {}, {"1  play", "2  options", "3  print docs", "4  read docs", "5  quit"}},
    {"viewer menu", false, {ch('4')}, {"A  all docs", "B-I  one section", "J  main menu"}},
    {"a section's first page", false, {ch('4'), ch('C')}, kPageOne},
    {"a section's middle page", false, {ch('4'), ch('C'), kPgDn}, kMiddle},
    {"a section's last page", false, {ch('4'), ch('C'), kPgDn, kPgDn}, kLastPage},
    {"a section of one page", false, {ch('4'), ch('B')}, {"Esc  viewer menu"}},
    // All the documentation runs on from section to section, and back.
    {"the next section in all", false, {ch('4'), ch('a'), kPgDn}, kMiddle},
    {"the last page of all",
     false,
     {ch('4'), ch('a'), kPgDn, kPgDn, kPgDn, kPgDn, kPgDn, kPgDn, kPgDn, kPgDn, kPgDn, kPgDn},
     kLastPage},
    {"back to the main menu",
     false,
     {ch('4'), ch('j')},
     {"1  play", "2  options", "3  print docs", "4  read docs", "5  quit"}},
    {"a file outside the form", true, {ch('4')}, {"any key  continue"}},
    {"after the notice",
     true,
     {ch('4'), ch(' ')},
     {"A  all docs", "B-I  one section", "J  main menu"}},
};

// Section 1 one page, section 2 three pages (50 lines), section 8 two pages.
std::string docBytes(bool odd) {
  std::string doc = sectionedDoc({5, 50, 3, 3, 3, 3, 3, 30});
  if (odd) doc.resize(doc.find("*****"));
  return doc;
}

legendprobe::Run reach(const std::string& path, const Keys& keys) {
  MenuRun m(path);
  legendprobe::Run run;
  legendprobe::record(*m.h.backend, run);
  for (auto k : keys) m.key(k);
  try {
    run.left = m.run();
  } catch (const console::ProgramStarted&) {
    run.left = true;
  }
  return run;
}

// The two documentation files of the waits, each in its own folder.
struct Docs {
  Scratch plainDir, oddDir;
  const std::string plain = plainDir.doc(docBytes(false)), odd = oddDir.doc(docBytes(true));
  const std::string& of(const Wait& w) const { return w.odd ? odd : plain; }
};

TEST(MenuLegend, EachWaitSaysItsKeys) {
  const Docs docs;
  for (const Wait& w : kWaits) {
    SCOPED_TRACE(w.name);
    const legendprobe::Run run = reach(docs.of(w), w.keys);
    ASSERT_FALSE(run.waits.empty());
    ASSERT_FALSE(run.left);
    EXPECT_EQ(legendprobe::lines(run.waits.back().model.legend), w.legend);
    for (const std::string& line : w.legend) EXPECT_LE(line.size(), 18u) << line;
  }
}

TEST(MenuLegend, NamesTheKeysThatActAndNoOther) {
  const Docs docs;
  for (const Wait& w : kWaits) {
    const std::string& path = docs.of(w);
    legendprobe::checkWait(
        w.name, [&path](const Keys& k) { return reach(path, k); }, w.keys);
  }
}

}  // namespace
}  // namespace menutest
