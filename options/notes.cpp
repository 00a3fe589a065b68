// The notes page's text and its showing.
#include "options/notes.h"

#include <string>

#include "options/fields.h"
#include "shared/key_legend.h"

namespace qav::opt {

namespace {

// Keeps the help text as pairs of row and string and paints it on a display page of its own.
// showNotes only switches the display to that page and back, so drawNotes must have run before it.
struct Line {
  int row;
  std::string text;
};

const Line kNotes[] = {
    {3, "This program allows you to select the"},
    {4, "colors used in QAV!.  It also"},
    {5, "allows you to set the number of points"},
    {6, "in a game and the bonus points awarded"},
    {7, "for Gin, Underknock, Game, etc."},
    {9, "In addition to straight Gin, you may"},
    {10, "also play Hollywood and Oklahoma.  These"},
    {11, "options along with your name may also be"},
    {12, "preset.  These three may also be"},
    {13, "changed at the start of a new game."},
    {15, "To set these options, use:"},
    {16, "   \x18 \x19 to move between options"},
    {17, "   \x1a \x1b to set the various possibilities"},
    {18, "   PgUp PgDn to move between screens"},
    {19, "   ESC to end this program"},
    {20, "   F1  to review these notes again"},
    {22, "You may run this program as often as you"},
    {23, "like."},
};

}  // namespace

void drawNotes(console::Console& con) {
  // Page 1 is still the written page on return, so the caller has to select page 0 before drawing
  // an option screen.
  con.setPages(kNotesPage, kNotesPage);
  con.color(kTextFg, kTextBg);
  con.setBorder(kTextBg);
  con.cls();
  con.locate(1, 13);
  con.print("Options Program");
  for (const Line& l : kNotes) {
    con.locate(l.row, 1);
    con.print(l.text);
  }
  con.color(1, 0);
  con.locate(25, 4);
  con.print(" Press any key to continue... ");
  con.color(kTextFg, kTextBg);
}

void showNotes(console::Console& con) {
  // Only the shown page changes while the notes are up; the written page is kept, so later drawing
  // goes where it went before.
  const int written = con.activePage();
  con.setPages(written, kNotesPage);
  // Keys typed before the notes came up do not dismiss them.
  con.flushKeys();
  con.setLegend(anyKeyLegend());
  // A click anywhere counts as Enter, so it ends the wait below just as a key does.
  con.setClicks({console::anywhere(console::ch(console::kEnter))});
  con.waitKey();
  con.setPages(written, 0);
}

}  // namespace qav::opt
