// What the safe replace of a file replaces and what it leaves: links kept,
// files the process may not write refused, owners and permissions kept, no
// temporary file left by a signal or a kill, and the leftovers of earlier
// killed writes removed without touching anything that may be the user's;
// root keeps out of other users' files and links, a name that leads
// elsewhere than at the read is refused, and two writes at once both land
// whole. The programs' own messages around it are tested with them.
#include "posix/replace_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>

#include "posix/resolved_name.h"
#include "posix/unique_fd.h"
#include "tests/common/kill_at_every_call.h"
#include "tests/options/test_files.h"

namespace {

namespace fs = std::filesystem;
using qavtest::slurp;
using qavtest::spit;
using qavtest::TempDir;

const std::string kOld = "2,3,3,15,15,15\r\n100,25,10,25,100,100\r\n0,0,\"Old\"\r\n\x1a";
const std::string kNew = "1,3,3,15,15,15\r\n100,25,10,25,100,100\r\n0,0,\"New\"\r\n\x1a";
constexpr char kEnd = '\x1a';  // the options file's end byte

std::set<std::string> entries(const fs::path& folder) {
  std::set<std::string> out;
  for (const auto& e : fs::directory_iterator(folder)) out.insert(e.path().filename().string());
  return out;
}

struct stat statOf(const std::string& path) {
  struct stat st {};
  ::lstat(path.c_str(), &st);
  return st;
}

TEST(ReplaceFile, ALinkStaysAndTheFileItLeadsToGetsTheBytes) {
  TempDir dir;
  fs::create_directory(dir.file("keep"));
  spit(dir.file("keep/mine.opt"), kOld);
  fs::create_symlink("keep/mine.opt", dir.optionsFile());
  // Beside the target: files of the user's, and a leftover of a write of it.
  for (const char* name : {"mine.opt.backup", "mine.opt.202401", ".mine.opt.tmp-a1B2c3"})
    spit(dir.file(std::string("keep/") + name), "1,3,3,15");

  EXPECT_EQ(posix::replaceFile(dir.optionsFile(), kNew), "");
  EXPECT_TRUE(fs::is_symlink(dir.optionsFile()));
  EXPECT_EQ(fs::read_symlink(dir.optionsFile()), "keep/mine.opt");
  EXPECT_EQ(slurp(dir.file("keep/mine.opt")), kNew);
  // The temporary file was made beside the target and renamed there; only
  // the leftover went.
  EXPECT_EQ(entries(dir.path()), (std::set<std::string>{"QAV!.OPT", "keep"}));
  EXPECT_EQ(entries(dir.file("keep")),
            (std::set<std::string>{"mine.opt", "mine.opt.backup", "mine.opt.202401"}));
}

TEST(ReplaceFile, BrokenLinksAndOtherFilesAreRefusedAndLeftAsTheyWere) {
  struct Case {
    const char* what;
    std::function<void(const TempDir&)> make;
    std::string why;
  };
  const Case cases[] = {
      {"a link that leads nowhere",
       [](const TempDir& d) { fs::create_symlink("gone.opt", d.optionsFile()); },
       "No such file or directory"},
      {"a loop of links",
       [](const TempDir& d) {
         fs::create_symlink("b.opt", d.optionsFile());
         fs::create_symlink("QAV!.OPT", d.file("b.opt"));
       },
       "Too many levels of symbolic links"},
      {"a pipe (the write must not wait for a reader)",
       [](const TempDir& d) { ::mkfifo(d.optionsFile().c_str(), 0644); }, "not a regular file"},
      {"a folder", [](const TempDir& d) { fs::create_directory(d.optionsFile()); },
       "not a regular file"},
      {"a link to a device",
       [](const TempDir& d) { fs::create_symlink("/dev/null", d.optionsFile()); },
       "not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    c.make(dir);
    const std::set<std::string> before = entries(dir.path());
    const std::string path = dir.optionsFile();
    const mode_t type = statOf(path).st_mode & S_IFMT;
    EXPECT_EQ(qavtest::inChild([] {}, [&] { return posix::replaceFile(path, kNew); }, 5), c.why);
    EXPECT_EQ(entries(dir.path()), before);
    EXPECT_EQ(statOf(path).st_mode & S_IFMT, type);
  }
}

TEST(ReplaceFile, AnEntryOfAFolderIsReplacedButNeverALinkInItsPlace) {
  // The launcher's writes: a folder it checked, an entry of it by name.
  TempDir dir;
  const posix::UniqueFd folder(::open(dir.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  ASSERT_GE(folder.get(), 0);
  EXPECT_EQ(posix::replaceEntry(folder.get(), "QAV!.OPT", kOld), "");
  EXPECT_EQ(posix::replaceEntry(folder.get(), "QAV!.OPT", kNew), "");
  EXPECT_EQ(slurp(dir.optionsFile()), kNew);
  spit(dir.file("target"), kOld);
  fs::create_symlink("target", dir.file("QAV!.DOC"));
  EXPECT_EQ(posix::replaceEntry(folder.get(), "QAV!.DOC", kNew), "a symbolic link took its place");
  EXPECT_EQ(slurp(dir.file("target")), kOld);
  EXPECT_EQ(entries(dir.path()), (std::set<std::string>{"QAV!.OPT", "QAV!.DOC", "target"}));
}

TEST(ReplaceFile, AFileTheProcessMayNotWriteIsRefusedAndKept) {
  TempDir dir;
  spit(dir.optionsFile(), kOld);
  ::chmod(dir.optionsFile().c_str(), 0444);
  const std::string path = dir.optionsFile();
  // As a user other than root: the folder is writable, the file is not.
  const std::string user = qavtest::inChildAsUser(dir.path(), [&] {
    if (::geteuid() == 0) return std::string("still root");
    return posix::replaceFile(path, kNew);
  });
  EXPECT_EQ(user, "Permission denied");
  EXPECT_EQ(slurp(path), kOld);
  EXPECT_EQ(entries(dir.path()), std::set<std::string>{"QAV!.OPT"});
  EXPECT_EQ(statOf(path).st_mode & 07777, 0444u);
}

TEST(ReplaceFile, RootMayWriteAReadOnlyFileAsOpeningItWouldAllow) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root";
  TempDir dir;
  spit(dir.optionsFile(), kOld);
  ::chmod(dir.optionsFile().c_str(), 0444);
  EXPECT_EQ(posix::replaceFile(dir.optionsFile(), kNew), "");
  EXPECT_EQ(slurp(dir.optionsFile()), kNew);
  EXPECT_EQ(statOf(dir.optionsFile()).st_mode & 07777, 0444u);
}

TEST(ReplaceFile, RootReplacesOnlyItsOwnFileAndKeepsItsGroupAndPermissions) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root";
  TempDir dir;
  const std::string path = dir.optionsFile();
  spit(path, kOld);
  ::chmod(path.c_str(), 0640);
  // Another user's file: that user could swap it for a link at any moment.
  ASSERT_EQ(::chown(path.c_str(), qavtest::kNobody, qavtest::kNobody), 0);
  EXPECT_EQ(posix::replaceFile(path, kNew),
            "it belongs to nobody, not to root (root saves only its own files)");
  EXPECT_EQ(slurp(path), kOld);
  // Root's own file of another group keeps that group and its permissions.
  ASSERT_EQ(::chown(path.c_str(), 0, qavtest::kNobody), 0);
  EXPECT_EQ(posix::replaceFile(path, kNew), "");
  const struct stat st = statOf(path);
  EXPECT_EQ(st.st_uid, 0u);
  EXPECT_EQ(st.st_gid, qavtest::kNobody);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(slurp(path), kNew);
  EXPECT_EQ(entries(dir.path()), std::set<std::string>{"QAV!.OPT"});
}

TEST(ReplaceFile, GoesOnlyWhereTheNameLedWhenTheFileWasRead) {
  TempDir dir;
  const std::string path = dir.optionsFile();
  spit(dir.file("mine.opt"), kOld);
  spit(dir.file("other"), "not for the options\n");
  fs::create_symlink("mine.opt", path);
  const std::string readFrom = posix::resolveName(path).target();
  fs::remove(path);
  fs::create_symlink("other", path);
  EXPECT_EQ(posix::replaceFile(path, kNew, readFrom),
            "it leads to another file than when it was read");
  EXPECT_EQ(slurp(dir.file("other")), "not for the options\n");
  EXPECT_EQ(slurp(dir.file("mine.opt")), kOld);
}

TEST(ReplaceFile, RootFollowsNoLinkOfAnotherUserToAFileNotTheirs) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root";
  TempDir dir;
  const std::string path = dir.optionsFile();
  const std::string secret = dir.file("secret");
  spit(secret, kOld);  // a root-only file
  ::chmod(secret.c_str(), 0600);
  fs::create_symlink(secret, path);
  ASSERT_EQ(::lchown(path.c_str(), qavtest::kNobody, qavtest::kNobody), 0);
  EXPECT_EQ(posix::replaceFile(path, kNew), "it is a link of nobody to a file of root");
  EXPECT_EQ(slurp(secret), kOld);
}

TEST(ReplaceFile, AUsersOwnFileKeepsItsPermissions) {
  TempDir dir;
  const std::string path = dir.optionsFile();
  const std::string out = qavtest::inChildAsUser(dir.path(), [&] {
    spit(path, kOld);
    ::chmod(path.c_str(), 0604);
    const std::string why = posix::replaceFile(path, kNew);
    return why.empty() ? slurp(path) : why;
  });
  EXPECT_EQ(out, kNew);
  EXPECT_EQ(statOf(path).st_mode & 07777, 0604u);
}

TEST(ReplaceFile, EveryHardLinkOfTheFileShowsTheNewBytes) {
  TempDir dir;
  spit(dir.optionsFile(), kOld);
  fs::create_hard_link(dir.optionsFile(), dir.file("other.opt"));
  const ino_t inode = statOf(dir.optionsFile()).st_ino;

  // The options file ends with its end byte, which its reader stops at.
  EXPECT_EQ(posix::replaceFile(dir.optionsFile(), kNew, std::nullopt, kEnd), "");
  EXPECT_EQ(slurp(dir.optionsFile()), kNew);
  EXPECT_EQ(slurp(dir.file("other.opt")), kNew);
  EXPECT_EQ(statOf(dir.optionsFile()).st_ino, inode);
  EXPECT_EQ(statOf(dir.optionsFile()).st_nlink, 2u);
  EXPECT_EQ(entries(dir.path()), (std::set<std::string>{"QAV!.OPT", "other.opt"}));

  // A shorter content leaves nothing of the longer one behind.
  EXPECT_EQ(posix::replaceFile(dir.optionsFile(), "short\x1a", std::nullopt, kEnd), "");
  EXPECT_EQ(slurp(dir.file("other.opt")), "short\x1a");
}

TEST(ReplaceFile, AHardLinkedFileWithoutAnEndMarkIsReplacedByNameAndTheOtherNamesKeepTheOld) {
  struct Case {
    const char* what;
    std::string bytes;
    std::optional<char> endMark;
  };
  const Case cases[] = {
      {"no end mark given", kNew, std::nullopt},
      {"bytes that do not end with it", kNew + "tail", kEnd},
      {"more bytes than a page", std::string(posix::kMostInPlace, 'x') + "\x1a", kEnd},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    spit(dir.optionsFile(), kOld);
    fs::create_hard_link(dir.optionsFile(), dir.file("other.opt"));
    EXPECT_EQ(posix::replaceFile(dir.optionsFile(), c.bytes, std::nullopt, c.endMark), "");
    EXPECT_EQ(slurp(dir.optionsFile()), c.bytes);
    EXPECT_EQ(slurp(dir.file("other.opt")), kOld);
    EXPECT_EQ(statOf(dir.file("other.opt")).st_nlink, 1u);
    EXPECT_EQ(entries(dir.path()), (std::set<std::string>{"QAV!.OPT", "other.opt"}));
  }
}

// The bytes of text up to and with the first end mark (all of it without one).
std::string upToMark(const std::string& text, std::optional<char> mark) {
  const size_t at = mark ? text.find(*mark) : std::string::npos;
  return at == std::string::npos ? text : text.substr(0, at + 1);
}

TEST(ReplaceFile, AKillAtAnyStepLeavesEveryNameWithTheOldOrTheNewBytes) {
  // A kept match has no end mark, and its new text is shorter than the old:
  // a copy in place cut before its truncation would read as neither.
  const std::string oldMatch = "KEPT 1\nhands 12\nwon 3 4 5\ncheck 0123456789abcdef\n";
  const std::string newMatch = "KEPT 1\nhands 9\ncheck fedcba9876543210\n";
  struct Case {
    const char* what;
    int links;
    std::string before, after;
    std::optional<char> endMark;
  };
  const Case cases[] = {
      {"one name", 1, oldMatch, newMatch, std::nullopt},
      {"two names, no end mark", 2, oldMatch, newMatch, std::nullopt},
      {"two names, an end mark, shorter", 2, kOld + "\r\n", kNew, kEnd},
      {"two names, an end mark, longer", 2, kNew, kOld + "more\x1a", kEnd},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const std::string path = dir.optionsFile(), other = dir.file("other");
    const std::set<std::string> whole = {upToMark(c.before, c.endMark),
                                         upToMark(c.after, c.endMark)};
    int steps = 0;
    const bool traced = qavtest::killAtEveryCall(
        [&] {
          fs::remove(other);
          spit(path, c.before);
          if (c.links > 1) fs::create_hard_link(path, other);
        },
        [&] { (void)posix::replaceFile(path, c.after, std::nullopt, c.endMark); },
        [&](int n) {
          ++steps;
          const std::string shown = upToMark(slurp(path), c.endMark);
          EXPECT_EQ(whole.count(shown), 1u) << "killed before call " << n << ": " << shown;
          if (c.links > 1) {
            const std::string kept = upToMark(slurp(other), c.endMark);
            EXPECT_EQ(whole.count(kept), 1u) << "killed before call " << n << ": " << kept;
          }
          if (n == 0) {
            EXPECT_EQ(slurp(path), c.after);
          }
        });
    if (!traced) GTEST_SKIP() << "this system does not let a test trace its child";
    EXPECT_GT(steps, 10) << "the write made fewer system calls than it can";
    // The next write clears what the killed ones left.
    EXPECT_EQ(posix::replaceFile(path, c.after, std::nullopt, c.endMark), "");
    EXPECT_EQ(entries(dir.path()).count("QAV!.OPT"), 1u);
    EXPECT_EQ(entries(dir.path()).size(), c.links > 1 ? 2u : 1u);
  }
}

TEST(ReplaceFile, ASignalDuringTheWriteLeavesNoTemporaryFile) {
  // Past the file size limit the system sends SIGXFSZ in the middle of the
  // write; by default it ends the process. The signal may end the write, but
  // only once the temporary file is gone.
  TempDir dir;
  spit(dir.optionsFile(), kOld);
  const std::string path = dir.optionsFile();
  const std::string out = qavtest::inChild(
      [] {
        std::signal(SIGXFSZ, SIG_DFL);
        const rlimit lim{20, 20};
        ::setrlimit(RLIMIT_FSIZE, &lim);
      },
      [&] { return posix::replaceFile(path, kNew); });
  EXPECT_EQ(out, "(child ended by signal " + std::to_string(SIGXFSZ) + ")");
  EXPECT_EQ(slurp(path), kOld);
  EXPECT_EQ(entries(dir.path()), std::set<std::string>{"QAV!.OPT"});
}

TEST(ReplaceFile, KilledWritesKeepTheFileWholeAndTheNextWriteClearsWhatTheyLeft) {
  TempDir dir;
  const std::string path = dir.optionsFile();
  ASSERT_EQ(posix::replaceFile(path, kOld), "");
  const std::set<std::string> whole = {kOld, kNew};
  std::mt19937 rng(12);
  for (int round = 0; round < 40; ++round) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      for (int i = 0;; ++i) (void)posix::replaceFile(path, i % 2 ? kNew : kOld);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(rng() % 3000));
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    ASSERT_EQ(whole.count(slurp(path)), 1u) << "round " << round << ": " << slurp(path);
  }
  EXPECT_EQ(posix::replaceFile(path, kNew), "");
  EXPECT_EQ(entries(dir.path()), std::set<std::string>{"QAV!.OPT"});
}

