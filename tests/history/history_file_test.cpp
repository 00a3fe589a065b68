// The history file: appends of one whole line, made private, never through
// what is no regular file of the user's; the bound that drops the oldest
// lines and keeps the file whole when killed during the rewrite; appends of
// several programs at once; and the reader, which skips damaged lines with
// their numbers, refuses what it must not read without waiting on it, and
// never writes.
#include "history/history_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "history/history_line.h"
#include "tests/common/in_child.h"
#include "tests/common/odd_files.h"
#include "tests/common/scratch_dir.h"
#include "tests/history/records.h"

namespace {

namespace fs = std::filesystem;
using history::appendMatch;
using history::HistoryRead;
using history::kMaxMatches;
using history::MatchRecord;
using history::readHistory;
using historytest::aMatch;
using historytest::matchNumber;

// The bytes of a regular file ("" for anything else, which is never opened).
std::string slurp(const std::string& path) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return "";
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void spit(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string lineOf(const MatchRecord& r) {
  return history::formatLine(r) + "\n";
}

// The lines of matches first .. first + count - 1.
std::string linesOf(int first, int count) {
  std::string out;
  for (int i = first; i < first + count; ++i) out += lineOf(matchNumber(i));
  return out;
}

size_t lineCount(const std::string& bytes) {
  return static_cast<size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
}

// The names of the matches read, in order.
std::vector<std::string> namesOf(const HistoryRead& read) {
  std::vector<std::string> names;
  for (const MatchRecord& m : read.matches) names.push_back(m.name);
  return names;
}

class HistoryFile : public ::testing::Test {
 protected:
  qavtest::ScratchDir dir_{"qav-history"};
  std::string path_ = dir_.file("QAV!.HIS");
};

TEST_F(HistoryFile, AppendMakesAPrivateFileOfOneLineAMatch) {
  const mode_t saved = ::umask(0);
  const std::string first = appendMatch(aMatch(), path_);
  ::umask(saved);
  ASSERT_EQ(first, "");
  EXPECT_EQ(fs::status(path_).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  MatchRecord second = matchNumber(1, history::Side::kComputer, 44);
  second.hollywood = true;
  ASSERT_EQ(appendMatch(second, path_), "");
  EXPECT_EQ(slurp(path_), lineOf(aMatch()) + lineOf(second));
  const HistoryRead read = readHistory(path_);
  EXPECT_EQ(read.error, "");
  EXPECT_TRUE(read.notes.empty());
  EXPECT_EQ(read.matches, (std::vector<MatchRecord>{aMatch(), second}));
}

TEST_F(HistoryFile, ALineTornBeforeStaysALineOfItsOwn) {
  const std::string torn = lineOf(aMatch()).substr(0, 30);
  spit(path_, torn);
  ASSERT_EQ(appendMatch(matchNumber(1), path_), "");
  EXPECT_EQ(slurp(path_), torn + "\n" + lineOf(matchNumber(1)));
  const HistoryRead read = readHistory(path_);
  EXPECT_EQ(namesOf(read), std::vector<std::string>{"m1"});
  ASSERT_EQ(read.notes.size(), 1u);
  EXPECT_EQ(read.notes[0].rfind(path_ + " line 1: skipped: ", 0), 0u) << read.notes[0];
}

TEST_F(HistoryFile, AppendGoesThroughTheUsersLinkToItsFile) {
  const std::string target = dir_.file("kept.his");
  spit(target, linesOf(0, 1));
  fs::create_symlink("kept.his", path_);
  ASSERT_EQ(appendMatch(aMatch(), path_), "");
  EXPECT_TRUE(fs::is_symlink(path_));
  EXPECT_EQ(slurp(target), linesOf(0, 1) + lineOf(aMatch()));
  EXPECT_EQ(readHistory(path_).matches.size(), 2u);
}

TEST_F(HistoryFile, AppendRefusesWhatItMustNotWriteAndChangesNothing) {
  struct Case {
    const char* what;
    std::function<void(const std::string&)> make;
    MatchRecord record;
    const char* why;
  };
  MatchRecord bad = aMatch();
  bad.computer.gins = -1;
  const std::string big(history::kMaxFileBytes + 1, '\n');
  std::vector<Case> cases = {
      {"a link that leads nowhere",
       [](const std::string& p) { fs::create_symlink("nowhere.his", p); }, aMatch(),
       "leads nowhere"},
      {"a loop of links", [](const std::string& p) { fs::create_symlink(p, p); }, aMatch(),
       "symbolic links"},
      {"a record that cannot be stored", [](const std::string& p) { spit(p, linesOf(0, 2)); }, bad,
       "out of range"},
      {"a file larger than any history", [&big](const std::string& p) { spit(p, big); }, aMatch(),
       "larger than"},
  };
  for (const qavtest::OddFile& odd : qavtest::notRegularFiles())
    cases.push_back({odd.what, odd.make, aMatch(), ""});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    qavtest::ScratchDir dir("qav-history");
    const std::string path = dir.file("QAV!.HIS");
    c.make(path);
    const std::string before = slurp(path);
    // In a child, so an open that waits fails the test instead of hanging it.
    const std::string why = qavtest::inChild([] {}, [&] { return appendMatch(c.record, path); }, 5);
    EXPECT_EQ(why.rfind("Cannot add the match to " + path + ": ", 0), 0u) << why;
    EXPECT_NE(why.find(c.why), std::string::npos) << why;
    EXPECT_EQ(slurp(path), before);
    EXPECT_FALSE(fs::exists(dir.file("nowhere.his")));
  }
}

TEST_F(HistoryFile, AWriteThatFailsHalfWayIsTakenBack) {
  spit(path_, linesOf(0, 3));
  const std::string before = slurp(path_);
  // A file size limit that lets only part of the line in: the write stops
  // short, as it does on a full disk.
  const std::string why = qavtest::inChild(
      [&] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlim_t limit = before.size() + 10;
        const rlimit r{limit, limit};
        ::setrlimit(RLIMIT_FSIZE, &r);
      },
      [&] { return appendMatch(aMatch(), path_); });
  EXPECT_EQ(why.rfind("Cannot add the match to ", 0), 0u) << why;
  EXPECT_EQ(slurp(path_), before);
}

TEST_F(HistoryFile, PastTheBoundTheOldestLinesGo) {
  struct Case {
    const char* what;
    int linesBefore;
  };
  const Case cases[] = {
      {"one below the bound", kMaxMatches - 1},
      {"at the bound", kMaxMatches},
      {"past it (lines added by hand)", kMaxMatches + 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    spit(path_, linesOf(0, c.linesBefore));
    ASSERT_EQ(appendMatch(matchNumber(c.linesBefore), path_), "");
    const int kept = std::min(c.linesBefore + 1, kMaxMatches);
    EXPECT_EQ(slurp(path_), linesOf(c.linesBefore + 1 - kept, kept));
  }
}

// Starts an append of match `index` in a child process, kills it after
// `delay` unless it ended before, and returns how long the child lived.
std::chrono::microseconds appendKilledAfter(const std::string& path, int index,
                                            std::chrono::microseconds delay) {
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(appendMatch(matchNumber(index), path).empty() ? 0 : 1);
  int status = 0;
  while (::waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() - start >= delay) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(20));
  }
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() -
                                                               start);
}

