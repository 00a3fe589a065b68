// The texts and fields of the three option screens, and how a screen is drawn.
#include "options/screens.h"

namespace qav::opt {

namespace {
// Describes the option screens as a table and draws any one of them from it. screens() ties each
// label to a stored option by member pointer; drawScreen walks the texts and fields of one entry
// and leaves the values to drawValue. The program moves and changes fields by the same table, so
// rows, steps and limits are set here alone.
constexpr char kUpArrow = 24, kDownArrow = 25, kRightArrow = 26, kLeftArrow = 27;
constexpr const char* kF1Line = "Press F1 to review the help notes";
}  // namespace

std::string keyHelpLine() {
  // The std::string at the front makes each + append a character; adding a char to a bare literal
  // would move its pointer instead.
  return std::string("Use keys ") + kUpArrow + ' ' + kDownArrow + ' ' + kRightArrow + ' ' +
         kLeftArrow + " PgUp PgDn Esc";
}

const std::vector<Screen>& screens() {
  using K = FieldKind;
  // Built on the first call and kept until the program ends, so references to a screen or field
  // stay valid. In each entry the number before the fields is the label column and the one after
  // them the marker column. Yes/no and name fields leave out step and max, which their changes do
  // not use.
  static const std::vector<Screen> all = {
      {{{1, 13, "Color Options"}, {22, 2, "Notes:"}, {23, 4, keyHelpLine()}, {24, 4, kF1Line}},
       5,
       {{4, "Color of Table", K::kColour, &Options::TABLECLR, 1, 7},
        {6, "Color of Card Deck", K::kColour, &Options::DECKCLR, 1, 7},
        {8, "Color of Card Face", K::kColour, &Options::FACECLR, 1, 7},
        {10, "Color of Printing", K::kColour, &Options::PRINTCLR, 1, 15},
        {12, "Color of Arrows", K::kColour, &Options::ARROWCLR, 1, 15},
        {14, "Color of Notes", K::kColour, &Options::NOTECLR, 1, 15}},
       36,
       true},
      {{{1, 10, "Print Scoring Options"},
        {18, 2, "Notes:"},
        {19, 4, "Set the point values you prefer to"},
        {20, 4, "play in each catagory."},
        {22, 4, keyHelpLine()},
        {23, 4, kF1Line}},
       6,
       {{4, "No. of Points in a Game", K::kPoints, &Options::GAMEPTS, 10, 1000},
        {7, "Bonus Points for Gin", K::kPoints, &Options::GINBONUS, 5, 100},
        {9, "Bonus Points for Underknock", K::kPoints, &Options::UNDERBONUS, 5, 100},
        {11, "Bonus Points for a Box", K::kPoints, &Options::BOXBONUS, 5, 100},
        {13, "Bonus Points for a Game", K::kPoints, &Options::GAMEBONUS, 10, 1000},
        {15, "Bonus Points For a Blitz", K::kPoints, &Options::BLITZBONUS, 10, 1000}},
       39,
       false},
      {{{1, 14, "Play Options"},
        {10, 4, "  max of 7 char"},
        {14, 2, "Notes:"},
        {15, 4, "The options you select here will"},
        {16, 4, "initialize the QAV! Program each"},
        {17, 4, "time you play."},
        {19, 4, "You may change these options in "},
        {20, 4, "the QAV! Program itself at the start"},
        {21, 4, "of each new game."},
        {23, 4, keyHelpLine()},
        {24, 4, kF1Line}},
       4,
       {{3, "Do you want to play Hollywood?", K::kYesNo, &Options::HOLLYWOOD},
        {5, "Do you want to play Oklahoma?", K::kYesNo, &Options::OKLAHOMA},
        {kNameRow, "Key in your name:", K::kName, nullptr}},
       39,
       false},
  };
  return all;
}

void drawScreen(console::Console& con, const Screen& s, const Options& o) {
  con.color(kTextFg, kTextBg);
  con.setBorder(kTextBg);
  con.cls();
  for (const TextAt& t : s.texts) {
    con.locate(t.row, t.col);
    con.print(t.text);
  }
  // Value columns are fixed in drawValue, so a label must end before them: "Bonus Points for
  // Underknock" starts in column 6 and ends in 32, right before the points at 33.
  for (const Field& f : s.fields) {
    con.locate(f.row, s.labelCol);
    con.print(f.label);
    drawValue(con, f, o);
  }
  if (s.colourSample) drawColourSample(con, o);
  drawMarker(con, s, 0, true);
}

void drawMarker(console::Console& con, const Screen& s, int field, bool shown) {
  // The marker column lies past the widest value, 39 against points ending in 38, so redrawing a
  // value leaves the marker alone. The field index is not checked here.
  con.putCell(s.fields[field].row, s.markerCol, shown ? kLeftArrow : ' ',
              console::makeAttr(shown ? kMarkerFg : kTextFg, kTextBg));
}

}  // namespace qav::opt
