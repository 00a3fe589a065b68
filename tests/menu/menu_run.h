// Runs the menu program on the headless console for a test and keeps the
// screen as it was at every key wait.
#pragma once

#include <string>
#include <vector>

#include "console/headless/headless.h"
#include "menu/menu.h"

namespace menutest {

struct MenuRun {
  explicit MenuRun(const std::string& docPath) {
    state.docPath = docPath;
    h.backend->onWait = [this](const console::ScreenModel& m) { screens.push_back(m); };
  }

  MenuRun& text(std::string_view keys) {
    console::pushText(*h.backend, keys);
    return *this;
  }
  MenuRun& key(console::Key k) {
    console::pushKey(*h.backend, k);
    return *this;
  }

  // Runs until the menu leaves by choice 5 (true) or the keys run out (false).
  bool run() {
    try {
      menu::runMenu(h.con, state);
      return true;
    } catch (const console::ScriptEnded&) {
      return false;
    }
  }

  int beeps() const {
    int n = 0;
    for (const auto& s : h.backend->sounds) n += s == console::HeadlessBackend::Sound{800, 4};
    return n;
  }

  console::HeadlessConsole h;
  menu::MenuState state;
  std::vector<console::ScreenModel> screens;  // the shown screen at each key wait
};

// Text of a row of the shown page of a screen.
inline std::string rowText(const console::ScreenModel& m, int row, int from = 1,
                           int to = console::kCols) {
  std::string out;
  for (int c = from; c <= to; ++c)
    out.push_back(static_cast<char>(m.pages[m.visualPage][row - 1][c - 1].ch));
  return out;
}

inline console::Cell cellAt(const console::ScreenModel& m, int row, int col) {
  return m.pages[m.visualPage][row - 1][col - 1];
}

}  // namespace menutest
