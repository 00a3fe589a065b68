// Checks a key legend against the wait it stands for, by trying keys: a wait
// is reached afresh by a function that starts a program (or a part of one) on
// the headless console and presses a list of keys; then every key the legend
// names must act there (no beep or tone, and the screen, the legend or the
// program moves on), and every other key of a wide set must not (it beeps or
// changes nothing), except keys a test leaves out on purpose. So a binding
// table and its legend cannot drift apart unnoticed.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/headless/headless.h"
#include "shared/key_legend.h"

namespace legendprobe {

using console::Key;
using Keys = std::vector<Key>;

// What a run showed: the model and the sounds so far at every wait, and
// whether it left (returned, or ended otherwise than by running out of keys).
struct Run {
  struct Wait {
    console::ScreenModel model;
    size_t sounds;
  };
  std::vector<Wait> waits;
  bool left = false;
};

// Starts afresh, presses the keys, and tells what it showed.
using Reach = std::function<Run(const Keys&)>;

// Records every wait of the backend into `run`.
inline void record(console::HeadlessBackend& b, Run& run) {
  b.onWait = [&b, &run](const console::ScreenModel& m) {
    run.waits.push_back({m, b.sounds.size()});
  };
}

// The legend's lines as "keys  action".
inline std::vector<std::string> lines(const console::Legend& legend) {
  std::vector<std::string> out;
  for (const auto& e : legend) out.push_back(e.keys + "  " + e.action);
  return out;
}

// The keys a line's keys text names ("+ Ins", "B-I", "F3/4 Alt+3/4", "any key").
// A letter stands for its key in either case.
inline Keys namedKeys(const std::string& text) {
  namespace sc = console::sc;
  Keys out;
  auto letterOrChar = [&](char c) {
    out.push_back(console::ch(c));
    if (c >= 'A' && c <= 'Z') out.push_back(console::ch(static_cast<char>(c + 32)));
  };
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find(' ', at);
    if (end == std::string::npos) end = text.size();
    const std::string t = text.substr(at, end - at);
    at = end + 1;
    if (t == "any") {  // "any key": a few keys of each kind
      out = {console::ch('x'), console::ch(' '), console::ch('\r'), console::ext(sc::kF1),
             console::ext(sc::kLeft)};
      return out;
    }
    if (t.rfind("Alt+", 0) == 0) continue;  // the terminal's alias of the F-key before it
    if (t.size() >= 2 && t[0] == 'F' && std::isdigit(static_cast<unsigned char>(t[1]))) {
      // "F3" or "F3/4/5": the number after the F and after each '/'
      size_t p = 0;
      do {
        ++p;
        int n = 0;
        while (p < t.size() && std::isdigit(static_cast<unsigned char>(t[p])))
          n = n * 10 + (t[p++] - '0');
        out.push_back(console::ext(sc::f(n)));
      } while (p < t.size() && t[p] == '/');
      continue;
    }
    if (t.size() == 3 && t[1] == '-') {  // a range, up or down
      const int step = t[2] >= t[0] ? 1 : -1;
      for (int c = t[0];; c += step) {
        letterOrChar(static_cast<char>(c));
        if (c == t[2]) break;
      }
      continue;
    }
    bool found = false;
    for (int code = 1; code < 256 && !found; ++code)
      for (bool extended : {false, true}) {
        const Key k{extended, static_cast<uint8_t>(code)};
        if (!extended && code >= 'a' && code <= 'z') continue;
        if (qav::keyName(k) == t) {
          if (extended)
            out.push_back(k);
          else
            letterOrChar(static_cast<char>(code));
          found = true;
          break;
        }
      }
    if (!found) ADD_FAILURE() << "the legend names an unknown key \"" << t << "\"";
  }
  return out;
}

