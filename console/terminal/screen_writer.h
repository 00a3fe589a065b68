// What the terminal shows, cell by cell, and the bytes that bring it to a new
// frame: only changed cells are sent, with the shortest cursor move and pen
// change before each run of them, all in one write.
#pragma once

#include <string>
#include <vector>

#include "console/terminal/line_drawing.h"
#include "console/terminal/palette.h"

namespace console::terminal {

struct TermCell {
  char32_t glyph = 0;  // 0: not known (never sent)
  Pen pen;
  bool operator==(const TermCell&) const = default;
};

// A whole terminal's cells. Only one rectangle (the screen with its legend,
// or a notice) holds cells of its own; every cell outside it shows `fill`, so
// a huge window costs no more memory than a small one.
struct Frame {
  int rows = 0, cols = 0;
  int areaTop = 0, areaLeft = 0, areaRows = 0, areaCols = 0;  // the rectangle
  TermCell fill;
  std::vector<TermCell> cells;  // the rectangle's cells, row by row
  bool cursorVisible = false;
  int cursorRow = 0, cursorCol = 0;  // 0-based

  // Sizes the frame with every cell `fill`, keeping cells of their own in the
  // rectangle of areaRows x areaCols from (top, left), cut to the frame.
  void reset(int rows, int cols, TermCell fill, int top, int left, int areaRows, int areaCols);
  // The same with the whole frame as the rectangle.
  void reset(int rows, int cols, TermCell fill) { reset(rows, cols, fill, 0, 0, rows, cols); }
  bool inArea(int r, int c) const {
    return r >= areaTop && r < areaTop + areaRows && c >= areaLeft && c < areaLeft + areaCols;
  }
  // A cell of the rectangle (0-based terminal row and column).
  TermCell& at(int r, int c) {
    return cells[static_cast<size_t>((r - areaTop) * areaCols + (c - areaLeft))];
  }
  // Any cell of the frame.
  const TermCell& cell(int r, int c) const {
    return inArea(r, c) ? cells[static_cast<size_t>((r - areaTop) * areaCols + (c - areaLeft))]
                        : fill;
  }
};

class ScreenWriter {
 public:
  // Reads the terminal description; the palette must outlive the writer.
  void init(const Palette& palette);
  // The terminal shows nothing known: the next frame is sent whole.
  void invalidate();
  // The bytes that turn what the terminal shows into the frame.
  std::string update(const Frame& frame);
  // The bytes that give the terminal back its own attributes, cursor and
  // line wrap.
  std::string leave() const;
  // The bytes sent once at the start (line wrap off, so the last cell of the
  // terminal can be written).
  std::string enter() const { return rmam_ + drawing_.enter(); }
  // Draws with the terminal's line-drawing set and ASCII instead of UTF-8;
  // false, and UTF-8 still, where the terminal has no such set.
  bool useLineDrawing() { return drawing_.init(); }
  // What each character code is drawn as with the line drawing.
  GlyphTable lineDrawingGlyphs() const { return drawing_.glyphs(); }

 private:
  void moveTo(std::string& out, int row, int col);
  // Sends one cell when the terminal does not show it already; shown is
  // where what the terminal shows there is kept.
  void sendCell(std::string& out, int r, int c, const TermCell& want, TermCell& shown);

  const Palette* palette_ = nullptr;
  LineDrawing drawing_;  // off: glyphs go out as UTF-8
  std::string cup_, cuf_, civis_, cnorm_, rmam_, smam_;
  bool lastCellSafe_ = false;
  // What the terminal shows, in the last frame's shape; glyph 0 where not
  // known (every cell outside the rectangle while the fill is not known).
  Frame shown_;
  Pen pen_;
  int row_ = -1, col_ = -1;  // the terminal's cursor, -1: not known
  int visible_ = -1;         // cursor visibility, -1: not known
};

}  // namespace console::terminal
