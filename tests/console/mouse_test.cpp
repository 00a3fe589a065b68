// The mouse from the terminal's report to the key of a wait: the report
// forms read (and broken ones refused), a report placed through the centring,
// the 24-row view and the legend, and a click turned into keys by the click
// map of each wait, a click that takes several keys included.
#include "console/terminal/mouse.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/headless/headless.h"
#include "console/pointer.h"
#include "console/terminal/click_place.h"
#include "console/terminal/screen_compose.h"

namespace console {
namespace {

using terminal::MouseForm;
using terminal::MouseReport;

TEST(MouseReports, FormFollowsTheDescriptionUnlessTurnedOff) {
  struct Case {
    const char* kmous;
    const char* variable;
    MouseForm form;
  } cases[] = {
      {"\x1b[<", nullptr, MouseForm::kSgr},  {"\x1b[M", nullptr, MouseForm::kX10},
      {"", nullptr, MouseForm::kNone},       {"\x1b[<", "0", MouseForm::kNone},
      {"\x1b[M", "0", MouseForm::kNone},     {"\x1b[<", "1", MouseForm::kSgr},
      {"\x1b[?", nullptr, MouseForm::kNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kmous) + " QAV_MOUSE=" + (c.variable ? c.variable : "unset"));
    EXPECT_EQ(terminal::mouseFormFor(c.kmous, c.variable), c.form);
  }
  // What is turned on is turned off again, in both forms; nothing for none.
  EXPECT_EQ(terminal::mouseOn(MouseForm::kSgr), "\x1b[?1000h\x1b[?1006h");
  EXPECT_EQ(terminal::mouseOff(MouseForm::kSgr), "\x1b[?1006l\x1b[?1000l");
  EXPECT_EQ(terminal::mouseOn(MouseForm::kX10), "\x1b[?1000h");
  EXPECT_EQ(terminal::mouseOff(MouseForm::kX10), "\x1b[?1000l");
  EXPECT_EQ(terminal::mouseOn(MouseForm::kNone), "");
  EXPECT_EQ(terminal::mouseOff(MouseForm::kNone), "");
}

TEST(MouseReports, SgrReportsOfPressesAndTheWheelAreReadOthersAreNot) {
  const MouseReport left{Button::kLeft, 4, 11};
  struct Case {
    const char* rest;
    std::optional<MouseReport> report;
  } cases[] = {
      {"0;12;5M", left},
      {"64;1;1M", MouseReport{Button::kWheelUp, 0, 0}},
      {"65;80;25M", MouseReport{Button::kWheelDown, 24, 79}},
      {"16;12;5M", left},          // with Ctrl: still the left button
      {"0;12;5m", std::nullopt},   // the release
      {"1;12;5M", std::nullopt},   // the middle button
      {"2;12;5M", std::nullopt},   // the right one
      {"32;12;5M", std::nullopt},  // motion with the button held
      {"66;12;5M", std::nullopt},  // the wheel sideways
      {"128;12;5M", std::nullopt},
      {"0;0;5M", std::nullopt},  // no column 0
      {"0;12M", std::nullopt},
      {"0;12;5;7M", std::nullopt},
      {"0;;5M", std::nullopt},
      {";12;5M", std::nullopt},
      {"0;12;5", std::nullopt},
      {"0;12;5Mx", std::nullopt},
      {"0;12;5X", std::nullopt},
      {"", std::nullopt},
      {"0;99999999999999999999;5M", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rest);
    EXPECT_EQ(terminal::parseSgrReport(c.rest), c.report);
  }
  // The X10 form's button codes (32 taken off): a release is 3.
  EXPECT_EQ(terminal::mousePress(0, 12, 5, false), left);
  EXPECT_EQ(terminal::mousePress(3, 12, 5, false), std::nullopt);
  EXPECT_EQ(terminal::mousePress(65, 12, 5, false), (MouseReport{Button::kWheelDown, 4, 11}));
}

// Where reports land on frames of 80 x 25 and 80 x 24 (the 24-row view
// leaving out page row 20), with a legend of three lines in the margin.
TEST(MouseReports, ReportsLandOnScreenCellsOrLegendLinesThroughTheView) {
  ScreenModel m;
  m.legend = {{"+ Ins", "take"}, {"F10 Alt+0", "go out"}, {"Esc", "back"}};
  // Every row but 20 holds text, so the 24-row view leaves out that one.
  for (int r = 0; r < kRows; ++r)
    if (r != 19) m.pages[0][static_cast<size_t>(r)][0].ch = 'x';
  const terminal::GlyphTable glyphs = terminal::cp437Glyphs();
  struct Case {
    int rows;
    int termRow, termCol;  // 0-based, as reports are placed
    std::optional<Click> click;
  } cases[] = {
      {25, 0, 20, Click{Button::kLeft, 1, 1, -1}},
      {25, 24, 59, Click{Button::kLeft, 25, 40, -1}},
      {25, 0, 19, std::nullopt},  // the border left of the screen
      {25, 0, 60, std::nullopt},  // the column between screen and legend
      {25, 0, 61, Click{Button::kLeft, 0, 0, 0}},
      {25, 2, 70, Click{Button::kLeft, 0, 0, 2}},
      {25, 3, 61, std::nullopt},  // below the legend's last line
      {25, 0, 79, std::nullopt},  // the terminal's last column stays free
      {24, 18, 25, Click{Button::kLeft, 19, 6, -1}},
      {24, 19, 25, Click{Button::kLeft, 21, 6, -1}},  // row 20 left out: 21 is here
      {24, 23, 20, Click{Button::kLeft, 25, 1, -1}},
      {24, 1, 65, Click{Button::kLeft, 0, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.rows) + " rows, at " + std::to_string(c.termRow) + "," +
                 std::to_string(c.termCol));
    terminal::Frame frame;
    const terminal::ScreenPlace place = terminal::composeFrame(
        m, true, terminal::ComposeOptions{c.rows, 80, true, &glyphs}, 0, frame);
    ASSERT_TRUE(place.shown);
    EXPECT_EQ(terminal::clickOnFrame(place, m.legend.size(),
                                     MouseReport{Button::kLeft, c.termRow, c.termCol}),
              c.click);
  }
  // The size notice: no click lands anywhere.
  terminal::Frame frame;
  const terminal::ScreenPlace notice =
      terminal::composeFrame(m, true, terminal::ComposeOptions{20, 80, true, &glyphs}, 0, frame);
  EXPECT_EQ(terminal::clickOnFrame(notice, 3, MouseReport{Button::kLeft, 5, 30}), std::nullopt);
}

TEST(Clicks, RegionsLegendLinesAndKeptClicks) {
  const Key a = ch('a'), b = ch('b');
  const ClickMap map = {lineRegion(3, 5, 4, a), anywhere(b, Button::kWheelDown),
                        ClickRegion{10, 1, 12, 2, ch('s'), Button::kLeft, ClickKind::kStep},
                        ClickRegion{10, 3, 12, 4, ch('l'), Button::kLeft, ClickKind::kLast}};
  const Legend legend = {{"F1 Alt+1", "keys", ext(sc::f(1))}, {"any key", "continue"}};
  struct Case {
    const char* name;
    Click click;
    bool fresh;
    std::optional<Key> key;
    bool stays;
  } cases[] = {
      {"on a line region", {Button::kLeft, 3, 8, -1}, true, a, false},
      {"just past it", {Button::kLeft, 3, 9, -1}, true, std::nullopt, false},
      {"a row below", {Button::kLeft, 4, 5, -1}, true, std::nullopt, false},
      {"the wheel where only the left button acts",
       {Button::kWheelUp, 3, 5, -1},
       true,
       std::nullopt,
       false},
      {"the wheel anywhere", {Button::kWheelDown, 25, 40, -1}, true, b, false},
      {"a once region, kept", {Button::kLeft, 3, 5, -1}, false, std::nullopt, false},
      {"a step region", {Button::kLeft, 11, 2, -1}, true, ch('s'), true},
      {"a step region, kept", {Button::kLeft, 12, 1, -1}, false, ch('s'), true},
      {"a last region, kept", {Button::kLeft, 10, 4, -1}, false, ch('l'), false},
      {"a legend line", {Button::kLeft, 0, 0, 0}, true, ext(sc::f(1)), false},
      {"a legend line without a key", {Button::kLeft, 0, 0, 1}, true, std::nullopt, false},
      {"past the legend", {Button::kLeft, 0, 0, 2}, true, std::nullopt, false},
      {"a legend line, kept", {Button::kLeft, 0, 0, 0}, false, std::nullopt, false},
      {"the wheel on the legend", {Button::kWheelDown, 0, 0, 0}, true, std::nullopt, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto hit = keyOfClick(map, legend, c.click, c.fresh);
    ASSERT_EQ(hit.has_value(), c.key.has_value());
    if (!hit) continue;
    EXPECT_EQ(hit->key, *c.key);
    EXPECT_EQ(hit->stays, c.stays);
  }
}

// A console whose program counts down a position to a target with one key
// a wait, as the turn's arrows do: one click brings it there and acts once.
TEST(Clicks, AClickThatTakesSeveralKeysGivesThemOneAWaitWithEachWaitsMap) {
  HeadlessConsole hc;
  int pos = 1;
  std::vector<Key> got;
  const auto wait = [&] {
    ClickMap map;
    // Column 10 is the target: step towards it, then act there.
    if (pos < 10)
      map.push_back(ClickRegion{5, 10, 5, 10, ext(sc::kRight), Button::kLeft, ClickKind::kStep});
    else
      map.push_back(ClickRegion{5, 10, 5, 10, ch('!'), Button::kLeft, ClickKind::kLast});
    hc.con.setClicks(map);
    const Key k = hc.con.waitKey();
    got.push_back(k);
    if (k == ext(sc::kRight)) ++pos;
  };
  pushClick(*hc.backend, 5, 10);
  pushText(*hc.backend, "z");
  for (int i = 0; i < 11; ++i) wait();
  std::vector<Key> expected(9, ext(sc::kRight));
  expected.push_back(ch('!'));
  expected.push_back(ch('z'));
  EXPECT_EQ(got, expected);
  EXPECT_TRUE(hc.con.model().clicks.empty()) << "a map serves one wait";

  // A click on nothing is passed over without a sound; a key beeped at ends
  // a kept click (the program refused what it gave).
  got.clear();
  pos = 1;
  pushClick(*hc.backend, 1, 1);
  pushClick(*hc.backend, 5, 10);
  pushText(*hc.backend, "y");
  wait();
  hc.con.beep();
  wait();
  EXPECT_EQ(got, (std::vector<Key>{ext(sc::kRight), ch('y')}));
  EXPECT_EQ(hc.backend->sounds.size(), 1u);
}

}  // namespace
}  // namespace console
