// The diff from the cells last sent to a new frame.
#include "console/terminal/screen_writer.h"

#include <algorithm>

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
  shown_ = Frame{};
  pen_ = Pen{};
  drawing_.attributesChanged();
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
    for (int c = col_; c < col && c - col_ < static_cast<int>(move.size()); ++c) {
      const TermCell& cell = shown_.cell(row, c);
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
  if (r == shown_.rows - 1 && c == shown_.cols - 1 && !lastCellSafe_) return;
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
  if (++col_ >= shown_.cols) row_ = col_ = -1;
}

std::string ScreenWriter::update(const Frame& frame) {
  std::string out;
  if (frame.rows != shown_.rows || frame.cols != shown_.cols || frame.areaTop != shown_.areaTop ||
      frame.areaLeft != shown_.areaLeft || frame.areaRows != shown_.areaRows ||
      frame.areaCols != shown_.areaCols || shown_.cells.size() != frame.cells.size())
    shown_.reset(frame.rows, frame.cols, TermCell{}, frame.areaTop, frame.areaLeft, frame.areaRows,
                 frame.areaCols);
  // Everything outside the rectangle, only when its look changed.
  if (!looksSame(shown_.fill, frame.fill)) {
    for (int r = 0; r < shown_.rows; ++r) {
      for (int c = 0; c < shown_.cols; ++c) {
        if (shown_.inArea(r, c)) {
          c = shown_.areaLeft + shown_.areaCols - 1;
          continue;
        }
        TermCell outside = shown_.fill;
        sendCell(out, r, c, frame.fill, outside);
      }
    }
    shown_.fill = frame.fill;
  }
  for (int r = 0; r < shown_.areaRows; ++r) {
    for (int c = 0; c < shown_.areaCols; ++c) {
      const size_t i = static_cast<size_t>(r * shown_.areaCols + c);
      sendCell(out, shown_.areaTop + r, shown_.areaLeft + c, frame.cells[i], shown_.cells[i]);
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
