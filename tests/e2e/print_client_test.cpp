// The menu's printing in a real terminal with stand-in print clients on PATH:
// a client that fails or cannot be found is shown on the printing screen and
// the menu goes on; a key stops the printing after the line in hand and the
// client prints what it was sent; a client that hangs after the key is given
// a few seconds, or ended at once by a second key; a client in a relative
// folder of PATH is never run; and the client's error line reaches the
// terminal made safe where the error stop writes it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/e2e/harness.h"
#include "tests/menu/doc_fixture.h"

namespace {

namespace fs = std::filesystem;
using e2e::Terminal;
using e2e::TerminalOptions;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// A run folder with the documentation and a stand-in print client named lp
// (in the folder itself unless told), which notes its process number first.
// The folder holding it goes first on PATH unless the test gives PATH.
struct PrintRun {
  menutest::Scratch dir;
  TerminalOptions options;

  PrintRun(const std::string& doc, const std::string& script, const std::string& path = "",
           const std::string& clientFolder = ".") {
    dir.doc(doc);
    fs::create_directories(dir.path() / clientFolder);
    const fs::path folder = fs::canonical(dir.path() / clientFolder);
    const std::string lp = (folder / "lp").string();
    std::ofstream(lp) << "#!/bin/sh\necho $$ > '" << dir.file("pid") << "'\n" << script;
    fs::permissions(lp, fs::perms::owner_all);
    options.cwd = dir.path().string();
    options.env = {
        {"PATH", path.empty() ? folder.string() + ":" + std::string(getenv("PATH")) : path}};
  }
  std::string file(const std::string& name) const { return dir.file(name); }
  bool clientRan() const { return fs::exists(dir.file("pid")); }
  bool clientGone() const {
    const pid_t pid = static_cast<pid_t>(std::stol("0" + slurp(dir.file("pid"))));
    return pid > 0 && kill(pid, 0) != 0 && errno == ESRCH;
  }
};

bool atMainMenu(Terminal& t) {
  return t.waitText(10, 7, "1. Play QAV!") && t.waitText(18, 10, "Enter Selection No.");
}

// Chooses 3 and starts printing (past the notice of a file outside the form).
void startPrinting(Terminal& t) {
  ASSERT_TRUE(atMainMenu(t)) << t.dump();
  t.sendText("3");
  const auto notice = [&] { return t.dump().find("Press any key to go on.") != std::string::npos; };
  ASSERT_TRUE(t.waitFor([&] {
    return t.text(14, 5, 33) == "Press any other key to print." || notice();
  })) << t.dump();
  if (notice()) {
    t.sendText(" ");
    ASSERT_TRUE(t.waitText(14, 5, "Press any other key to print.")) << t.dump();
  }
  t.sendText("p");
}

// The error screen: the error's name, then the reason from row 12.
void expectFailure(Terminal& t, const std::string& message, const std::string& reason,
                   std::chrono::milliseconds within = 5s) {
  ASSERT_TRUE(t.waitText(10, 5, "Printing failed: " + message, within)) << t.dump();
  EXPECT_EQ(t.text(12, 5, 4 + static_cast<int>(reason.size())), reason) << t.dump();
  EXPECT_NE(t.dump().find("Press any key to go on."), std::string::npos) << t.dump();
}

// A key back to the menu, which then goes on until its choice 5.
void backToTheMenuAndLeave(Terminal& t) {
  t.sendText("x");
  ASSERT_TRUE(atMainMenu(t)) << t.dump();
  t.pump(100ms);
  EXPECT_TRUE(t.running());
  t.sendText("5");
  EXPECT_EQ(t.waitExit(), 0);
  EXPECT_EQ(t.notRestored(), "") << t.dump();
}

const std::string kSmallDoc = menutest::sectionedDoc({4, 4, 4, 4, 4, 4, 3, 1});

// A documentation that prints to far more than a pipe holds.
std::string bigDoc() {
  std::string doc = menutest::sectionedDoc({60, 60, 60, 60, 60, 60, 60, 60});
  std::string wide;
  for (size_t at = 0, end; (end = doc.find("\r\n", at)) != std::string::npos; at = end + 2)
    wide += doc.substr(at, end - at) + (doc.compare(at, 5, "*****") ? std::string(200, '.') : "") +
            "\r\n";
  return wide;
}

TEST(PrintClientEndToEnd, AFailingClientIsShownWithItsReasonAndTheMenuGoesOn) {
  struct Case {
    const char* what;
    std::string script;
    std::string reason;
  };
  const Case cases[] = {
      {"no default destination",
       "cat > /dev/null\necho 'lp: Error - No default destination.' >&2\nexit 1\n",
       "lp: Error - No default destination."},
      {"control bytes in its reason", "printf 'bad\\033[2J\\302\\2332J!\\n' >&2\nexit 1\n",
       "bad\\x1b[2J\\x9b2J!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PrintRun run(kSmallDoc, c.script);
    Terminal t(e2e::binPath("qavmenu"), run.options);
    startPrinting(t);
    expectFailure(t, "Device Fault", c.reason);
    backToTheMenuAndLeave(t);
  }
}

TEST(PrintClientEndToEnd, AClientInARelativeFolderOfPathIsNeverRun) {
  struct Case {
    std::string path;
    std::string folder;  // where the client lies, below the current folder
  };
  const std::string system = getenv("PATH");
  const Case cases[] = {
      {".", "."},
      {":" + system, "."},
      {system + ":", "."},
      {system + "::/nonexistent", "."},
      {"bin:" + system, "bin"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("PATH=" + c.path);
    PrintRun run(kSmallDoc, "cat > /dev/null\n", c.path, c.folder);
    Terminal t(e2e::binPath("qavmenu"), run.options);
    startPrinting(t);
    expectFailure(t, "Device Timeout", "The print client lp could not be");
    EXPECT_EQ(t.text(14, 5, 38), "absolute folders of PATH (relative") << t.dump();
    EXPECT_FALSE(run.clientRan());
    backToTheMenuAndLeave(t);
  }
}

TEST(PrintClientEndToEnd, AKeyStopsAfterTheLineInHandAndWhatWasSentIsPrinted) {
  // The client is slow to start reading, so the key comes while it holds the
  // printing up, and it keeps the job only when its input ends, as a spooler
  // submits a job.
  const std::string client = "sleep 1\ncat > part\nmv part job\n";
  std::string whole;
  {
    PrintRun run(bigDoc(), client);
    Terminal t(e2e::binPath("qavmenu"), run.options);
    startPrinting(t);
    ASSERT_TRUE(t.waitFor([&] { return fs::exists(run.file("job")); }, 10s)) << t.dump();
    t.pump(200ms);
    whole = slurp(run.file("job"));
  }
  ASSERT_GT(whole.size(), 100000u);

  PrintRun run(bigDoc(), client);
  Terminal t(e2e::binPath("qavmenu"), run.options);
  startPrinting(t);
  ASSERT_TRUE(t.waitText(10, 5, "Press any key to stop printing.")) << t.dump();
  t.pump(300ms);    // the client now holds the printing up
  t.sendText("5");  // would leave the program if it reached the menu
  ASSERT_TRUE(atMainMenu(t)) << t.dump();
  const std::string job = slurp(run.file("job"));
  ASSERT_FALSE(job.empty()) << "what was sent is printed";
  EXPECT_LT(job.size(), whole.size());
  EXPECT_EQ(job, whole.substr(0, job.size())) << "no footer or form feed after the stop";
  EXPECT_EQ(job.substr(job.size() - 2), "\r\n") << "the job ends after a whole line";
  t.pump(200ms);
  EXPECT_TRUE(t.running()) << "the key acted on the menu";
  EXPECT_EQ(t.bells(), 0);
  t.sendText("5");
  EXPECT_EQ(t.waitExit(), 0);
}

TEST(PrintClientEndToEnd, AHungClientHasAFewSecondsAfterAKeyOrEndsAtOnceOnASecond) {
  struct Case {
    const char* what;
    std::string doc;
    std::string script;
  };
  const Case cases[] = {
      {"a client that never reads", bigDoc(), "exec sleep 60\n"},
      {"a client that takes the job and never ends", kSmallDoc, "cat > job\nexec sleep 60\n"},
  };
  for (const Case& c : cases) {
    for (const int presses : {1, 2}) {
      SCOPED_TRACE(std::string(c.what) + (presses == 1 ? ", one key" : ", two keys"));
      PrintRun run(c.doc, c.script);
      Terminal t(e2e::binPath("qavmenu"), run.options);
      startPrinting(t);
      ASSERT_TRUE(t.waitText(10, 5, "Press any key to stop printing.")) << t.dump();
      t.pump(300ms);  // the client now holds the printing up
      const auto start = Clock::now();
      t.sendText(presses == 1 ? "5" : "55");  // would leave the program if it reached the menu
      if (presses == 1) {
        expectFailure(t, "Device Timeout", "The print client lp -o raw did not", 8s);
        EXPECT_GT(secondsSince(start), 2.5);
        EXPECT_TRUE(run.clientGone());
        backToTheMenuAndLeave(t);
      } else {
        ASSERT_TRUE(atMainMenu(t)) << t.dump();
        EXPECT_LT(secondsSince(start), 2.0);
        t.pump(200ms);
        EXPECT_TRUE(t.running()) << "a key acted on the menu";
        EXPECT_TRUE(run.clientGone());
        EXPECT_EQ(t.bells(), 0);
        t.sendText("5");
        EXPECT_EQ(t.waitExit(), 0);
      }
    }
  }
}

TEST(PrintClientEndToEnd, TheErrorStopWritesTheClientsLineMadeSafe) {
  // The console check prints through the same printer and, unlike the
  // menu, lets the printer's error end it.
  PrintRun run(kSmallDoc,
               "cat > /dev/null\nprintf 'bad\\033]0;x\\007\\302\\233!\\n' >&2\nexit 1\n");
  Terminal t(e2e::binPath("conscheck"), run.options);
  ASSERT_TRUE(t.waitFor([&] { return t.dump().find("Press keys") != std::string::npos; }))
      << t.dump();
  t.sendKey(console::ch('\x0f'));
  EXPECT_EQ(t.waitExit(), 1);
  int row = 1;
  while (row < t.rows() && t.text(row, 1, 12) != "Device Fault") ++row;
  EXPECT_EQ(t.text(row, 1, 12), "Device Fault") << t.dump();
  EXPECT_EQ(t.text(row + 1, 1, 20), "bad\\x1b]0;x\\x07\\x9b!") << t.dump();
  EXPECT_EQ(t.notRestored(), "") << t.dump();
}

}  // namespace
