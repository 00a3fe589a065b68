// What the terminal shows, cell by cell, and the bytes that bring it to a new
// frame: only changed cells are sent, with the shortest cursor move and pen
// change before each run of them, all in one write.
#pragma once

#include <string>
#include <vector>

#include "console/terminal/palette.h"

namespace console::terminal {

struct TermCell {
  char32_t glyph = 0;  // 0: not known (never sent)
  Pen pen;
  bool operator==(const TermCell&) const = default;
};

struct Frame {
  int rows = 0, cols = 0;
  std::vector<TermCell> cells;  // rows x cols, row by row
  bool cursorVisible = false;
  int cursorRow = 0, cursorCol = 0;  // 0-based
  TermCell& at(int r, int c) { return cells[static_cast<size_t>(r * cols + c)]; }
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
  std::string enter() const { return rmam_; }

 private:
  void moveTo(std::string& out, int row, int col);

  const Palette* palette_ = nullptr;
  std::string cup_, cuf_, civis_, cnorm_, rmam_, smam_;
  bool lastCellSafe_ = false;
  int rows_ = 0, cols_ = 0;
  std::vector<TermCell> shown_;
  Pen pen_;
  int row_ = -1, col_ = -1;  // the terminal's cursor, -1: not known
  int visible_ = -1;         // cursor visibility, -1: not known
};

}  // namespace console::terminal
