// The menu's printing in a real terminal with stand-in print clients that
// hang or fail: a key gets the menu back at once without acting on it, the
// hung client is ended, and a failing client's own words follow the error
// stop's message once the terminal is restored.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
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
using namespace std::chrono_literals;

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A run folder with the documentation and a stand-in print client named lp
// first on PATH; the client notes its process number first.
struct PrintRun {
  menutest::Scratch dir;
  TerminalOptions options;

  PrintRun(const std::string& doc, const std::string& script) {
    dir.doc(doc);
    const std::string lp = dir.file("lp");
    std::ofstream(lp) << "#!/bin/sh\necho $$ > '" << dir.file("pid") << "'\n" << script;
    fs::permissions(lp, fs::perms::owner_all);
    options.cwd = dir.path().string();
    options.env = {{"PATH", dir.path().string() + ":" + std::string(getenv("PATH"))}};
  }
  std::string job() const { return dir.file("job"); }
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

// A documentation that prints to far more than a pipe holds.
std::string bigDoc() {
  std::string doc = menutest::sectionedDoc({60, 60, 60, 60, 60, 60, 60, 60});
  std::string wide;
  for (size_t at = 0, end; (end = doc.find("\r\n", at)) != std::string::npos; at = end + 2)
    wide += doc.substr(at, end - at) + (doc.compare(at, 5, "*****") ? std::string(200, '.') : "") +
            "\r\n";
  return wide;
}

TEST(PrintClientEndToEnd, AKeyStopsAHungClientAndTheMenuComesBack) {
  struct Case {
    const char* what;
    std::string doc;
    std::string script;
  };
  const Case cases[] = {
      {"a client that never reads", bigDoc(), "exec sleep 60\n"},
      {"a client that takes the job and never ends",
       menutest::sectionedDoc({4, 4, 4, 4, 4, 4, 3, 1}), "cat > job\nexec sleep 60\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PrintRun run(c.doc, c.script);
    Terminal t(e2e::binPath("qavmenu"), run.options);
    startPrinting(t);
    ASSERT_TRUE(t.waitText(10, 5, "Press any key to stop printing.")) << t.dump();
    t.pump(300ms);    // the client now holds the printing up
    t.sendText("5");  // would leave the program if it reached the menu
    ASSERT_TRUE(atMainMenu(t)) << t.dump();
    t.pump(200ms);
    EXPECT_TRUE(t.running()) << "the key acted on the menu";
    EXPECT_TRUE(run.clientGone());
    EXPECT_EQ(t.bells(), 0);
    t.sendText("5");
    EXPECT_EQ(t.waitExit(), 0);
  }
}

TEST(PrintClientEndToEnd, AFailingClientsOwnWordsFollowTheDeviceFault) {
  PrintRun run(menutest::sectionedDoc({4, 4, 4, 4, 4, 4, 3, 1}),
               "cat > /dev/null\necho 'lp: Error - No default destination.' >&2\nexit 1\n");
  Terminal t(e2e::binPath("qavmenu"), run.options);
  startPrinting(t);
  EXPECT_EQ(t.waitExit(), 1);
  int row = 1;
  while (row < t.rows() && t.text(row, 1, 12) != "Device Fault") ++row;
  EXPECT_EQ(t.text(row, 1, 12), "Device Fault") << t.dump();
  EXPECT_EQ(t.text(row + 1, 1, 35), "lp: Error - No default destination.") << t.dump();
  EXPECT_TRUE(t.echoOn());
  EXPECT_FALSE(t.altScreen());
}

}  // namespace
