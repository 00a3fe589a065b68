// Terminal descriptions may ask for padding after a control ("$<5>" in the
// DEC types): what the writer sends never carries that notation as text.
#include <gtest/gtest.h>

#include <string>

#include "console/terminal/screen_writer.h"
#include "console/terminal/wide_curses.h"

namespace console::terminal {
namespace {

// Every pen and a cursor: colour changes, resets, bold and reverse where the
// terminal has no colours, moves and the cursor controls all get used.
Frame patternFrame() {
  Frame frame;
  frame.reset(25, 40, TermCell{U' ', Pen{7, 0}});
  for (int r = 0; r < 8; ++r)
    for (int c = 0; c < 16; ++c) frame.at(r, c) = TermCell{U'A', Pen{c, r}};
  frame.cursorVisible = true;
  frame.cursorRow = 22;
  frame.cursorCol = 36;
  return frame;
}

TEST(Padding, NeverSentAsText) {
  for (const char* term :
       {"vt100", "vt102", "vt220", "xterm", "xterm-256color", "screen-256color", "linux"}) {
    SCOPED_TRACE(term);
    int err = 0;
    ASSERT_EQ(setupterm(const_cast<char*>(term), -1, &err), OK);
    Palette palette;
    palette.init();
    ScreenWriter writer;
    writer.init(palette);
    Frame frame = patternFrame();
    std::string bytes = writer.enter() + writer.update(frame);
    // Scattered changes: moves of every kind, and the cursor hidden.
    for (int r = 0; r < 25; r += 3)
      for (int c = r % 5; c < 40; c += 7) frame.at(r, c) = TermCell{U'x', Pen{(r + c) % 16, r % 8}};
    frame.cursorVisible = false;
    bytes += writer.update(frame) + writer.leave();
    EXPECT_EQ(bytes.find("$<"), std::string::npos) << bytes;

    // One cell: the move, at most a pen change, and the glyph.
    frame.at(8, 5) = TermCell{U'y', Pen{7, 0}};
    const std::string one = writer.update(frame);
    EXPECT_EQ(one.rfind("\x1b[9;6H", 0), 0u) << one;
    EXPECT_EQ(one.find("$<"), std::string::npos) << one;
    EXPECT_EQ(one.back(), 'y');
    del_curterm(cur_term);
  }
}

}  // namespace
}  // namespace console::terminal
