// The line editor driven by scripted keys: the text it returns, what it drew
// in and right of its field, the cursor's place and shape, and its sounds.
#include "shared/lineedit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/headless/headless.h"
#include "scripts.h"

namespace {

using console::Key;
using namespace qavtest;

constexpr int kRow = 9, kCol = 25, kWidth = 7;

enum Mode { kOverwrite, kInsert, kOddShape };

struct Outcome {
  std::string returned;
  std::string screen;  // the field's 7 cells and the one right of it
  int pos = 0;         // text position under the cursor at the last wait
  Mode mode = kOddShape;
  bool visible = false;
  Sounds sounds;
};

// Edits text in a field at (9, 25) of a row filled with '#', so the test sees
// exactly which cells the editor writes; the script ends with endKey.
Outcome edit(const std::string& text, const Keys& script,
             qav::LineEditExits exits = qav::LineEditExits::kOptions, Key endKey = kEnter) {
  console::HeadlessConsole h;
  h.con.color(3, 1);
  h.con.locate(kRow, 1);
  h.con.print(std::string(40, '#'));
  h.con.locate(kRow, kCol);
  for (Key k : script) h.backend->keys.push_back(k);
  h.backend->keys.push_back(endKey);
  Outcome out;
  h.backend->onWait = [&](const console::ScreenModel& m) {
    out.pos = m.col - kCol + 1;
    out.mode = m.cursorStart == 7 && m.cursorEnd == 7   ? kOverwrite
               : m.cursorStart == 4 && m.cursorEnd == 7 ? kInsert
                                                        : kOddShape;
    out.visible = m.cursorVisible;
  };
  out.returned = qav::LINEEDIT(h.con, text, kWidth, exits);
  out.screen = h.con.text(0, kRow, kCol, kCol + kWidth);
  out.sounds = h.backend->sounds;
  EXPECT_TRUE(h.backend->keys.empty()) << "the editing ended before the script did";
  EXPECT_TRUE(h.con.model().cursorVisible);
  return out;
}

TEST(LineEdit, KeySequences) {
  struct Case {
    const char* what;
    std::string text;
    Keys script;
    std::string returned;
    std::string screen;
    int pos;
    Mode mode;
    Sounds sounds;
  };
  // clang-format off
  const Case cases[] = {
    {"empty text draws the blank field",
     "",        {},                            "",        "       #", 1, kOverwrite, {}},
    {"a text is drawn without filling the field",
     "Bob",     {},                            "Bob",     "Bob#####", 1, kOverwrite, {}},
    {"a longer text is cut to the field",
     "Too long name", {},                      "Too lon", "Too lon#", 1, kOverwrite, {}},
    {"overwrite replaces and appends",
     "Bob",     keys({"Sammy"}),               "Sammy",   "Sammy###", 6, kOverwrite, {}},
    {"seven characters fill the field",
     "",        keys({"ABCDEFG"}),             "ABCDEFG", "ABCDEFG#", 8, kOverwrite, {}},
    {"an eighth character gives the tone",
     "",        keys({"ABCDEFGH"}),            "ABCDEFG", "ABCDEFG#", 8, kOverwrite, {kTone}},
    {"Left from after a full field lands on the seventh",
     "",        keys({"ABCDEFGH", kLeft}),     "ABCDEFG", "ABCDEFG#", 7, kOverwrite, {kTone}},
    {"Backspace on an empty field gives the tone",
     "",        keys({kBs}),                   "",        "       #", 1, kOverwrite, {kTone}},
    {"Backspace at position 1 deletes the first character",
     "Bob",     keys({kBs}),                   "ob",      "ob #####", 1, kOverwrite, {}},
    {"Backspace deletes left of the cursor",
     "Bobby",   keys({kRight, kRight, kBs}),   "Bbby",    "Bbby ###", 2, kOverwrite, {}},
    {"Backspace keeps insert mode",
     "Bob",     keys({kTab, kIns, kBs}),       "Bo",      "Bo #####", 3, kInsert,    {}},
    {"Tab goes after a short text",
     "Bo",      keys({kTab}),                  "Bo",      "Bo######", 3, kOverwrite, {}},
    {"Tab on a full field stops on the last character",
     "ABCDEFG", keys({kTab}),                  "ABCDEFG", "ABCDEFG#", 7, kOverwrite, {}},
    {"Tab turns insert mode off",
     "Bo",      keys({kIns, kTab}),            "Bo",      "Bo######", 3, kOverwrite, {}},
    {"Shift+Tab goes to the first cell",
     "Bob",     keys({kTab, kShiftTab}),       "Bob",     "Bob#####", 1, kOverwrite, {}},
    {"Right stops one cell after the text",
     "Bo",      keys({kRight, kRight, kRight}), "Bo",     "Bo######", 3, kOverwrite, {kBeep}},
    {"Right never leaves the field",
     "ABCDEFG", keys({kTab, kRight}),          "ABCDEFG", "ABCDEFG#", 7, kOverwrite, {kBeep}},
    {"Left at position 1 beeps",
     "Bob",     keys({kLeft}),                 "Bob",     "Bob#####", 1, kOverwrite, {kBeep}},
    {"a move turns insert mode off",
     "Bob",     keys({kIns, kRight}),          "Bob",     "Bob#####", 2, kOverwrite, {}},
    {"a refused move keeps insert mode",
     "Bob",     keys({kIns, kLeft}),           "Bob",     "Bob#####", 1, kInsert,    {kBeep}},
    {"Ins toggles the mode",
     "Bob",     keys({kIns}),                  "Bob",     "Bob#####", 1, kInsert,    {}},
    {"Ins twice is overwrite again",
     "Bob",     keys({kIns, kIns}),            "Bob",     "Bob#####", 1, kOverwrite, {}},
    {"insert pushes the tail right",
     "Bob",     keys({kRight, kIns, "X"}),     "BXob",    "BXob####", 3, kInsert,    {}},
    {"insert into a full field drops the last character",
     "ABCDEFG", keys({kIns, "x"}),             "xABCDEF", "xABCDEF#", 2, kInsert,    {}},
    {"insert after a full field gives the tone",
     "",        keys({"ABCDEFG", kIns, "H"}),  "ABCDEFG", "ABCDEFG#", 8, kInsert,    {kTone}},
    {"Del deletes under the cursor",
     "Bob",     keys({kRight, kDel}),          "Bb",      "Bb #####", 2, kOverwrite, {}},
    {"Del turns insert mode off",
     "Bob",     keys({kIns, kDel}),            "ob",      "ob #####", 1, kOverwrite, {}},
    {"Del after the text deletes nothing, blanks the cell",
     "Bo",      keys({kTab, kDel}),            "Bo",      "Bo #####", 3, kOverwrite, {}},
    {"Del after a full field blanks the cell right of it",
     "",        keys({"ABCDEFG", kDel}),       "ABCDEFG", "ABCDEFG ", 8, kOverwrite, {}},
    {"other extended keys beep",
     "Bob",     keys({kF1, console::ext(71)}), "Bob",     "Bob#####", 1, kOverwrite, {kBeep, kBeep}},
    {"a double quote and the end byte are refused",
     "",        keys({"A\"B\x1a"}),            "AB",      "AB     #", 3, kOverwrite, {kTone, kTone}},
    {"control characters are taken",
     "",        keys({"\x01\x1f"}),            "\x01\x1f", "\x01\x1f     #", 3, kOverwrite, {}},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Outcome out = edit(c.text, c.script);
    EXPECT_EQ(out.returned, c.returned);
    EXPECT_EQ(out.screen, c.screen);
    EXPECT_EQ(out.pos, c.pos);
    EXPECT_EQ(out.mode, c.mode);
    EXPECT_TRUE(out.visible);
    EXPECT_EQ(out.sounds, c.sounds);
  }
}

TEST(LineEdit, ExitKeysOfTheTwoCopies) {
  using qav::LineEditExits;
  struct Case {
    Key key;
    bool endsInGame;
  };
  const Case cases[] = {{kEnter, true}, {kEsc, true},   {kUp, true},
                        {kDown, true},  {kPgUp, false}, {kPgDn, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "key " << int(c.key.code));
    // Changes made before the exit key are kept, whichever key it is.
    const Outcome opt = edit("Bob", keys({"T"}), LineEditExits::kOptions, c.key);
    EXPECT_EQ(opt.returned, "Tob");
    EXPECT_TRUE(opt.sounds.empty());
    if (c.endsInGame) {
      const Outcome game = edit("Bob", keys({"T"}), LineEditExits::kGame, c.key);
      EXPECT_EQ(game.returned, "Tob");
      EXPECT_TRUE(game.sounds.empty());
    } else {
      // The game's copy beeps and goes on editing until Enter.
      const Outcome game = edit("Bob", keys({"T", c.key, "i"}), LineEditExits::kGame);
      EXPECT_EQ(game.returned, "Tib");
      EXPECT_EQ(game.sounds, Sounds{kBeep});
    }
  }
}

TEST(LineEdit, DrawsInTheCallersColoursAndStaysInItsField) {
  console::HeadlessConsole h;
  h.con.color(14, 4);
  h.con.locate(5, 10);
  h.backend->keys = {console::ch('x'), kIns, console::ch('y'), kDel, kBs, kEnter};
  EXPECT_EQ(qav::LINEEDIT(h.con, "", 3, qav::LineEditExits::kGame), "x");
  for (int r = 1; r <= 25; ++r)
    for (int c = 1; c <= 40; ++c) {
      const console::Cell cell = h.con.cell(0, r, c);
      if (r == 5 && c >= 10 && c <= 12)
        EXPECT_EQ(cell.attr, console::makeAttr(14, 4)) << "column " << c;
      else
        EXPECT_EQ(cell, h.con.cell(1, r, c)) << "row " << r << " column " << c;
    }
  EXPECT_EQ(h.con.text(0, 5, 10, 12), "x  ");
}

}  // namespace
