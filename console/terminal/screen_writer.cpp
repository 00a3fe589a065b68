// The diff from the cells last sent to a new frame.
#include "console/terminal/screen_writer.h"

#include "console/cp437.h"
#include "console/terminal/terminfo.h"
#include "console/terminal/wide_curses.h"

namespace console::terminal {

namespace {

// Two cells look the same when glyph and background agree, and the
// foreground too unless the glyph is a blank.
bool looksSame(const TermCell& a, const TermCell& b) {
  return a.glyph == b.glyph && a.pen.bg == b.pen.bg && (a.glyph == U' ' || a.pen.fg == b.pen.fg);
}

}  // namespace

void ScreenWriter::init(const Palette& palette) {
  palette_ = &palette;
  cup_ = terminfoTemplate("cup");
  cuf_ = terminfoTemplate("cuf");
  civis_ = terminfoString("civis");
  cnorm_ = terminfoString("cnorm");
  rmam_ = terminfoString("rmam");
  smam_ = terminfoString("smam");
  // Writing the terminal's last cell scrolls unless line wrap is off or the
  // terminal holds the wrap back until the next character.
  lastCellSafe_ = !rmam_.empty() || tigetflag(const_cast<char*>("xenl")) > 0;
  invalidate();
}

void ScreenWriter::invalidate() {
  shown_.clear();
  pen_ = Pen{};
  row_ = col_ = -1;
  visible_ = -1;
}

void ScreenWriter::moveTo(std::string& out, int row, int col) {
  if (row == row_ && col == col_) return;
  std::string move = terminfoParam(cup_, row, col);
  if (row == row_ && col > col_ && col_ >= 0) {
    if (!cuf_.empty()) {
      std::string right = terminfoParam(cuf_, col - col_);
      if (right.size() < move.size()) move = right;
    }
    // Rewriting a short gap of unchanged plain characters is cheaper still.
    std::string gap;
    for (int c = col_; c < col; ++c) {
      const TermCell& cell = shown_[static_cast<size_t>(row * cols_ + c)];
      if (cell.glyph == 0 || cell.glyph >= 0x80 || !(cell.pen == pen_)) {
        gap.clear();
        break;
      }
      gap.push_back(static_cast<char>(cell.glyph));
    }
    if (!gap.empty() && gap.size() < move.size()) move = gap;
  }
  out += move;
  row_ = row;
  col_ = col;
}

std::string ScreenWriter::update(const Frame& frame) {
  std::string out;
  if (frame.rows != rows_ || frame.cols != cols_ || shown_.size() != frame.cells.size()) {
    rows_ = frame.rows;
    cols_ = frame.cols;
    shown_.assign(frame.cells.size(), TermCell{});
  }
  for (int r = 0; r < rows_; ++r) {
    for (int c = 0; c < cols_; ++c) {
      const size_t i = static_cast<size_t>(r * cols_ + c);
      TermCell want = frame.cells[i];
      if (looksSame(shown_[i], want)) continue;
      if (r == rows_ - 1 && c == cols_ - 1 && !lastCellSafe_) continue;
      // A blank shows no foreground: keep the pen's, saving a colour change.
      if (want.glyph == U' ' && pen_.fg >= 0) want.pen.fg = pen_.fg;
      moveTo(out, r, c);
      out += palette_->change(pen_, want.pen);
      console::appendUtf8(out, want.glyph);
      shown_[i] = want;
      // At the last column the cursor waits for a wrap: its place is unsure.
      if (++col_ >= cols_) row_ = col_ = -1;
    }
  }
  if (frame.cursorVisible) {
    moveTo(out, frame.cursorRow, frame.cursorCol);
    if (visible_ != 1) out += cnorm_;
    visible_ = 1;
  } else {
    if (visible_ != 0) out += civis_;
    visible_ = 0;
  }
  return out;
}

std::string ScreenWriter::leave() const {
  return palette_->reset() + cnorm_ + smam_;
}

}  // namespace console::terminal
