// The line editor: keys edit a short text in a fixed field at the cursor,
// drawn in the caller's colours, until one of the exit keys.
#include "shared/lineedit.h"

#include <algorithm>
#include <array>
#include <vector>

#include "shared/key_legend.h"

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
    do {
      con_.setLegend(legend());
    } while (!handle(con_.waitKey()));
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

  // One editing key: what it does (true: the editing ends) and, for the key
  // legend, what it is called and whether it does anything now (none: it
  // always does). Ordinary keys not in the table type themselves.
  struct EditKey {
    Key key;
    const char* label;
    bool (LineEditor::*acts)() const;
    bool (LineEditor::*action)();
  };
  static const std::array<EditKey, 14> kKeys;

  // Handles one key; true when it ends the editing.
  bool handle(Key k) {
    for (const EditKey& e : kKeys)
      if (e.key == k) return (this->*e.action)();
    if (!k.extended) {
      type(static_cast<char>(k.code));
      return false;
    }
    con_.beep();
    return false;
  }

  // The keys that do something now, by the table; the typing keys named are
  // the letters, the digits and Space.
  console::Legend legend() const {
    std::vector<LabelledKey> keys;
    bool typing = canType();
    for (const EditKey& e : kKeys) {
      if (typing && e.key == console::ext(console::sc::kLeft)) {
        for (char c = 'A'; c <= 'Z'; ++c) keys.push_back({console::ch(c), kType});
        for (char c = '0'; c <= '9'; ++c) keys.push_back({console::ch(c), kType});
        keys.push_back({console::ch(' '), kType});
        typing = false;
      }
      if (e.acts == nullptr || (this->*e.acts)()) keys.push_back({e.key, e.label});
    }
    return legendOf(keys);
  }

  // --- the actions of the table
  bool end() { return true; }
  bool pageKey() {
    if (optionsCopy()) return true;
    con_.beep();
    return false;
  }
  bool toggleInsert() {
    setInsert(!insert_);
    return false;
  }
  bool deleteAtCursor() {
    setInsert(false);
    if (pos_ <= length()) text_.erase(pos_ - 1, 1);
    redrawTail();
    return false;
  }
  bool left() {
    if (canGoLeft())
      moveTo(pos_ - 1);
    else
      con_.beep();
    return false;
  }
  bool right() {
    if (canGoRight())
      moveTo(pos_ + 1);
    else
      con_.beep();
    return false;
  }
  bool toEnd() {
    moveTo(endPos());
    return false;
  }
  bool toStart() {
    moveTo(1);
    return false;
  }
  bool rubOut() {
    backspace();
    return false;
  }

  // --- when the keys do something
  bool optionsCopy() const { return exits_ == LineEditExits::kOptions; }
  bool overwriting() const { return !insert_; }
  bool inserting() const { return insert_; }
  bool canGoLeft() const { return pos_ > 1; }
  bool canGoRight() const { return pos_ < width_ && pos_ <= length(); }
  bool hasText() const { return !text_.empty(); }
  // Del after the text deletes nothing; it only ends the insert mode.
  bool canDelete() const { return pos_ <= length() || insert_; }
  bool canType() const { return pos_ <= width_; }
  // Tab: after the text, or on its last character when the field is full.
  int endPos() const { return length() < width_ ? length() + 1 : length(); }
  bool endMoves() const { return pos_ != endPos() || insert_; }
  bool startMoves() const { return pos_ != 1 || insert_; }

  static constexpr const char* kType = "type";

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

namespace sc = console::sc;
using console::ch;
using console::ext;
using E = LineEditor;

const std::array<LineEditor::EditKey, 14> LineEditor::kKeys = {{
    {ch(console::kEnter), "ok", nullptr, &E::end},
    {ch(console::kEsc), "ok", nullptr, &E::end},
    {ext(sc::kUp), "ok", nullptr, &E::end},
    {ext(sc::kDown), "ok", nullptr, &E::end},
    {ext(sc::kPgUp), "ok", &E::optionsCopy, &E::pageKey},
    {ext(sc::kPgDn), "ok", &E::optionsCopy, &E::pageKey},
    {ext(sc::kLeft), "move", &E::canGoLeft, &E::left},
    {ext(sc::kRight), "move", &E::canGoRight, &E::right},
    {ext(sc::kIns), "insert", &E::overwriting, &E::toggleInsert},
    {ext(sc::kIns), "overwrite", &E::inserting, &E::toggleInsert},
    {ext(sc::kDel), "delete", &E::canDelete, &E::deleteAtCursor},
    {ch(console::kBackspace), "rub out", &E::hasText, &E::rubOut},
    {ch(console::kTab), "end", &E::endMoves, &E::toEnd},
    {ext(sc::kShiftTab), "start", &E::startMoves, &E::toStart},
}};

}  // namespace

std::string LINEEDIT(console::Console& con, std::string text, int width, LineEditExits exits) {
  return LineEditor(con, std::move(text), width, exits).run();
}

}  // namespace qav