// Killed at any moment, an append leaves the file in one of the states it
// goes through: as it was, with the line added, or rewritten to the last
// kMaxMatches lines; never a file torn or cut short.
TEST_F(HistoryFile, KilledDuringTheRewriteTheFileStaysWhole) {
  const std::string old = linesOf(0, kMaxMatches);
  const std::string added = old + lineOf(matchNumber(kMaxMatches));
  const std::string trimmed = linesOf(1, kMaxMatches);
  // An append left to finish shows how long one takes here.
  spit(path_, old);
  const auto whole = appendKilledAfter(path_, kMaxMatches, std::chrono::seconds(5));
  ASSERT_EQ(slurp(path_), trimmed);

  constexpr int kKills = 40;
  std::set<std::string> seen;
  for (int k = 0; k < kKills; ++k) {
    spit(path_, old);
    const auto delay = whole * k / kKills;
    appendKilledAfter(path_, kMaxMatches, delay);
    const std::string now = slurp(path_);
    if (now == old)
      seen.insert("as it was");
    else if (now == added)
      seen.insert("line added");
    else if (now == trimmed)
      seen.insert("rewritten");
    else
      FAIL() << "killed after " << delay.count() << " us the file holds " << lineCount(now)
             << " lines, in none of the states of an append";
  }
  EXPECT_GE(seen.size(), 2u) << "the kills came before or after every append of " << whole.count()
                             << " us";
  // Whatever a kill left, the next append ends within the bound, and no
  // temporary file of a killed rewrite stays beside the file.
  ASSERT_EQ(appendMatch(matchNumber(kMaxMatches + 1), path_), "");
  const std::string now = slurp(path_);
  EXPECT_EQ(lineCount(now), static_cast<size_t>(kMaxMatches));
  EXPECT_TRUE(now.ends_with(lineOf(matchNumber(kMaxMatches + 1))));
  for (const auto& e : fs::directory_iterator(dir_.path()))
    EXPECT_EQ(e.path().filename(), "QAV!.HIS") << "left beside the file";
}

TEST_F(HistoryFile, AppendsOfSeveralProgramsAtOnceLoseNoLine) {
  // Near the bound, so the appends rewrite the file while others wait.
  constexpr int kPrograms = 3, kEach = 10;
  spit(path_, linesOf(0, kMaxMatches - 5));
  std::vector<pid_t> children;
  for (int p = 0; p < kPrograms; ++p) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      int failed = 0;
      for (int i = 0; i < kEach; ++i) {
        MatchRecord r = matchNumber(i);
        r.name = "p" + std::to_string(p) + "-" + std::to_string(i);
        const std::string why = appendMatch(r, path_);
        if (!why.empty()) std::fprintf(stderr, "%s\n", why.c_str());
        failed += why.empty() ? 0 : 1;
      }
      ::_exit(failed);
    }
    children.push_back(pid);
  }
  for (const pid_t pid : children) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "an append failed: " << status;
  }
  const HistoryRead read = readHistory(path_);
  EXPECT_TRUE(read.notes.empty()) << read.notes[0];
  ASSERT_EQ(read.matches.size(), static_cast<size_t>(kMaxMatches));
  // Every line added is in the file, the last lines of it.
  std::set<std::string> names;
  for (size_t i = read.matches.size() - kPrograms * kEach; i < read.matches.size(); ++i)
    names.insert(read.matches[i].name);
  for (int p = 0; p < kPrograms; ++p)
    for (int i = 0; i < kEach; ++i)
      EXPECT_TRUE(names.count("p" + std::to_string(p) + "-" + std::to_string(i)))
          << "lost: p" << p << "-" << i;
}

