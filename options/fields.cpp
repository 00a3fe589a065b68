// Option field values: their changes by Left and Right and their display.
#include "options/fields.h"

namespace qav::opt {

// Computes new option values, turns values into text and puts that text on the screen. The key
// loop stores what stepped or toggled returns, then calls drawValue, which reads the option
// through the field's member pointer and picks column and text by the field's kind. Options
// arrives const here, so storing a change stays with the caller. The colour sample reads its
// colours afresh on each call and has to be drawn again after a change.
const std::array<const char*, 16> COLORNAME = {
    "Black", "Blue",    "Green",    "Cyan",    "Red",    "Magenta",    "Brown",  "White",
    "Gray",  "Lt Blue", "Lt Green", "Lt Cyan", "Lt Red", "Lt Magenta", "Yellow", "High White"};

namespace {
constexpr int kColourCol = 25, kPointsCol = 33, kYesNoCol = 35;
constexpr int kColourWidth = 10;
}  // namespace

// With step 10 and max 1000, 1000 goes up to 0 and 0 goes down to 1000. A remainder is lost on
// wrapping: 3 stepped by -5 with max 100 gives 100, not 98.
int16_t stepped(int16_t value, int delta, int max) {
  // Worked out in int: a hand-made file may hold values near the 16-bit ends.
  const int next = value + delta;
  if (next < 0) return static_cast<int16_t>(max);
  if (next > max) return 0;
  return static_cast<int16_t>(next);
}

int16_t toggled(int16_t value) {
  return value == 0 ? -1 : 0;
}

std::string colourText(int value) {
  if (value >= 0 && value < static_cast<int>(COLORNAME.size())) return COLORNAME[value];
  return "(" + std::to_string(value) + ")";
}

std::string pointsText(int value) {
  std::string digits = std::to_string(value);
  // Every 16-bit value comes out six columns wide, so it covers whatever stood there before: 250
  // is padded to four and becomes two blanks, 250 and a blank.
  if (digits.size() < 4) digits.insert(0, 4 - digits.size(), ' ');
  switch (digits.size()) {
    case 4:
      return " " + digits + " ";
    case 5:
      return " " + digits;
    default:
      return digits;
  }
}

const char* yesNoText(int value) {
  return value != 0 ? "Yes" : "No ";
}

void drawValue(console::Console& con, const Field& f, const Options& o) {
  con.color(kTextFg, kTextBg);
  switch (f.kind) {
    case FieldKind::kColour:
      con.locate(f.row, kColourCol);
      // Names differ in length, so the old one is blanked first; the longest, such as "Lt
      // Magenta", fill all ten columns.
      con.print(std::string(kColourWidth, ' '));
      con.locate(f.row, kColourCol);
      con.print(colourText(o.*f.value));
      break;
    case FieldKind::kPoints:
      con.locate(f.row, kPointsCol);
      con.print(pointsText(o.*f.value));
      break;
    case FieldKind::kYesNo:
      con.locate(f.row, kYesNoCol);
      con.print(yesNoText(o.*f.value));
      break;
    case FieldKind::kName:
      // The name field's member pointer is null, so this case must not go through f.value.
      con.locate(f.row, kNameCol);
      con.print(o.PLAYERNAME);
      break;
  }
}

void drawColourSample(console::Console& con, const Options& o) {
  constexpr int kTop = 16, kLeft = 20;
  constexpr int kBlack = 0, kRed = 4;
  // Cells are written directly, so the program's own colours and the cursor stay.
  auto put = [&](int row, int col, std::string_view text, int fg, int bg) {
    for (size_t i = 0; i < text.size(); ++i)
      con.putCell(kTop + row, kLeft + col + static_cast<int>(i), static_cast<uint8_t>(text[i]),
                  console::makeAttr(fg, bg));
  };
  put(0, 0, "Print", o.PRINTCLR, o.TABLECLR);
  put(1, 0, " ", o.PRINTCLR, o.TABLECLR);
  put(1, 1, "\x06", kBlack, o.FACECLR);  // a card face: black spade, red heart
  put(1, 2, "\x03", kRed, o.FACECLR);
  put(1, 3, "  ", kRed, o.TABLECLR);
  put(2, 0, "     ", kRed, o.TABLECLR);
  put(3, 0, " ", kRed, o.TABLECLR);
  put(3, 1, "  ", kRed, o.DECKCLR);  // a card back
  put(3, 3, "  ", kRed, o.TABLECLR);
  put(4, 0, " \x18   ", o.ARROWCLR, o.TABLECLR);
  put(5, 0, "Notes", o.NOTECLR, o.TABLECLR);
}

}  // namespace qav::opt
