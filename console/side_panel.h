// The side panel: a few lines a program sets for a backend to show left of
// the 40 x 25 screen where the terminal leaves room for it (the game tells
// the story of the hand there). Like the key legend it is no part of the
// screen's pages: the pages are the same with or without it.
#pragma once

#include <string>
#include <vector>

namespace console {

// Texts in screen character codes. Each text is broken into lines at blanks
// to the panel's width.
struct SidePanel {
  std::vector<std::string> head;  // at the top, always shown
  std::vector<std::string> body;  // newest last: the newest that fit below the head
  std::vector<std::string> foot;  // at the bottom, under the body
  bool empty() const { return head.empty() && body.empty() && foot.empty(); }
  bool operator==(const SidePanel&) const = default;
};

}  // namespace console
