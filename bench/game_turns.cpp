// Speed of the game's flow: turns per second of headless hands in which the
// player's side is driven by keys (decline the up-card, draw from the stock,
// throw the card away), and the time from starting qav to the first table.
#include <benchmark/benchmark.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "console/headless/headless.h"
#include "game/app/fkeyscreens.h"
#include "game/flow/loop.h"
#include "game/flow/startup.h"
#include "game/scoring/scores.h"
#include "posix/executable.h"

namespace {

using console::ch;
using console::ext;

// The key a simple player presses at the game's current wait.
console::Key policy(const qav::Game& g) {
  if (g.con.visualPage() != 0 || g.sides.KNOCKER != 0) return ch('Y');  // questions, settlement
  if (g.turn.CTLLEVEL == qav::ControlLevel::kPileStock)
    return (g.turn.UPOFFER || g.turn.STOCK2) ? ch('N') : ch('+');
  if (g.turn.TURNSTEP == qav::TurnStep::kTakenApart) return ext(console::sc::kDel);
  return ch(' ');  // a press-any-key wait
}

void BM_HeadlessTurns(benchmark::State& state) {
  console::HeadlessConsole hc;
  qav::Game g(hc.con);
  g.opt = qav::builtInOptions();
  qav::setUpScreen(g);
  qav::installFunctionKeyScreens(g.fkeys);
  hc.backend->onWait = [&](const console::ScreenModel&) { hc.backend->keys.push_back(policy(g)); };
  qav::resetScores(g.match);
  g.match.DEALER = 'C';
  qav::Entry e = qav::Entry::kNewHand;
  int64_t turns = 0;
  for (auto _ : state) {
    if (e == qav::Entry::kPlayerTurn || e == qav::Entry::kComputerTurn) ++turns;
    if (e == qav::Entry::kAnotherGame) {  // a match is over: the next one at once
      qav::resetScores(g.match);
      e = qav::Entry::kNewHand;
    }
    e = qav::runEntry(g, e);
  }
  state.SetItemsProcessed(turns);
  state.counters["turns"] = static_cast<double>(turns);
}
BENCHMARK(BM_HeadlessTurns);

// Start-up in the process: options file, Play Options answered with Enter,
// the first hand dealt and drawn.
void BM_StartToTableHeadless(benchmark::State& state) {
  const std::string dir = std::filesystem::temp_directory_path() / "qav-bench-opt";
  std::filesystem::create_directories(dir);
  const std::string file = dir + "/QAV!.OPT";
  qav::writeOptions(qav::builtInOptions(), file);
  for (auto _ : state) {
    console::HeadlessConsole hc;
    qav::Game g(hc.con);
    hc.backend->keys.push_back(ch('\r'));
    qav::installFunctionKeyScreens(g.fkeys);
    qav::startUp(g, file);
    benchmark::DoNotOptimize(qav::runEntry(g, qav::runEntry(g, qav::Entry::kNewGame)));
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StartToTableHeadless);

// Reads the child's output until `text` has appeared; false at end of output.
bool readUntil(int fd, std::string& seen, const std::string& text) {
  char buf[4096];
  while (seen.find(text) == std::string::npos) {
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n <= 0) return false;
    seen.append(buf, static_cast<size_t>(n));
  }
  return true;
}

// The real program in a pseudo-terminal of 40 x 25: from the start of the
// process to the table of the first hand.
void BM_StartToTableProcess(benchmark::State& state) {
  const std::filesystem::path qav = std::filesystem::path(posix::executableDir()) / "qav";
  if (!std::filesystem::exists(qav)) {
    state.SkipWithError("qav is not built next to this benchmark");
    return;
  }
  const std::string dir = std::filesystem::temp_directory_path() / "qav-bench-run";
  std::filesystem::create_directories(dir);
  qav::writeOptions(qav::builtInOptions(), dir + "/QAV!.OPT");
  for (auto _ : state) {
    int fd = -1;
    winsize ws{};
    ws.ws_row = 25;
    ws.ws_col = 40;
    const pid_t pid = forkpty(&fd, nullptr, nullptr, &ws);
    if (pid == 0) {
      if (chdir(dir.c_str()) != 0) _exit(127);
      setenv("TERM", "xterm-256color", 1);
      execl(qav.c_str(), "qav", static_cast<char*>(nullptr));
      _exit(127);
    }
    std::string seen;
    bool ok = readUntil(fd, seen, "Play Options");
    if (ok) ok = write(fd, "\r", 1) == 1;
    if (ok) ok = readUntil(fd, seen, "Computer");
    state.PauseTiming();
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    close(fd);
    state.ResumeTiming();
    if (!ok) {
      state.SkipWithError("qav did not draw its table");
      break;
    }
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StartToTableProcess)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
