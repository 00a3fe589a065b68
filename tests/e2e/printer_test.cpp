// The terminal backend's printer with stand-in print clients (shell commands):
// the job as the client gets it, a key that stops a job after the bytes in
// hand and a second one that ends it at once whatever the client does,
// clients that hang or fail and what the error stop then says, and where the
// client is looked for.
#include "console/terminal/printer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "console/types.h"
#include "tests/common/scratch_dir.h"

namespace {

using console::terminal::KeyWatch;
using console::terminal::Printer;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// More than a pipe holds, so a client that does not read holds the writer up.
const std::string kBigJob(256 * 1024, 'p');

// A keyboard for the printer: a pipe; a key is waiting while a byte is in it.
class FakeKeys {
 public:
  FakeKeys() {
    if (::pipe(fds_) != 0) throw std::runtime_error("pipe");
  }
  ~FakeKeys() {
    ::close(fds_[0]);
    ::close(fds_[1]);
  }
  KeyWatch watch() const {
    const int fd = fds_[0];
    const auto pressed = [fd] {
      pollfd p{fd, POLLIN, 0};
      return ::poll(&p, 1, 0) > 0;
    };
    return {fd, pressed, [fd, pressed] {
              char key;
              if (pressed()) (void)!::read(fd, &key, 1);
            }};
  }
  void press() const { (void)!::write(fds_[1], "k", 1); }
  // Presses a key after a while, from another thread.
  std::thread pressLater(std::chrono::milliseconds after) const {
    return std::thread([this, after] {
      std::this_thread::sleep_for(after);
      press();
    });
  }

