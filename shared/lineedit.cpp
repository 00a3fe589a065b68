// The line editor: keys edit a short text in a fixed field at the cursor,
// drawn in the caller's colours, until one of the exit keys.
#include "shared/lineedit.h"

#include <algorithm>

namespace qav {

namespace {

using console::Key;

class LineEditor {
 public:
  LineEditor(console::Console& con, std::string text, int width, LineEditExits exits)
      : con_(con),
        text_(std::move(text)),
        width_(std::max(width, 1)),
        exits_(exits),
        row_(con.row()),
        col_(con.col()),
        line_(con.cursorLine()) {
    // A longer text (from a hand-made options file) would run out of the field.
    if (static_cast<int>(text_.size()) > width_) text_.resize(width_);
  }

  std::string run() {
    con_.showCursor(false);
    con_.numLockOff();
    con_.print(text_.empty() ? std::string(width_, ' ') : text_);
    setInsert(false);
    place();
    con_.showCursor(true);
    while (!handle(con_.waitKey())) {
    }
    return text_;
  }

 private:
  int length() const { return static_cast<int>(text_.size()); }
  void place() { con_.locate(row_, col_ + pos_ - 1); }
  void setInsert(bool on) {
    insert_ = on;
    con_.cursorShape(on ? line_ - 3 : line_, line_);
  }
  void moveTo(int pos) {
    pos_ = pos;
    place();
    setInsert(false);
  }

  // Handles one key; true when it ends the editing.
  bool handle(Key k) {
    if (!k.extended) {
      switch (k.code) {
        case console::kEnter:
        case console::kEsc:
          return true;
        case console::kBackspace:
          backspace();
          return false;
        case console::kTab:
          moveTo(length() < width_ ? length() + 1 : length());
          return false;
        default:
          type(static_cast<char>(k.code));
          return false;
      }
    }
    switch (k.code) {
      case console::sc::kUp:
      case console::sc::kDown:
        return true;
      case console::sc::kPgUp:
      case console::sc::kPgDn:
        if (exits_ == LineEditExits::kOptions) return true;
        con_.beep();
        return false;
      case console::sc::kIns:
        setInsert(!insert_);
        return false;
      case console::sc::kDel:
        setInsert(false);
        if (pos_ <= length()) text_.erase(pos_ - 1, 1);
        redrawTail();
        return false;
      case console::sc::kLeft:
        if (pos_ > 1)
          moveTo(pos_ - 1);
        else
          con_.beep();
        return false;
      case console::sc::kRight:
        if (pos_ < width_ && pos_ <= length())
          moveTo(pos_ + 1);
        else
          con_.beep();
        return false;
      case console::sc::kShiftTab:
        moveTo(1);
        return false;
      default:
        con_.beep();
        return false;
    }
  }

  void backspace() {
    if (pos_ == 1) {
      if (text_.empty()) {
        con_.tone();
        return;
      }
    } else {
      --pos_;
      place();
    }
    text_.erase(pos_ - 1, 1);
    redrawTail();
  }

  void type(char c) {
    // A double quote or the byte 26 could not be stored in the options file.
    if (pos_ == width_ + 1 || c == '"' || c == 26) {
      con_.tone();
      return;
    }
    if (!insert_) {
      con_.print(std::string(1, c));
      if (pos_ == length() + 1)
        text_.push_back(c);
      else
        text_[pos_ - 1] = c;
      ++pos_;
      return;
    }
    text_.insert(text_.begin() + (pos_ - 1), c);
    if (length() > width_) text_.resize(width_);
    ++pos_;
    con_.showCursor(false);
    con_.locate(row_, col_);
    con_.print(text_);
    place();
    con_.showCursor(true);
  }

  // After a deletion: the text from the cursor on, and a blank over the cell
  // that the shorter text no longer covers.
  void redrawTail() {
    con_.showCursor(false);
    const int back = con_.col();
    con_.print(text_.substr(std::min(pos_ - 1, length())) + ' ');
    con_.locate(row_, back);
    con_.showCursor(true);
  }

  console::Console& con_;
  std::string text_;
  const int width_;
  const LineEditExits exits_;
  const int row_;
  const int col_;
  const int line_;  // bottom scan line of the cursor
  int pos_ = 1;     // text position under the cursor, 1..width+1
  bool insert_ = false;
};

}  // namespace

std::string LINEEDIT(console::Console& con, std::string text, int width, LineEditExits exits) {
  return LineEditor(con, std::move(text), width, exits).run();
}

}  // namespace qav