// Ordinary keys 8, 9, 13, 27 and 32..126, and the extended keys of the PC
// keyboard the programs could meet (F1-F10 plain, shifted and with Ctrl, the
// cursor and editing keys, Shift-Tab).
inline Keys everyKey() {
  Keys out;
  for (int c : {8, 9, 13, 27}) out.push_back(console::ch(static_cast<char>(c)));
  for (int c = 32; c < 127; ++c) out.push_back(console::ch(static_cast<char>(c)));
  out.push_back(console::ext(console::sc::kShiftTab));
  for (int c = 59; c <= 68; ++c) out.push_back(console::ext(static_cast<uint8_t>(c)));
  for (int c = 71; c <= 83; ++c) out.push_back(console::ext(static_cast<uint8_t>(c)));
  for (int c = 84; c <= 103; ++c) out.push_back(console::ext(static_cast<uint8_t>(c)));
  return out;
}

inline bool sameScreen(const console::ScreenModel& a, const console::ScreenModel& b) {
  return a.pages == b.pages && a.visualPage == b.visualPage && a.activePage == b.activePage &&
         a.row == b.row && a.col == b.col && a.cursorVisible == b.cursorVisible &&
         a.cursorStart == b.cursorStart && a.cursorEnd == b.cursorEnd && a.legend == b.legend;
}

// Whether the key pressed at the last wait of `before` acted in `after`.
inline bool acted(const Run& before, const Run& after) {
  const size_t n = before.waits.size();
  if (after.waits.size() < n) return true;  // cannot happen: the same keys came first
  const Run::Wait& at = before.waits.back();
  const size_t soundsAfter =
      after.waits.size() > n ? after.waits[n].sounds : after.waits.back().sounds;
  // The key's own sounds: those after the wait, up to the next one. A run that
  // left made none of its own here that we could tell apart, so only the screen
  // and the leaving count then.
  if (after.waits.size() > n && soundsAfter > at.sounds) return false;
  if (after.left) return true;
  if (after.waits.size() == n) return false;
  return !sameScreen(after.waits[n].model, at.model);
}

// A key for a failure message: its name, the arrows in words, and its code.
inline std::string describe(Key k) {
  std::string name = qav::keyName(k);
  if (k.extended) {
    if (k.code == console::sc::kUp) name = "Up";
    if (k.code == console::sc::kDown) name = "Down";
    if (k.code == console::sc::kLeft) name = "Left";
    if (k.code == console::sc::kRight) name = "Right";
  }
  return name + " (" + (k.extended ? "extended " : "") + std::to_string(k.code) + ")";
}

inline bool contains(const Keys& keys, Key k) {
  return std::find(keys.begin(), keys.end(), k) != keys.end();
}

// A letter named in one case counts for both: whichever of them acts.
inline Key otherCase(Key k) {
  if (!k.extended && std::isalpha(k.code)) k.code ^= 0x20;
  return k;
}

// The property at the wait reached by `prefix`: the named keys act, the others
// (but `omitted`) do not. `name` says which wait a failure is about.
inline void checkWait(const std::string& name, const Reach& reach, const Keys& prefix,
                      const Keys& omitted = {}) {
  const Run base = reach(prefix);
  ASSERT_FALSE(base.waits.empty()) << name << ": no wait reached";
  ASSERT_FALSE(base.left) << name << ": the keys led out of the wait";
  const console::Legend& legend = base.waits.back().model.legend;
  EXPECT_FALSE(legend.empty()) << name << ": no legend";
  Keys named;
  for (const auto& e : legend)
    for (Key k : namedKeys(e.keys)) named.push_back(k);
  const bool anyKey = std::any_of(legend.begin(), legend.end(), [](const console::LegendEntry& e) {
    return e.keys == "any key";
  });
  auto tryKey = [&](Key k) {
    Keys keys = prefix;
    keys.push_back(k);
    return acted(base, reach(keys));
  };
  for (Key k : everyKey()) {
    const bool isNamed = contains(named, k);
    const bool acts = tryKey(k);
    if (isNamed && !acts) {
      // A letter named once: the other case may be the one taken.
      const Key other = otherCase(k);
      if (!(other == k) && tryKey(other)) continue;
      ADD_FAILURE() << name << ": the legend names " << describe(k) << " but it does not act there";
    }
    if (!isNamed && acts && !anyKey && !contains(omitted, k))
      ADD_FAILURE() << name << ": " << describe(k) << " acts there but the legend leaves it out";
  }
}

}  // namespace legendprobe
