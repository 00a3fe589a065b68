// What keeping the match costs at the start of a hand: the new-hand entry
// (frame, shuffle, deal, the table drawn, the computer's first analysis)
// without the kept match and with it (the match's text written by the safe
// replace into a folder on disk, as QAV!.SAV beside the options file), on the
// headless console and on the terminal backend over a pseudo-terminal (the
// table's bytes sent, as the player sees a hand start); and the parts alone:
// the text made, the text read back, the file written. The folder is
// QAV_BENCH_DIR when set, else one under the system's temporary folder.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/pty.h"
#include "console/headless/headless.h"
#include "console/terminal/terminal.h"
#include "game/app/fkeyscreens.h"
#include "game/flow/loop.h"
#include "game/flow/match_keeper.h"
#include "game/flow/startup.h"
#include "game/scoring/match_save.h"
#include "game/scoring/scores.h"
#include "posix/replace_file.h"

namespace {

namespace fs = std::filesystem;

// A folder of the benchmark's own, removed at the end.
class BenchDir {
 public:
  BenchDir() {
    const char* given = std::getenv("QAV_BENCH_DIR");
    const fs::path base =
        given != nullptr && *given != '\0' ? fs::path(given) : fs::temp_directory_path();
    std::string name = (base / "qav-bench-save-XXXXXX").string();
    if (::mkdtemp(name.data()) != nullptr) path_ = name;
  }
  ~BenchDir() {
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  bool ok() const { return !path_.empty(); }
  std::string file(const char* name) const { return (path_ / name).string(); }

 private:
  fs::path path_;
};

// A Hollywood match in its middle, rows scrolled: the largest text.
void scoreAMatch(qav::Match& m, const qav::Options& o) {
  qav::resetScores(m);
  for (int i = 0; i < 30; ++i) {
    const int w = i % 4 == 0 ? qav::kComputerColumn : qav::kPlayerColumn;
    qav::enterHand(m, o, w, i % 4 == 0 ? 3 : 7);
    qav::countWonHand(m, w, qav::HandWin::kKnock);
    qav::recordTotals(m, o);
  }
}

qav::Options hollywood() {
  qav::Options o = qav::builtInOptions();
  o.HOLLYWOOD = -1;
  o.GAMEPTS = 150;
  return o;
}

// The game on its screen with a Hollywood match in its middle, kept in dir's
// QAV!.SAV when keep.
void setUpMatch(qav::Game& g, const BenchDir& dir, bool keep) {
  g.opt = hollywood();
  qav::setUpScreen(g);
  qav::installFunctionKeyScreens(g.fkeys);
  scoreAMatch(g.match, g.opt);
  if (keep) qav::keepMatches(g.files, dir.file(qav::kMatchSaveFile));
}

// The new-hand entry, again and again; state.range(0) 1 keeps the match.
void BM_HandStart(benchmark::State& state) {
  const bool keep = state.range(0) != 0;
  BenchDir dir;
  if (!dir.ok()) {
    state.SkipWithError("no folder for the kept match");
    return;
  }
  console::HeadlessConsole hc;
  qav::Game g(hc.con);
  setUpMatch(g, dir, keep);
  for (auto _ : state) benchmark::DoNotOptimize(qav::runEntry(g, qav::Entry::kNewHand));
  if (keep && g.files.matchFileFailed) state.SkipWithError("the match could not be kept");
  state.SetLabel(keep ? "kept in QAV!.SAV" : "not kept");
}
BENCHMARK(BM_HandStart)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The same on the terminal backend: the new hand's table sent to a
// pseudo-terminal (read off it outside the timing). The shuffle is seeded
// from the clock, as in play, so hands started within one tick deal the same
// cards and send little more than the cursor.
void BM_HandStartOnTerminal(benchmark::State& state) {
  const bool keep = state.range(0) != 0;
  BenchDir dir;
  BenchPty pty;
  if (!dir.ok()) {
    state.SkipWithError("no folder for the kept match");
    return;
  }
  console::Console con(
      std::make_unique<console::terminal::TerminalBackend>(pty.options("xterm-256color")));
  qav::Game g(con);
  setUpMatch(g, dir, keep);
  size_t bytes = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(qav::runEntry(g, qav::Entry::kNewHand));
    con.present();
    state.PauseTiming();
    bytes += pty.drain();
    state.ResumeTiming();
  }
  if (keep && g.files.matchFileFailed) state.SkipWithError("the match could not be kept");
  state.counters["bytes"] =
      benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
  state.SetLabel(keep ? "kept in QAV!.SAV" : "not kept");
}
// A fixed count: each drain waits a few milliseconds outside the timing, which
// the library's own count (by timed time alone) would multiply into minutes.
BENCHMARK(BM_HandStartOnTerminal)->Arg(0)->Arg(1)->Iterations(400)->Unit(benchmark::kMicrosecond);

void BM_SaveText(benchmark::State& state) {
  const qav::Options o = hollywood();
  qav::Match m;
  scoreAMatch(m, o);
  for (auto _ : state) benchmark::DoNotOptimize(qav::formatMatchSave(o, m));
}
BENCHMARK(BM_SaveText);

void BM_SaveRead(benchmark::State& state) {
  const qav::Options o = hollywood();
  qav::Match m;
  scoreAMatch(m, o);
  const std::string text = qav::formatMatchSave(o, m);
  for (auto _ : state) benchmark::DoNotOptimize(qav::parseMatchSave(text, o));
}
BENCHMARK(BM_SaveRead);

// The safe replace of the file alone: temporary file, sync, rename.
void BM_SaveWrite(benchmark::State& state) {
  BenchDir dir;
  const qav::Options o = hollywood();
  qav::Match m;
  scoreAMatch(m, o);
  const std::string text = qav::formatMatchSave(o, m), path = dir.file(qav::kMatchSaveFile);
  for (auto _ : state) {
    if (!posix::replaceFile(path, text).empty()) {
      state.SkipWithError("the file could not be written");
      break;
    }
  }
}
BENCHMARK(BM_SaveWrite)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
