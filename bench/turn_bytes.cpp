// Bytes sent to the terminal during a typical turn of the real game: the
// player takes the stock card, moves the insertion arrow, puts the card in,
// moves the flashing card, discards, and the computer's turn follows. The game
// runs on the terminal backend over a pseudo-terminal and every byte is
// counted. Each screen that changed is then drawn again by a fresh backend,
// which knows nothing of the terminal and so sends the whole screen: the
// turn's bytes against the sum of those full redraws (target under 10%).
#include <cstdio>
#include <deque>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/pty.h"
#include "console/console.h"
#include "console/terminal/terminal.h"
#include "game/app/fkeyscreens.h"
#include "game/flow/loop.h"
#include "game/flow/startup.h"
#include "tools/headless_play.h"

namespace {

using console::Key;
using console::ScreenModel;
namespace sc = console::sc;

constexpr double kTargetShare = 0.10;

struct Step {
  std::string key;   // the key that brought the screen
  size_t bytes = 0;  // sent for it
  bool changed = false;
  ScreenModel screen;
};

bool sameScreen(const ScreenModel& a, const ScreenModel& b) {
  return a.pages[a.visualPage] == b.pages[b.visualPage] && a.border == b.border;
}

// The terminal backend with the game's keys coming from the bench: up to the
// player's first ordinary turn the offers are declined and messages passed;
// then the turn's keys, each screen's bytes recorded; the wait after the
// discard and the computer's reply ends the run.
class TurnBackend : public console::Backend {
 public:
  TurnBackend(BenchPty& pty, const char* term, qav::Game*& game)
      : pty_(pty), term_(pty.options(term)), game_(game) {}

  std::vector<Step> steps;

  void present(const ScreenModel& m) override { term_.present(m); }
  Key waitKey(const ScreenModel& m) override {
    term_.present(m);
    const size_t bytes = pty_.drain();
    if (measuring_) {
      Step s{lastKey_, bytes, steps.empty() || !sameScreen(steps.back().screen, m), m};
      steps.push_back(s);
    }
    return next(m);
  }
  bool keyWaiting() override { return false; }
  void flushKeys() override {}
  void sound(int frequency, int ticks) override { term_.sound(frequency, ticks); }
  bool printBytes(std::string_view) override { return true; }
  bool closePrinter() override { return true; }
  bool stopPrinter() override { return true; }
  console::TimeOfDay now() override { return {10, 17, 42}; }
  [[noreturn]] void startProgram(const std::string& name) override {
    throw console::ProgramStarted{name};
  }

 private:
  Key press(const char* name, Key k) {
    lastKey_ = name;
    return k;
  }

  Key next(const ScreenModel& m) {
    const qav::Game& g = *game_;
    if (selfplay::anyKeyWait(m)) return press("any key", console::ch(' '));
    if (g.keys.VALIDKEYS == "\r\x1b") return press("Enter", console::ch(13));  // the dialog
    if (!measuring_) {
      if (g.turn.UPOFFER || g.turn.STOCK2) return press("N", console::ch('N'));
      if (g.turn.CTLLEVEL == qav::ControlLevel::kPileStock && g.turn.CTLPOS == qav::kStockPos &&
          g.turn.TURNSTEP == qav::TurnStep::kNothingTaken) {
        measuring_ = true;
        steps.push_back(Step{"(turn starts)", 0, true, m});
      } else {
        throw std::runtime_error("no key for this wait before the turn");
      }
    }
    static const std::pair<const char*, Key> kTurn[] = {
        {"+ take", console::ch('+')},        {"Left", console::ext(sc::kLeft)},
        {"Left", console::ext(sc::kLeft)},   {"Enter insert", console::ch(13)},
        {"Right", console::ext(sc::kRight)}, {"Del discard", console::ext(sc::kDel)}};
    if (turnKey_ < std::size(kTurn)) {
      const auto& [name, key] = kTurn[turnKey_++];
      return press(name, key);
    }
    throw console::ScriptEnded{};  // the computer has answered
  }

  BenchPty& pty_;
  console::terminal::TerminalBackend term_;
  qav::Game*& game_;
  bool measuring_ = false;
  size_t turnKey_ = 0;
  std::string lastKey_;
};

// The bytes a backend that knows nothing of the terminal sends for a screen.
size_t fullRedraw(const char* term, const ScreenModel& m) {
  BenchPty pty;
  console::terminal::TerminalBackend fresh(pty.options(term));
  pty.drain();  // the terminal's set-up
  fresh.present(m);
  return pty.drain();
}

bool measure(const char* term) {
  std::vector<Step> steps;
  {
    BenchPty pty;
    qav::Game* game = nullptr;
    auto backend = std::make_unique<TurnBackend>(pty, term, game);
    TurnBackend& b = *backend;
    console::Console con(std::move(backend));
    qav::Game g(con);
    game = &g;
    g.opt = qav::builtInOptions();
    qav::installFunctionKeyScreens(g.fkeys);
    qav::setUpScreen(g);
    try {
      for (qav::Entry e = qav::Entry::kNewGame;;) e = qav::runEntry(g, e);
    } catch (const console::ScriptEnded&) {
    }
    steps = b.steps;
  }
  size_t turn = 0, full = 0, changed = 0;
  std::printf("%s\n", term);
  for (size_t i = 1; i < steps.size(); ++i) {
    const Step& s = steps[i];
    const size_t whole = s.changed ? fullRedraw(term, s.screen) : 0;
    turn += s.bytes;
    changed += s.changed;
    full += whole;
    std::printf("  %-14s %6zu bytes   full redraw %6zu\n", s.key.c_str(), s.bytes, whole);
  }
  const double share = full ? static_cast<double>(turn) / static_cast<double>(full) : 1.0;
  std::printf(
      "  turn %zu bytes, full redraws of the %zu changed screens %zu bytes: %.1f%% "
      "(target under %.0f%%): %s\n",
      turn, changed, full, 100 * share, 100 * kTargetShare,
      share < kTargetShare ? "met" : "NOT met");
  return share < kTargetShare;
}

}  // namespace

int main() {
  bool met = true;
  std::printf("Bytes sent to a 40 x 25 terminal during one turn of the game\n");
  for (const char* term : {"xterm-256color", "tmux-256color", "xterm"}) met &= measure(term);
  return met ? 0 : 1;
}