TEST(ReplaceFile, RemovesOnlyWhatEarlierWritesLeft) {
  TempDir dir;
  spit(dir.optionsFile(), kOld);
  const std::string partial = "1,3,3,15";
  struct Case {
    const char* name;
    std::function<void(const std::string&)> make;
    bool removed;
  };
  int lockHolder = -1;
  const auto file = [&](const std::string& p) { spit(p, partial); };
  const Case cases[] = {
      {".QAV!.OPT.tmp-a1B2c3", file, true},
      {".QAV!.OPT.tmp-ZZ9yy0", [&](const std::string& p) { spit(p, ""); }, true},
      // Names a person may give a file of their own, in the old form of a
      // temporary file's name too.
      {"QAV!.OPT.backup", file, false},
      {"QAV!.OPT.202401", file, false},
      {"QAV!.OPT.a1B2c3", file, false},
      {".QAV!.OPT.a1B2c3", file, false},
      {"QAV!.OPT.tmp-a1B2c3", file, false},
      {".QAV!.OPT.tmp-a1B2c3d", file, false},
      {".QAV!.OPT.tmp-a1-2c3", file, false},
      {".QAV!.OPT.TMP-a1B2c3", file, false},
      {".qav!.opt.tmp-a1B2c3", file, false},
      {".QAV!.OPT.tmp-big000", [&](const std::string& p) { spit(p, std::string(70000, 'x')); },
       false},
      {".QAV!.OPT.tmp-link00",
       [&](const std::string& p) {
         spit(p + ".target", partial);
         fs::create_symlink(p + ".target", p);
       },
       false},
      {".QAV!.OPT.tmp-dir000", [&](const std::string& p) { fs::create_directory(p); }, false},
      {".QAV!.OPT.tmp-fifo00", [&](const std::string& p) { ::mkfifo(p.c_str(), 0600); }, false},
      {".QAV!.OPT.tmp-twin00",
       [&](const std::string& p) {
         spit(p, partial);
         fs::create_hard_link(p, p + "-twin");
       },
       false},
      {".QAV!.OPT.tmp-busy00",
       [&](const std::string& p) {
         spit(p, partial);
         lockHolder = ::open(p.c_str(), O_RDONLY);
         ::flock(lockHolder, LOCK_EX);
       },
       false},
      {".QAV!.OPT.tmp-other0",
       [&](const std::string& p) {
         spit(p, partial);
         if (::geteuid() == 0 && ::chown(p.c_str(), qavtest::kNobody, qavtest::kNobody) != 0)
           ADD_FAILURE() << "chown";
       },
       ::geteuid() != 0},  // not root: a file of one's own, so it is ours
  };
  std::set<std::string> kept = {"QAV!.OPT"};
  for (const Case& c : cases) {
    c.make(dir.file(c.name));
    if (!c.removed) kept.insert(c.name);
  }
  for (const auto& name : entries(dir.path()))
    if (name.ends_with(".target") || name.ends_with("-twin")) kept.insert(name);

  EXPECT_EQ(posix::replaceFile(dir.optionsFile(), kNew), "");
  EXPECT_EQ(entries(dir.path()), kept);
  EXPECT_EQ(slurp(dir.optionsFile()), kNew);
  ::close(lockHolder);
}

