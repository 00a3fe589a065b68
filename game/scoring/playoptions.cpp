// The Play Options dialog: Hollywood and Oklahoma switched, the name edited.
#include "game/scoring/playoptions.h"

#include <array>
#include <string>

#include "game/dialog/keys.h"
#include "game/table/draw.h"
#include "shared/lineedit.h"

namespace qav {

namespace {

// Screen rows of the options, ended by a marker row that is no option.
constexpr std::array<int, 4> kOptionRows = {3, 5, 9, 99};
constexpr int kValueCol = 35, kMarkerCol = 39, kNameCol = 25;

// The dialog's keys; the function keys are not served here.
constexpr std::array<LabelledKey, 6> kDialogKeys = {{
    {console::ch(console::kEnter), "done"},
    {console::ch(console::kEsc), "done"},
    {console::ext(console::sc::kUp), "choose option"},
    {console::ext(console::sc::kDown), "choose option"},
    {console::ext(console::sc::kLeft), "change"},
    {console::ext(console::sc::kRight), "change"},
}};

int optionCount() {
  int n = 0;
  while (kOptionRows[n] != 99) ++n;
  return n;
}

void showValue(Game& g, int option) {
  const bool on = (option == 1 ? g.opt.HOLLYWOOD : g.opt.OKLAHOMA) != 0;
  writeAt(g, kOptionRows[option - 1], kValueCol, on ? "Yes" : "No ", g.opt.PRINTCLR,
          g.opt.TABLECLR);
}

void drawDialog(Game& g) {
  const int fg = g.opt.PRINTCLR, bg = g.opt.TABLECLR;
  g.pen.PAGE = kTablePage;
  g.con.setPages(kTablePage, kTablePage);
  g.con.color(fg, bg);
  g.con.setBorder(bg);
  g.con.cls();
  writeAt(g, 1, 14, "Play Options", fg, bg);
  writeAt(g, 3, 4, "Do you want to play Hollywood?", fg, bg);
  writeAt(g, 5, 4, "Do you want to play Oklahoma?", fg, bg);
  writeAt(g, 9, 4, "Key in your name:", fg, bg);
  writeAt(g, 10, 4, "  max of 7 char", fg, bg);
  writeAt(g, 20, 2, "Note:", fg, bg);
  const std::string arrows = {char(24), ' ', char(25), ' ', char(26), ' ', char(27)};
  writeAt(g, 21, 4, "Use keys " + arrows + " to set options.", fg, bg);
  writeAt(g, 24, 4, " After selections, press ENTER. ", bg, fg);
  showValue(g, 1);
  showValue(g, 2);
  writeAt(g, 9, kNameCol, shownName(g.opt.PLAYERNAME), fg, bg);
}

void drawMarker(Game& g, int option, bool shown) {
  if (shown)
    writeAt(g, kOptionRows[option - 1], kMarkerCol, std::string(1, char(27)), g.opt.ARROWCLR,
            g.opt.TABLECLR);
  else
    writeAt(g, kOptionRows[option - 1], kMarkerCol, " ", g.opt.PRINTCLR, g.opt.TABLECLR);
}

void editName(Game& g) {
  g.con.locate(9, kNameCol);
  g.con.color(g.opt.PRINTCLR, g.opt.TABLECLR);
  g.opt.PLAYERNAME = LINEEDIT(g.con, g.opt.PLAYERNAME, kNameLength, LineEditExits::kGame);
  g.con.showCursor(false);
}

// A click on an option's line moves the marker there, a step at a time; on
// the marked option it changes it, as Right does.
void addOptionClicks(int current, console::ClickMap& clicks) {
  namespace sc = console::sc;
  for (int option = 1; option <= optionCount(); ++option) {
    const int row = kOptionRows[static_cast<size_t>(option - 1)];
    console::ClickRegion r{row, 4, row, kMarkerCol, console::ext(sc::kRight)};
    if (option != current) {
      r.key = console::ext(option < current ? sc::kUp : sc::kDown);
      r.kind = console::ClickKind::kStep;
    }
    clicks.push_back(r);
  }
}

}  // namespace

void newGameDialog(Game& g) {
  using namespace console::sc;
  stopServingFunctionKeys(g.keys);
  drawDialog(g);
  const int options = optionCount();
  int current = 1;
  drawMarker(g, current, true);
  const ClickSourceScope clicks(
      g.clicks, [&current](const Game&, console::ClickMap& map) { addOptionClicks(current, map); });
  for (;;) {
    offerKeys(g.keys, kDialogKeys);
    // The plain reader: nothing of the table (turn arrow, messages) is here.
    readKey(g);
    if (!g.keys.EXTKEY) return;  // Enter or Esc; both keep the choices
    if (g.keys.KEYCODE == kUp || g.keys.KEYCODE == kDown) {
      drawMarker(g, current, false);
      current = g.keys.KEYCODE == kUp ? (current == 1 ? options : current - 1)
                                      : (current == options ? 1 : current + 1);
      drawMarker(g, current, true);
    } else if (current == 3) {
      editName(g);
    } else {
      int16_t& value = current == 1 ? g.opt.HOLLYWOOD : g.opt.OKLAHOMA;
      value = value ? 0 : -1;
      showValue(g, current);
    }
  }
}

}  // namespace qav
