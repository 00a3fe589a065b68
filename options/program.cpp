// The options program's flow: start-up, the key loop, moving between screens
// and fields, and the name edited as the marker passes over it.
#include "options/program.h"

#include "options/fields.h"
#include "options/notes.h"
#include "options/screens.h"
#include "shared/lineedit.h"

namespace qav {

namespace {

using console::Key;
namespace sc = console::sc;

bool accepted(Key k) {
  if (!k.extended) return k.code == console::kEsc;
  switch (k.code) {
    case sc::kF1:
    case sc::kShiftF1:
    case sc::kUp:
    case sc::kDown:
    case sc::kLeft:
    case sc::kRight:
    case sc::kPgUp:
    case sc::kPgDn:
      return true;
    default:
      return false;
  }
}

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
    for (;;) {
      const Key k = readKey();
      if (!k.extended) leave();  // Esc, the only ordinary key taken
      switch (k.code) {
        case sc::kPgDn:
          enterScreen((screen_ + 1) % screenCount());
          break;
        case sc::kPgUp:
          enterScreen((screen_ + screenCount() - 1) % screenCount());
          break;
        case sc::kShiftF1:
          opt::showNotes(con_);
          break;
        case sc::kLeft:
          change(-1);
          break;
        case sc::kRight:
          change(+1);
          break;
        case sc::kUp:
          move(-1);
          break;
        case sc::kDown:
          move(+1);
          break;
      }
    }
  }

 private:
  const opt::Screen& screen() const { return opt::screens()[screen_]; }
  int screenCount() const { return static_cast<int>(opt::screens().size()); }
  int fieldCount() const { return static_cast<int>(screen().fields.size()); }

  // The next key of the loop; refused keys beep, F1 shows the notes.
  Key readKey() {
    for (;;) {
      const Key k = con_.waitKey();
      con_.flushKeys();
      if (!accepted(k)) {
        con_.beep();
      } else if (k.extended && k.code == sc::kF1) {
        opt::showNotes(con_);
      } else {
        return k;
      }
    }
  }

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

}  // namespace

void runOptionsProgram(console::Console& con, const std::string& path) {
  OptionsProgram(con, path).run();
}

}  // namespace qav