TEST_F(HistoryFile, TheReaderSkipsDamagedLinesByNumberAndRefusesOversizedFiles) {
  const std::string good = lineOf(matchNumber(0));
  const std::string goodCrLf = history::formatLine(matchNumber(1)) + "\r\n";
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<std::string> read;  // names of the matches read
    std::vector<int> skipped;       // line numbers named
    const char* error;              // "" when the file is read
  };
  std::string manyDamaged;
  for (int i = 0; i < 30; ++i) manyDamaged += "junk\n";
  const std::vector<Case> cases = {
      {"empty", "", {}, {}, ""},
      {"blank lines only", "\n\r\n\n", {}, {}, ""},
      {"damaged lines among good ones",
       good + "2\tfrom a later version\n\n" + goodCrLf + std::string(600, 'x') + "\n" +
           good.substr(0, 40),
       {"m0", "m1"},
       {2, 5, 6},
       ""},
      {"cut in the middle of its last line",
       linesOf(0, 3).substr(0, good.size() * 3 - 9),
       {"m0", "m1"},
       {3},
       ""},
      {"the last line without its line end",
       linesOf(0, 2).substr(0, good.size() * 2 - 1),
       {"m0", "m1"},
       {},
       ""},
      {"zero bytes", std::string(100, '\0'), {}, {1}, ""},
      {"a foreign version throughout", "2\ta\tb\n2\tc\n", {}, {1, 2}, ""},
      {"more damaged lines than are named",
       manyDamaged + good,
       {"m0"},
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20},
       ""},
      {"one line as long as the largest file",
       std::string(history::kMaxFileBytes, 'a'),
       {},
       {1},
       ""},
      {"larger than any history",
       std::string(history::kMaxFileBytes + 1, '\n'),
       {},
       {},
       "larger than 8 MiB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    spit(path_, c.bytes);
    const auto mtime = fs::last_write_time(path_);
    const HistoryRead read = readHistory(path_);
    EXPECT_TRUE(read.found);
    EXPECT_EQ(namesOf(read), c.read);
    if (*c.error != 0) {
      EXPECT_EQ(read.error, "cannot read " + path_ + ": it is " + c.error +
                                ", which no history of the game's is");
      continue;
    }
    EXPECT_EQ(read.error, "");
    std::vector<std::string> expected;
    for (const int n : c.skipped)
      expected.push_back(path_ + " line " + std::to_string(n) + ": skipped: ");
    if (read.skipped > history::kMaxNotes)
      expected.push_back(path_ + ": " + std::to_string(read.skipped - history::kMaxNotes) +
                         " more damaged lines skipped");
    ASSERT_EQ(read.notes.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
      EXPECT_EQ(read.notes[i].rfind(expected[i], 0), 0u) << read.notes[i];
    // The reader never writes.
    EXPECT_EQ(slurp(path_), c.bytes);
    EXPECT_EQ(fs::last_write_time(path_), mtime);
  }
}

TEST_F(HistoryFile, NoFileIsNoMatches) {
  for (const std::string& path : {path_, dir_.file("no-folder/QAV!.HIS")}) {
    const HistoryRead read = readHistory(path);
    EXPECT_FALSE(read.found) << path;
    EXPECT_EQ(read.error, "");
    EXPECT_TRUE(read.matches.empty());
  }
  EXPECT_FALSE(fs::exists(path_));
}

TEST_F(HistoryFile, TheReaderRefusesWhatIsNoRegularFileWithoutWaiting) {
  struct Case {
    const char* what;
    std::function<void(const std::string&)> make;
    const char* why;
  };
  std::vector<Case> cases = {
      {"a link that leads nowhere",
       [](const std::string& p) { fs::create_symlink("nowhere.his", p); }, "leads nowhere"},
      {"a loop of links", [](const std::string& p) { fs::create_symlink(p, p); }, "symbolic links"},
  };
  for (const qavtest::OddFile& odd : qavtest::notRegularFiles())
    cases.push_back({odd.what, odd.make, "not a regular file"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    qavtest::ScratchDir dir("qav-history");
    const std::string path = dir.file("QAV!.HIS");
    c.make(path);
    const std::string error = qavtest::inChild([] {}, [&] { return readHistory(path).error; }, 5);
    EXPECT_EQ(error.rfind("cannot read " + path + ": ", 0), 0u) << error;
    EXPECT_NE(error.find(c.why), std::string::npos) << error;
  }
}

}  // namespace
