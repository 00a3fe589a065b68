// The function-key screens on a dealt table: a screen run to its wait, the
// page it showed, and the table page checked to be exactly as it was.
#pragma once

#include <string>

#include "tests/table/fixture.h"

namespace qav::testing {

class ScreenFixture : public TableTest {
 protected:
  void SetUp() override {
    deal('C');
    serveFunctionKeys(g.keys);
  }
  // Runs a screen and returns its page as shown at its wait.
  console::Page showScreen(void (*screen)(Game&)) {
    console::Page shown{};
    int visual = -1;
    keys.onWait = [&](const console::ScreenModel& m) {
      visual = m.visualPage;
      shown = m.pages[m.visualPage];
    };
    const console::Page before = page(0);
    type(" ");
    screen(g);
    keys.onWait = nullptr;
    EXPECT_NE(visual, 0) << "the screen has a page of its own";
    EXPECT_EQ(page(0), before) << "the table is as it was";
    EXPECT_EQ(g.con.visualPage(), 0);
    EXPECT_EQ(g.con.activePage(), 0);
    EXPECT_EQ(g.pen.PAGE, 0);
    return shown;
  }
  static std::string row(const console::Page& p, int r, int from = 1, int to = 40) {
    std::string s;
    for (int c = from; c <= to; ++c) s.push_back(static_cast<char>(p[r - 1][c - 1].ch));
    return s;
  }
  static std::string trimmed(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
  }
};

}  // namespace qav::testing
