// Page moves of the documentation viewer. In all-documentation mode PgUp
// measures back from the line after the page, so after the short last page of
// a section it goes back further than one page.
#include "menu/pager.h"

#include <algorithm>

namespace menu {

Pager::Pager(const Documentation& doc, bool allSections, int section)
    : doc_(doc), all_(allSections) {
  enterSection(section);
}

void Pager::enterSection(int section) {
  section_ = section;
  first_ = doc_.secStart[static_cast<size_t>(section)];
  last_ = doc_.secStart[static_cast<size_t>(section + 1)] - 1;
  while (last_ >= first_ && doc_.line(last_).empty()) --last_;
  showFrom(first_);
}

void Pager::showFrom(int line) {
  top_ = line;
  next_ = std::min(line + kPageLength - 1, last_) + 1;
}

bool Pager::pageDown() {
  if (next_ <= last_) {
    showFrom(next_);
    return true;
  }
  if (!all_ || section_ == kSections) return false;
  enterSection(section_ + 1);
  return true;
}

bool Pager::pageUp() {
  if (!all_) {
    if (top_ == first_) return false;
    showFrom(std::max(top_ - kPageLength, first_));
    return true;
  }
  if (top_ == first_) {
    if (section_ == 1) return false;
    enterSection(section_ - 1);
    return true;
  }
  showFrom(std::max(next_ - 2 * kPageLength, first_));
  return true;
}

}  // namespace menu
