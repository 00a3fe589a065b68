// The options program's flow: start-up, the key loop, moving between screens
// and fields, and the name edited as the marker passes over it.
#include "options/program.h"

#include <array>

#include "options/fields.h"
#include "options/notes.h"
#include "options/screens.h"
#include "shared/key_legend.h"
#include "shared/lineedit.h"

namespace qav {

namespace {

using console::Key;
namespace sc = console::sc;

class OptionsProgram {
 public:
  OptionsProgram(console::Console& con, std::string path) : con_(con), path_(std::move(path)) {}

  [[noreturn]] void run() {
    con_.showCursor(false);
    con_.setPages(0, 0);
    con_.color(opt::kTextFg, opt::kTextBg);
    con_.setBorder(opt::kTextBg);
    con_.cls();
    readOptions(o_, path_);
    // Show only what the file will get back: the name as the field holds it.
    o_.PLAYERNAME = storableName(shownName(o_.PLAYERNAME));
    opt::drawNotes(con_);
    con_.setPages(0, opt::kNotesPage);
    opt::showNotes(con_);
    enterScreen(0);
    for (;;) (this->*readKey().action)();
  }

 private:
  const opt::Screen& screen() const { return opt::screens()[screen_]; }
  int screenCount() const { return static_cast<int>(opt::screens().size()); }
  int fieldCount() const { return static_cast<int>(screen().fields.size()); }

  // A key of the loop: what it does and what the key legend calls it.
  struct ProgramKey {
    Key key;
    const char* label;
    void (OptionsProgram::*action)();
  };
  static const std::array<ProgramKey, 9> kKeys;

  // The next key of the loop: only the keys of the table are taken, any other
  // beeps.
  const ProgramKey& readKey() {
    std::array<LabelledKey, kKeys.size()> labelled;
    for (size_t i = 0; i < kKeys.size(); ++i) labelled[i] = {kKeys[i].key, kKeys[i].label};
    con_.setLegend(legendOf(labelled));
    for (;;) {
      con_.setClicks(fieldClicks());
      const Key k = con_.waitKey();
      con_.flushKeys();
      for (const ProgramKey& p : kKeys)
        if (p.key == k) return p;
      con_.beep();
    }
  }

  // A click on a field's line moves the marker there, one field at a time;
  // a click on the marked field changes it, as Right does.
  console::ClickMap fieldClicks() const {
    console::ClickMap clicks;
    for (int i = 0; i < fieldCount(); ++i) {
      const int row = screen().fields[static_cast<size_t>(i)].row;
      console::ClickRegion r{row, screen().labelCol, row, screen().markerCol, {}};
      if (i == field_) {
        r.key = console::ext(sc::kRight);
      } else {
        r.key = console::ext(i < field_ ? sc::kUp : sc::kDown);
        r.kind = console::ClickKind::kStep;
      }
      clicks.push_back(r);
    }
    return clicks;
  }

  void nextScreen() { enterScreen((screen_ + 1) % screenCount()); }
  void previousScreen() { enterScreen((screen_ + screenCount() - 1) % screenCount()); }
  void notes() { opt::showNotes(con_); }
  void decrease() { change(-1); }
  void increase() { change(+1); }
  void up() { move(-1); }
  void down() { move(+1); }

  void enterScreen(int s) {
    screen_ = s;
    field_ = 0;
    opt::drawScreen(con_, screen(), o_);
  }

  // The marker never rests on the name: arriving there edits it and moves on.
  void move(int dir) {
    for (;;) {
      opt::drawMarker(con_, screen(), field_, false);
      field_ = (field_ + dir + fieldCount()) % fieldCount();
      opt::drawMarker(con_, screen(), field_, true);
      const opt::Field& f = screen().fields[field_];
      if (f.kind != opt::FieldKind::kName) return;
      con_.locate(f.row, opt::kNameCol);
      con_.color(opt::kTextFg, opt::kTextBg);
      o_.PLAYERNAME = LINEEDIT(con_, o_.PLAYERNAME, kNameLength, LineEditExits::kOptions);
      con_.showCursor(false);
    }
  }

  void change(int dir) {
    const opt::Field& f = screen().fields[field_];
    switch (f.kind) {
      case opt::FieldKind::kColour:
      case opt::FieldKind::kPoints:
        o_.*f.value = opt::stepped(o_.*f.value, dir * f.step, f.max);
        break;
      case opt::FieldKind::kYesNo:
        o_.*f.value = opt::toggled(o_.*f.value);
        break;
      case opt::FieldKind::kName:
        return;
    }
    opt::drawValue(con_, f, o_);
    if (screen().colourSample) opt::drawColourSample(con_, o_);
  }

  [[noreturn]] void leave() {
    writeOptions(o_, path_);
    con_.cls();
    con_.startProgram("qavmenu");
  }

  console::Console& con_;
  const std::string path_;
  Options o_;  // the start values until the file is read
  int screen_ = 0;
  int field_ = 0;
};

using P = OptionsProgram;

// Shift+F1 shows the notes as F1 does; the notes page names F1 only, and so
// does the legend.
const std::array<P::ProgramKey, 9> P::kKeys = {{
    {console::ext(sc::kUp), "choose option", &P::up},
    {console::ext(sc::kDown), "choose option", &P::down},
    {console::ext(sc::kLeft), "change", &P::decrease},
    {console::ext(sc::kRight), "change", &P::increase},
    {console::ext(sc::kPgUp), "screens", &P::previousScreen},
    {console::ext(sc::kPgDn), "screens", &P::nextScreen},
    {console::ch(console::kEsc), "save, to menu", &P::leave},
    {console::ext(sc::kF1), "notes", &P::notes},
    {console::ext(sc::kShiftF1), nullptr, &P::notes},
}};

}  // namespace

void runOptionsProgram(console::Console& con, const std::string& path) {
  OptionsProgram(con, path).run();
}

}  // namespace qav