TEST(ReplaceFile, ALargeFilesLeftoverIsRemovedByAWriteOfAboutItsSize) {
  // A long file (a history of matches) killed while it was rewritten leaves
  // a temporary file of its size; the next write of about that size clears
  // it, and still nothing more than twice its own size.
  TempDir dir;
  const std::string path = dir.file("QAV!.HIS");
  const std::string big(300000, 'h');
  ASSERT_EQ(posix::replaceFile(path, big), "");
  spit(dir.file(".QAV!.HIS.tmp-a1B2c3"), big);
  spit(dir.file(".QAV!.HIS.tmp-huge00"), std::string(700000, 'x'));
  EXPECT_EQ(posix::replaceFile(path, big + "more"), "");
  EXPECT_EQ(entries(dir.path()), (std::set<std::string>{"QAV!.HIS", ".QAV!.HIS.tmp-huge00"}));
}

// Runs f in a child process; its result comes back through the pipe
// returned, read once the child ends.
int startChild(const std::function<std::string()>& f) {
  int fds[2];
  if (::pipe(fds) != 0) return -1;
  if (::fork() == 0) {
    ::close(fds[0]);
    ::alarm(120);
    const std::string out = f();
    const ssize_t n = ::write(fds[1], out.data(), out.size());
    ::_exit(n == static_cast<ssize_t>(out.size()) ? 0 : 1);
  }
  ::close(fds[1]);
  return fds[0];
}

