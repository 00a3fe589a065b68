// The pseudo-terminal key fuzzer: starts one of the three programs in a
// pseudo-terminal, with fresh data files and a print client that takes
// everything, and for the given time sends it random keys, escape sequences,
// UTF-8, resizes and job-control signals, following it through the chain as
// it starts the others. Every few seconds a resize checks that it still
// answers and that it sleeps while it waits. Whenever the program ends, it
// must have ended as a program may (a return, an error stop, a signal the
// fuzzer sent), with the terminal given back and no sanitizer report; then it
// starts again. Prints its figures; exit status 1 on the first finding.
//
//   keyfuzz PROGRAM SECONDS [SEED]      PROGRAM: qavmenu, qav or qavopt
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>  // sigabbrev_np
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "tests/common/scratch_dir.h"
#include "tests/e2e/harness.h"
#include "tests/keyfuzz/inputs.h"
#include "tests/keyfuzz/process_info.h"

namespace keyfuzz {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;
using e2e::processState;

const char* const kTerms[] = {"xterm-256color",  "xterm-256color", "tmux-256color",
                              "screen-256color", "xterm",          "vt100",
                              "vt220",           "linux"};
constexpr auto kProbeEvery = 3s;
constexpr auto kAnswerWithin = 10s;  // generous: the sanitizers slow everything down
constexpr auto kIdleWindow = 500ms;
constexpr int kIdleMaxPercent = 50;
constexpr size_t kRecentActions = 40;

double seconds(Clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

struct Figures {
  std::map<std::string, double> secondsIn;  // by program file
  long long actions[kKinds] = {};
  int starts = 0;
  int changes = 0;  // one program starting the next
  int probes = 0;
  long long idleMaxPercent = 0;
  std::map<std::string, int> endings;
  std::string finding;
};

class Fuzzer {
 public:
  Fuzzer(std::string program, Clock::time_point deadline, uint64_t seed)
      : program_(std::move(program)), deadline_(deadline), seed_(seed), inputs_(seed) {
    fs::create_directories(dir_.path() / "bin");
    fs::create_directories(dir_.path() / "run");
    fs::create_directories(dir_.path() / "reports");
    const std::string lp = dir_.file("bin/lp");
    std::ofstream(lp) << "#!/bin/sh\nexec cat >/dev/null\n";
    fs::permissions(lp, fs::perms::owner_all);
  }

  const Figures& figures() const { return figures_; }

  void run() {
    while (Clock::now() < deadline_ && figures_.finding.empty()) runOnce();
  }

 private:
  e2e::TerminalOptions options(const std::string& term) const {
    e2e::TerminalOptions o = e2e::TerminalOptions().withTerm(term).inDir(dir_.file("run"));
    const std::string reports = dir_.file("reports");
    const auto withOwn = [](const char* name, const std::string& own) {
      const char* given = std::getenv(name);
      return given != nullptr ? own + ":" + given : own;
    };
    o.withEnv("PATH", dir_.file("bin") + ":/usr/bin:/bin")
        .withEnv("ASAN_OPTIONS", withOwn("ASAN_OPTIONS", "log_path=" + reports + "/asan"))
        .withEnv("UBSAN_OPTIONS",
                 withOwn("UBSAN_OPTIONS", "log_path=" + reports + "/ubsan:print_stacktrace=1"));
    o.inChild = [] {
      const rlimit none{0, 0};
      setrlimit(RLIMIT_CORE, &none);  // SIGQUIT and the fault signals dump no core
    };
    return o;
  }

  void freshFiles() {
    for (const char* name : {"QAV!.OPT", "QAV!.DOC"})
      fs::copy_file(std::string(QAV_SOURCE_DIR) + "/data/" + name, dir_.file("run/") + name,
                    fs::copy_options::overwrite_existing);
  }

  void runOnce() {
    freshFiles();
    term_ = kTerms[inputs_.pick(static_cast<int>(std::size(kTerms)))];
    inputs_.setTerm(term_);
    e2e::Terminal t(e2e::binPath(program_), options(term_));
    ++figures_.starts;
    started_ = Clock::now();
    allowed_ = {0, 1};
    current_.clear();
    since_ = Clock::now();
    recent_.clear();
    for (;;) {
      track(t);
      if (ended(t)) return finish(t, t.waitExit());
      if (Clock::now() >= deadline_) return stop(t);
      if (Clock::now() >= nextProbe_) {
        if (!probe(t)) return;
        nextProbe_ = Clock::now() + kProbeEvery;
        continue;
      }
      const Action a = nextAction();
      note(a.describe());
      ++figures_.actions[static_cast<int>(a.kind)];
      apply(t, a);
      t.waitFor([] { return true; }, 300ms);  // what it drew, once the output pauses
    }
  }

  // Any Esc ends the options program; nine in ten actions that would give
  // it one are drawn again, so it gets minutes of random keys, not moments.
  Action nextAction() {
    Action a = inputs_.next();
    while (current_ == "qavopt" && a.deliversEsc() && inputs_.pick(10) != 0) a = inputs_.next();
    return a;
  }

  static bool ended(const e2e::Terminal& t) {
    const char state = processState(t.pid());
    return state == 'Z' || state == 0;
  }

  void note(const std::string& what) {
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%8.3f ", seconds(Clock::now() - started_));
    recent_.push_back(stamp + what);
    if (recent_.size() > kRecentActions) recent_.pop_front();
  }

  // The time spent in each program file, and the changes between them.
  void track(const e2e::Terminal& t) {
    const auto now = Clock::now();
    if (!current_.empty()) figures_.secondsIn[current_] += seconds(now - since_);
    since_ = now;
    const std::string name = programName(t.pid());
    // Before its program starts, the child runs the fuzzer's own file.
    if (name != "qavmenu" && name != "qav" && name != "qavopt") return;
    if (name == current_) return;
    if (!current_.empty()) ++figures_.changes;
    current_ = name;
  }

  void apply(e2e::Terminal& t, const Action& a) {
    switch (a.kind) {
      case Kind::kResize:
        t.resize(a.rows, a.cols);
        return;
      case Kind::kSignal:
        if (a.signal != SIGSTOP) {
          t.signal(a.signal);
          return;
        }
        t.signal(SIGSTOP);
        t.waitFor([&] { return processState(t.pid()) != 'R'; }, 1s);
        if (a.keysWhileStopped) t.send(e2e::Terminal::keyBytes(term_, console::ch(' ')));
        t.signal(SIGCONT);
        return;
      default:
        // Ctrl-C and Ctrl-\ reach the program as SIGINT and SIGQUIT.
        if (a.bytes.find('\x03') != std::string::npos) allowed_.insert(128 + SIGINT);
        if (a.bytes.find('\x1c') != std::string::npos) allowed_.insert(128 + SIGQUIT);
        t.send(a.bytes);
        return;
    }
  }

  // A smaller terminal must bring the notice and the usual size must take it
  // away, each within the time; then, left alone, the program must sleep.
  bool probe(e2e::Terminal& t) {
    ++figures_.probes;
    note("probe");
    const auto notice = [&] { return t.dump().find("40 x 25 characters") != std::string::npos; };
    t.resize(20, 30);
    const bool shown = t.waitFor(notice, kAnswerWithin);
    if (ended(t)) return true;  // it ended meanwhile: looked at on the next round
    if (!shown) return hang(t, "no notice within 10 s of a resize to 20 x 30");
    t.resize(25, 40);
    const bool gone = t.waitFor([&] { return !notice(); }, kAnswerWithin);
    if (ended(t)) return true;
    if (!gone) return hang(t, "the notice stayed 10 s after the resize back to 25 x 40");

    const long long before = cpuMs(t.pid());
    const auto from = Clock::now();
    t.pump(kIdleWindow);
    const long long used = cpuMs(t.pid()) - before;
    if (ended(t)) return true;
    const long long percent =
        used * 100 /
        std::max<long long>(
            1, std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - from).count());
    figures_.idleMaxPercent = std::max(figures_.idleMaxPercent, percent);
    if (percent > kIdleMaxPercent)
      return report(t, "busy while waiting: " + std::to_string(percent) + "% of a processor");
    return true;
  }

  bool hang(e2e::Terminal& t, const std::string& what) {
    return report(t, what + " (state " + std::string(1, processState(t.pid())) + ", waiting in " +
                         waitChannel(t.pid()) + ")");
  }

  // The end of the time: a signal ends the program, which must give the terminal back.
  void stop(e2e::Terminal& t) {
    const int sig = inputs_.pick(2) ? SIGTERM : SIGHUP;
    note(std::string("end of time: ") + sigabbrev_np(sig));
    allowed_.insert(128 + sig);
    t.signal(sig);
    const int status = t.waitExit(kAnswerWithin);
    if (status < 0) {
      hang(t, std::string("still running 10 s after SIG") + sigabbrev_np(sig));
      return;
    }
    finish(t, status);
  }

  void finish(e2e::Terminal& t, int status) {
    track(t);
    std::string ending;
    if (status > 128) {
      ending = std::string("SIG") + sigabbrev_np(status - 128);
    } else {
      ending = "exit " + std::to_string(status);
      if (status == 1) ending += " (" + lastLine(t) + ")";
    }
    ++figures_.endings[ending];
    if (!allowed_.count(status)) {
      report(t, "ended by " + ending);
      return;
    }
    if (!(t.echoOn() && t.canonicalOn() && !t.altScreen() && t.cursorVisible())) {
      report(t, "terminal not given back after " + ending);
      return;
    }
    sanitizerReports(t);
  }

  static std::string lastLine(const e2e::Terminal& t) {
    for (int r = t.rows(); r >= 1; --r) {
      std::string line = t.text(r);
      const size_t end = line.find_last_not_of(' ');
      if (end != std::string::npos) return line.substr(0, end + 1);
    }
    return "";
  }

  void sanitizerReports(e2e::Terminal& t) {
    for (const auto& entry : fs::directory_iterator(dir_.path() / "reports")) {
      std::ifstream in(entry.path());
      std::stringstream text;
      text << in.rdbuf();
      report(t, "sanitizer report " + entry.path().filename().string() + ":\n" + text.str());
      return;
    }
  }

  bool report(e2e::Terminal& t, const std::string& what) {
    std::ostringstream out;
    out << "FINDING in " << (current_.empty() ? program_ : current_) << " (started as " << program_
        << ", TERM=" << term_ << ", seed " << seed_ << "): " << what
        << "\nlast actions (seconds since the start):\n";
    for (const auto& line : recent_) out << "  " << line << "\n";
    out << "screen:\n" << t.dump();
    figures_.finding = out.str();
    return false;
  }

  std::string program_;
  Clock::time_point deadline_;
  uint64_t seed_;
  InputSource inputs_;
  qavtest::ScratchDir dir_{"keyfuzz"};
  Figures figures_;
  std::string term_;
  std::set<int> allowed_;  // exit statuses that are no finding for this run
  std::string current_;    // the program file running now
  Clock::time_point since_, started_;
  Clock::time_point nextProbe_ = Clock::now() + kProbeEvery;
  std::deque<std::string> recent_;
};

void printFigures(const std::string& program, int secondsGiven, uint64_t seed, const Figures& f) {
  std::printf("keyfuzz %s, %d s, seed %llu: %s\n", program.c_str(), secondsGiven,
              static_cast<unsigned long long>(seed), f.finding.empty() ? "no finding" : "FINDING");
  std::printf("  time in each program:");
  for (const auto& [name, s] : f.secondsIn) std::printf(" %s %.0f s", name.c_str(), s);
  long long total = 0;
  for (long long n : f.actions) total += n;
  std::printf("\n  actions %lld:", total);
  for (int k = 0; k < kKinds; ++k)
    std::printf(" %s %lld", kindName(static_cast<Kind>(k)), f.actions[k]);
  std::printf(
      "\n  program starts %d, one program starting another %d, liveness probes %d, "
      "idle processor use at most %lld%%\n",
      f.starts, f.changes, f.probes, f.idleMaxPercent);
  std::printf("  endings:");
  for (const auto& [ending, n] : f.endings) std::printf(" [%s] x%d", ending.c_str(), n);
  std::printf("\n");
  if (!f.finding.empty()) std::printf("%s\n", f.finding.c_str());
}

}  // namespace
}  // namespace keyfuzz

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s qavmenu|qav|qavopt SECONDS [SEED]\n", argv[0]);
    return 2;
  }
  const std::string program = argv[1];
  const int secondsGiven = std::atoi(argv[2]);
  const uint64_t seed = argc > 3 ? std::strtoull(argv[3], nullptr, 10) : 1;
  keyfuzz::Fuzzer fuzzer(program, keyfuzz::Clock::now() + std::chrono::seconds(secondsGiven), seed);
  fuzzer.run();
  keyfuzz::printFigures(program, secondsGiven, seed, fuzzer.figures());
  return fuzzer.figures().finding.empty() ? 0 : 1;
}
