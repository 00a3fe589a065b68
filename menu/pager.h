// Paging through the documentation, one section at a time or the whole of it,
// as plain state: which lines a page shows and what PgUp and PgDn do.
#pragma once

#include "menu/document.h"

namespace menu {

// Lines on one page of the viewer (rows 1-22).
constexpr int kPageLength = 22;

class Pager {
 public:
  // Starts at the first page of a section (1..8); in all-documentation mode
  // paging runs on from section to section.
  Pager(const Documentation& doc, bool allSections, int section);

  // Each returns false, changing nothing, when there is no page to go to.
  bool pageDown();
  bool pageUp();

  int section() const { return section_; }
  // The lines of the page shown: top() up to next() - 1 (none for a section
  // the file lacks).
  int top() const { return top_; }
  int next() const { return next_; }
  // The section's shown lines, trailing empty lines left out.
  int first() const { return first_; }
  int last() const { return last_; }

 private:
  void enterSection(int section);
  void showFrom(int line);

  const Documentation& doc_;
  bool all_;
  int section_ = 1;
  int first_ = 0;
  int last_ = -1;
  int top_ = 0;
  int next_ = 0;
};

}  // namespace menu
