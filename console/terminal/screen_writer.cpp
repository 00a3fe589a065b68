// The diff from the cells last sent to a new frame.
#include "console/terminal/screen_writer.h"

#include <algorithm>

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

void Frame::reset(int frameRows, int frameCols, TermCell fillCell, int top, int left, int nRows,
                  int nCols) {
  rows = std::max(frameRows, 0);
  cols = std::max(frameCols, 0);
  areaTop = std::clamp(top, 0, rows);
  areaLeft = std::clamp(left, 0, cols);
  areaRows = std::clamp(nRows, 0, rows - areaTop);
  areaCols = std::clamp(nCols, 0, cols - areaLeft);
  fill = fillCell;
  cells.assign(static_cast<size_t>(areaRows) * static_cast<size_t>(areaCols), fillCell);
  cursorVisible = false;
  cursorRow = cursorCol = 0;
}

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
  fillShown_ = TermCell{};
  pen_ = Pen{};
  drawing_.attributesChanged();
  row_ = col_ = -1;
  visible_ = -1;
}

const TermCell& ScreenWriter::shownAt(int r, int c) const {
  if (r >= areaTop_ && r < areaTop_ + areaRows_ && c >= areaLeft_ && c < areaLeft_ + areaCols_)
    return shown_[static_cast<size_t>((r - areaTop_) * areaCols_ + (c - areaLeft_))];
  return fillShown_;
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
    for (int c = col_; c < col && c - col_ < static_cast<int>(move.size()); ++c) {
      const TermCell& cell = shownAt(row, c);
      if (cell.glyph == 0 || cell.glyph >= 0x80 || !(cell.pen == pen_)) {
        gap.clear();
        break;
      }
      gap.push_back(static_cast<char>(cell.glyph));
    }
    if (!gap.empty() && drawing_.plain() && static_cast<int>(gap.size()) == col - col_ &&
        gap.size() < move.size())
      move = gap;
  }
  out += move;
  row_ = row;
  col_ = col;
}

void ScreenWriter::sendCell(std::string& out, int r, int c, const TermCell& wanted,
                            TermCell& shown) {
  if (looksSame(shown, wanted)) return;
  if (r == rows_ - 1 && c == cols_ - 1 && !lastCellSafe_) return;
  TermCell want = wanted;
  // A blank shows no foreground: keep the pen's, saving a colour change.
  if (want.glyph == U' ' && pen_.fg >= 0) want.pen.fg = pen_.fg;
  moveTo(out, r, c);
  const size_t before = out.size();
  out += palette_->change(pen_, want.pen);
  if (out.size() != before) drawing_.attributesChanged();
  drawing_.append(out, want.glyph);
  shown = want;
  // At the last column the cursor waits for a wrap: its place is unsure.
  if (++col_ >= cols_) row_ = col_ = -1;
}

std::string ScreenWriter::update(const Frame& frame) {
  std::string out;
  if (frame.rows != rows_ || frame.cols != cols_ || frame.areaTop != areaTop_ ||
      frame.areaLeft != areaLeft_ || frame.areaRows != areaRows_ || frame.areaCols != areaCols_ ||
      shown_.size() != frame.cells.size()) {
    rows_ = frame.rows;
    cols_ = frame.cols;
    areaTop_ = frame.areaTop;
    areaLeft_ = frame.areaLeft;
    areaRows_ = frame.areaRows;
    areaCols_ = frame.areaCols;
    shown_.assign(frame.cells.size(), TermCell{});
    fillShown_ = TermCell{};
  }
  // Everything outside the rectangle, only when its look changed.
  if (!looksSame(fillShown_, frame.fill)) {
    for (int r = 0; r < rows_; ++r) {
      for (int c = 0; c < cols_; ++c) {
        if (frame.inArea(r, c)) {
          c = areaLeft_ + areaCols_ - 1;
          continue;
        }
        outsideCell_ = fillShown_;
        sendCell(out, r, c, frame.fill, outsideCell_);
      }
    }
    fillShown_ = frame.fill;
  }
  for (int r = 0; r < areaRows_; ++r) {
    for (int c = 0; c < areaCols_; ++c) {
      const size_t i = static_cast<size_t>(r * areaCols_ + c);
      sendCell(out, areaTop_ + r, areaLeft_ + c, frame.cells[i], shown_[i]);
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
  return palette_->reset() + drawing_.leave() + cnorm_ + smam_;
}

}  // namespace console::terminal
