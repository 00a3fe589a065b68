// The terminal backend's printer with stand-in print clients (shell commands):
// the job as the client gets it, keys that stop a job at once whatever the
// client does, clients that hang or fail, and what the error stop then says.
#include "console/terminal/printer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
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
    return {fd, [fd] {
              pollfd p{fd, POLLIN, 0};
              return ::poll(&p, 1, 0) > 0;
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

TEST(Printer, AKeyStopsTheJobAtOnceWhateverTheClientDoes) {
  struct Case {
    const char* what;
    std::string script;
    bool stopsWriting;  // the key comes while the document is being given
  };
  const Case cases[] = {
      {"a client that never reads", "exec sleep 60", true},
      {"a client that ignores SIGTERM and never reads", "trap '' TERM\nexec sleep 60", true},
      {"a client that takes the job and never ends", "cat > /dev/null\nexec sleep 60", false},
      {"a client that ignores SIGTERM and never ends",
       "trap '' TERM\ncat > /dev/null\nexec sleep 60", false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Client c;
    Printer p(c.command(k.script), 30s);
    FakeKeys keys;
    p.watchKeys(keys.watch());
    const auto start = Clock::now();
    std::thread key = keys.pressLater(200ms);
    const bool written = p.write(kBigJob);
    EXPECT_EQ(written, !k.stopsWriting);
    EXPECT_FALSE(p.close()) << "the key stops the job";
    key.join();
    EXPECT_FALSE(p.open());
    EXPECT_TRUE(c.gone()) << "the client was ended";
    EXPECT_LT(secondsSince(start), 3.0);
    // The key is still waiting for the program.
    EXPECT_TRUE(keys.watch().pressed());
  }
}

TEST(Printer, AKeyAlreadyWaitingGivesTheClientNothingMore) {
  Client c;
  Printer p(c.command("cat > '" + c.job() + "'"), 5s);
  FakeKeys keys;
  p.watchKeys(keys.watch());
  EXPECT_TRUE(p.write("first\r\n"));
  c.waitStarted();
  keys.press();
  EXPECT_FALSE(p.write("second\r\n"));
  EXPECT_FALSE(p.close());
  EXPECT_TRUE(c.gone());
  EXPECT_EQ(c.slurp(c.job()).find("second"), std::string::npos);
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
      {"control bytes are not passed on", "cat > /dev/null\nprintf 'bad\\033[2J\\r\\n' >&2\nexit 1",
       "bad?[2J"},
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
    EXPECT_EQ(hint.find('\n'), std::string::npos) << hint;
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