std::string childResult(int fd) {
  std::string out;
  char buf[256];
  for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;) out.append(buf, static_cast<size_t>(n));
  ::close(fd);
  ::wait(nullptr);
  return out;
}

TEST(ReplaceFile, TwoWritesAtOnceEachLandWhole) {
  // Two programs write the same file over and over at the same time: neither
  // may take the other's temporary file away before it is renamed.
  qavtest::ScratchDir dir{"qavopt", true};
  const std::string path = dir.file("QAV!.OPT");
  ASSERT_EQ(posix::replaceFile(path, kOld), "");
  constexpr int kWrites = 3000;
  const auto writer = [&](const std::string& bytes) {
    return [&path, bytes] {
      for (int i = 0; i < kWrites; ++i) {
        const std::string why = posix::replaceFile(path, bytes);
        if (!why.empty()) return "write " + std::to_string(i) + ": " + why;
      }
      return std::string("done");
    };
  };
  const int one = startChild(writer("One"));
  const int two = startChild(writer("Two"));
  EXPECT_EQ(childResult(one), "done");
  EXPECT_EQ(childResult(two), "done");
  const std::string last = slurp(path);
  EXPECT_TRUE(last == "One" || last == "Two") << last;
  EXPECT_EQ(entries(dir.path()), std::set<std::string>{"QAV!.OPT"});
}

}  // namespace