 private:
  int fds_[2];
};

// A folder for the client's traces: the job it took and its process number.
struct Client {
  qavtest::ScratchDir dir{"qavprint"};
  std::string job() const { return dir.file("job"); }
  std::string pidFile() const { return dir.file("pid"); }
  // A shell command that first notes its process number.
  std::vector<std::string> command(const std::string& script) const {
    return {"/bin/sh", "-c", "echo $$ > '" + pidFile() + "'\n" + script};
  }
  std::string slurp(const std::string& path) const {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // Waits until the client has noted its process number (it may be ended
  // before it could, which would leave nothing to look for).
  void waitStarted() const {
    for (int i = 0; i < 400 && slurp(pidFile()).find('\n') == std::string::npos; ++i)
      std::this_thread::sleep_for(5ms);
  }
  // Whether the client's process is gone (ended and reaped).
  bool gone() const {
    const pid_t pid = static_cast<pid_t>(std::stol("0" + slurp(pidFile())));
    return pid > 0 && ::kill(pid, 0) != 0 && errno == ESRCH;
  }
};

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// The error stop a call ends in: its message and hint; empty when none.
template <typename F>
std::pair<std::string, std::string> stop(F&& f) {
  try {
    f();
  } catch (const console::SystemError& e) {
    return {e.what(), e.hint()};
  }
  return {};
}

TEST(Printer, TheClientGetsTheWholeJob) {
  Client c;
  Printer p(c.command("cat > '" + c.job() + "'"), 5s);
  FakeKeys keys;
  p.watchKeys(keys.watch());
  EXPECT_TRUE(p.write(kBigJob));
  EXPECT_TRUE(p.write("end\r\n"));
  EXPECT_TRUE(p.close());
  EXPECT_EQ(c.slurp(c.job()), kBigJob + "end\r\n");
  EXPECT_FALSE(p.open());
}

TEST(Printer, TheClientStartsWithTheSignalsThisProcessIgnoresAtTheirDefault) {
  // The programs ignore SIGPIPE (a broken pipe is an error) and SIGXFSZ (a
  // file over the size limit is a write error); the client must not inherit that.
  struct sigaction ignore {
  }, oldPipe{}, oldXfsz{};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGPIPE, &ignore, &oldPipe);
  sigaction(SIGXFSZ, &ignore, &oldXfsz);
  Client c;
  Printer p(c.command("cat >/dev/null; grep SigIgn /proc/self/status > '" + c.job() + "'"), 5s);
  FakeKeys keys;
  p.watchKeys(keys.watch());
  EXPECT_TRUE(p.write("job\r\n"));
  EXPECT_TRUE(p.close());
  sigaction(SIGPIPE, &oldPipe, nullptr);
  sigaction(SIGXFSZ, &oldXfsz, nullptr);
  const std::string line = c.slurp(c.job());
  ASSERT_EQ(line.rfind("SigIgn:", 0), 0u) << line;
  const unsigned long long ignored = std::stoull(line.substr(7), nullptr, 16);
  EXPECT_EQ(ignored & (1ull << (SIGPIPE - 1)), 0u) << line;
  EXPECT_EQ(ignored & (1ull << (SIGXFSZ - 1)), 0u) << line;
}

TEST(Printer, AKeyStopsTheJobAfterTheBytesInHandAndTheClientGetsTheEndOfItsInput) {
  // The client takes its input only after a while, and keeps it only when the
  // input ends, as a spooler submits a job.
  Client c;
  Printer p(c.command("sleep 0.5\ncat > '" + c.job() + ".part'\nmv '" + c.job() + ".part' '" +
                      c.job() + "'"),
            30s, 5s);
  FakeKeys keys;
  p.watchKeys(keys.watch());
  std::thread key = keys.pressLater(100ms);
  EXPECT_FALSE(p.write(kBigJob)) << "the key stops the job";
  key.join();
  EXPECT_TRUE(p.stop()) << "the client took what was given";
  EXPECT_EQ(c.slurp(c.job()), kBigJob);
  EXPECT_FALSE(keys.watch().pressed()) << "the stop used the key up";
  EXPECT_FALSE(p.open());
}

TEST(Printer, AfterAKeyAClientHasAFewSecondsAndASecondKeyEndsItAtOnce) {
  struct Client_ {
    const char* what;
    std::string script;
  };
  const Client_ clients[] = {
      {"a client that never reads", "exec sleep 60"},
      {"a client that ignores SIGTERM and never reads", "trap '' TERM\nexec sleep 60"},
      {"a client that takes the job and never ends", "cat > /dev/null\nexec sleep 60"},
      {"a client that ignores SIGTERM and never ends",
       "trap '' TERM\ncat > /dev/null\nexec sleep 60"},
  };
  for (const Client_& k : clients) {
    for (const int presses : {1, 2}) {
      SCOPED_TRACE(std::string(k.what) + (presses == 1 ? ", one key" : ", two keys"));
      Client c;
      // With two keys the time after the first is long: only the second ends the job.
      Printer p(c.command(k.script), 30s, presses == 1 ? 300ms : 30s);
      FakeKeys keys;
      p.watchKeys(keys.watch());
      const auto start = Clock::now();
      std::thread first = keys.pressLater(200ms);
      std::thread second = presses == 2 ? keys.pressLater(400ms) : std::thread();
      const auto [message, hint] = stop([&] {
        const bool took = p.write(kBigJob) ? p.close() : p.stop();
        EXPECT_FALSE(took);
      });
      first.join();
      if (second.joinable()) second.join();
      if (presses == 1) {
        EXPECT_EQ(message, "Device Timeout");
        EXPECT_NE(hint.find("did not finish within 1 s of the key that stopped the printing"),
                  std::string::npos)
            << hint;
        EXPECT_GE(secondsSince(start), 0.5);
      } else {
        EXPECT_EQ(message, "") << hint;
      }
      EXPECT_LT(secondsSince(start), 3.0);
      EXPECT_FALSE(p.open());
      EXPECT_TRUE(c.gone()) << "the client was ended";
      EXPECT_FALSE(keys.watch().pressed()) << "the keys were used up";
    }
  }
}

TEST(Printer, AClientThatNeitherReadsNorEndsInTimeIsADeviceTimeout) {
  struct Case {
    const char* what;
    std::string script;
  };
  const Case cases[] = {
      {"never reads", "exec sleep 60"},
      {"reads all, never ends", "cat > /dev/null\nexec sleep 60"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Client c;
    Printer p(c.command(k.script), 300ms);
    const auto start = Clock::now();
    const auto [message, hint] = stop([&] {
      p.write(kBigJob);
      p.close();
    });
    EXPECT_EQ(message, "Device Timeout");
    EXPECT_NE(hint.find("neither took the document nor ended within 1 s"), std::string::npos)
        << hint;
    EXPECT_GE(secondsSince(start), 0.3);
    EXPECT_LT(secondsSince(start), 3.0);
    EXPECT_TRUE(c.gone());
  }
}

TEST(Printer, AClientThatKeepsReadingSlowlyIsNoTimeout) {
  Client c;
  // A piece every 100 ms: the whole job takes longer than the time allowed,
  // each piece of it much less.
  Printer p(c.command("while [ \"$(head -c 32768 | wc -c)\" -gt 0 ]; do sleep 0.1; done"), 1s);
  const auto start = Clock::now();
  EXPECT_TRUE(p.write(kBigJob + kBigJob));
  EXPECT_TRUE(p.close());
  EXPECT_GT(secondsSince(start), 1.0);
}

TEST(Printer, AFailingClientIsADeviceFaultWithTheFirstLineOfItsErrors) {
  struct Case {
    const char* what;
    std::string script;
    std::string hint;
  };
  const Case cases[] = {
      {"says why after reading",
       "cat > /dev/null\nprintf 'lp: Error - No default destination.\\nmore\\n' >&2\nexit 1",
       "lp: Error - No default destination."},
      {"says why without reading", "echo 'no printer here' >&2\nexit 2", "no printer here"},
      {"the line made safe for a terminal",
       "cat > /dev/null\nprintf 'bad\\033[2J\\302\\233\\r\\nnext\\n' >&2\nexit 1",
       "bad\\x1b[2J\\x9b"},
      {"a long line is cut", "cat > /dev/null\nprintf '%0300d\\n' 0 >&2\nexit 1",
       std::string(200, '0') + "..."},
      {"says nothing", "cat > /dev/null\nexit 3", "ended with status 3."},
      {"is killed", "cat > /dev/null\nkill -9 $$", "was ended by signal 9."},
      {"stops reading at once and ends well", "exit 0", "ended before taking the whole document."},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Client c;
    Printer p(c.command(k.script), 5s);
    const auto [message, hint] = stop([&] {
      p.write(kBigJob);
      p.close();
    });
    EXPECT_EQ(message, "Device Fault");
    EXPECT_NE(hint.find(k.hint), std::string::npos) << hint;
    EXPECT_EQ(hint.find_first_of("\r\n"), std::string::npos) << hint;
    EXPECT_LE(hint.size(), 203u) << hint;
    EXPECT_FALSE(p.open());
  }
}

TEST(Printer, AClientThatCannotStartIsADeviceTimeoutThatSaysWhy) {
  Printer p({"/nonexistent/qav-print-client"}, 5s);
  const auto [message, hint] = stop([&] { p.write("x"); });
  EXPECT_EQ(message, "Device Timeout");
  EXPECT_EQ(hint,
            "The print client /nonexistent/qav-print-client could not be started: No such file or "
            "directory");
}

TEST(Printer, TheClientIsLookedForInTheAbsoluteFoldersOfThePathOnly) {
  namespace fs = std::filesystem;
  qavtest::ScratchDir dir("qavpath");
  const auto client = [&](const std::string& folder, fs::perms perms, bool isFolder = false) {
    fs::create_directories(dir.path() / folder);
    const fs::path lp = dir.path() / folder / "lp";
    if (isFolder) {
      fs::create_directory(lp);
    } else {
      std::ofstream(lp) << "#!/bin/sh\n";
      fs::permissions(lp, perms);
    }
    return (dir.path() / folder).string();
  };
  const std::string good = client("good", fs::perms::owner_all);
  const std::string plain = client("plain", fs::perms::owner_read | fs::perms::owner_write);
  const std::string folder = client("folder", fs::perms::owner_all, true);
  client("here", fs::perms::owner_all);
  client("here/bin", fs::perms::owner_all);
  // A relative entry would find the client in the current folder.
  const fs::path before = fs::current_path();
  fs::current_path(dir.path() / "here");
  struct Case {
    std::string path;
    std::string found;  // empty: none
  };
  const Case cases[] = {
      {"", ""},
      {".", ""},
      {":", ""},
      {"bin", ""},
      {"./bin:../here", ""},
      {good, good + "/lp"},
      {".:" + good, good + "/lp"},
      {":" + good + ":", good + "/lp"},
      {plain + ":" + folder + ":" + good, good + "/lp"},
      {plain + ":" + folder, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("PATH=" + c.path);
    EXPECT_EQ(console::terminal::findPrintClient("lp", c.path.c_str()).value_or(""), c.found);
  }
  fs::current_path(before);
  EXPECT_EQ(console::terminal::findPrintClient("/bin/sh", "").value_or(""), "/bin/sh");
  const std::string fallback = console::terminal::findPrintClient("sh", nullptr).value_or("");
  EXPECT_TRUE(fallback == "/bin/sh" || fallback == "/usr/bin/sh") << fallback;
}

TEST(Printer, AClientInNoAbsoluteFolderOfThePathCannotStart) {
  qavtest::ScratchDir dir("qavpath");
  std::ofstream(dir.file("lp")) << "#!/bin/sh\ncat > /dev/null\n";
  std::filesystem::permissions(dir.file("lp"), std::filesystem::perms::owner_all);
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  const std::string path = getenv("PATH");
  setenv("PATH", ".", 1);
  Printer p({"lp"}, 5s);
  const auto [message, hint] = stop([&] { p.write("x"); });
  setenv("PATH", path.c_str(), 1);
  std::filesystem::current_path(before);
  EXPECT_EQ(message, "Device Timeout");
  EXPECT_EQ(hint,
            "The print client lp could not be started: it is in none of the absolute folders of "
            "PATH (relative ones are not searched).");
}

TEST(Printer, AbandoningAJobEndsAClientThatHangs) {
  Client c;
  {
    Printer p(c.command("trap '' TERM\nexec sleep 60"), 30s);
    EXPECT_TRUE(p.write("x"));
    c.waitStarted();
    std::this_thread::sleep_for(50ms);  // past the trap
  }                                     // the program leaves with the job open
  EXPECT_TRUE(c.gone());
}

}  // namespace
