// What a save of the options file replaces and what it leaves: links kept,
// files the user may not write refused, owners kept, no temporary file left
// by a signal or a kill, and the leftovers of earlier killed saves removed
// without touching anything that may be the user's; the save goes only where
// the name led when the file was read, root keeps out of other users' files
// and links, and two saves at once both land whole.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <thread>

#include "console/types.h"
#include "scripts.h"
#include "shared/options.h"
#include "test_files.h"
#include "tests/common/odd_files.h"

namespace {

namespace fs = std::filesystem;
using qav::Options;
using qavtest::slurp;
using qavtest::spit;
using qavtest::TempDir;

const std::string kOld = "2,3,3,15,15,15\r\n100,25,10,25,100,100\r\n0,0,\"Old\"\r\n\x1a";

Options named(const std::string& name) {
  Options o;
  o.PLAYERNAME = name;
  return o;
}

// The error line of a save, empty when it went through.
std::string save(const Options& o, const std::string& path) {
  try {
    qav::writeOptions(o, path);
  } catch (const console::SystemError& e) {
    return e.line();
  }
  return "";
}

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

TEST(OptionsSave, ALinkStaysAndTheFileItLeadsToGetsTheValues) {
  TempDir dir;
  fs::create_directory(dir.file("keep"));
  spit(dir.file("keep/mine.opt"), kOld);
  fs::create_symlink("keep/mine.opt", dir.optionsFile());
  // Beside the target: files of the user's, and a leftover of a save of it.
  for (const char* name : {"mine.opt.backup", "mine.opt.202401", ".mine.opt.tmp-a1B2c3"})
    spit(dir.file(std::string("keep/") + name), "1,3,3,15");

  EXPECT_EQ(save(named("New"), dir.optionsFile()), "");
  EXPECT_TRUE(fs::is_symlink(dir.optionsFile()));
  EXPECT_EQ(fs::read_symlink(dir.optionsFile()), "keep/mine.opt");
  EXPECT_EQ(slurp(dir.file("keep/mine.opt")), qav::formatOptions(named("New")));
  // The temporary file was made beside the target and renamed there; only
  // the leftover went.
  EXPECT_EQ(entries(dir.path()), (std::set<std::string>{"QAV!.OPT", "keep"}));
  EXPECT_EQ(entries(dir.file("keep")),
            (std::set<std::string>{"mine.opt", "mine.opt.backup", "mine.opt.202401"}));
}

TEST(OptionsSave, BrokenLinksAndOtherFilesAreRefusedAndLeftAsTheyWere) {
  struct Case {
    const char* what;
    std::function<void(const TempDir&)> make;
    std::string error;  // after "Cannot write <path>: "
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
      {"a pipe (the save must not wait for a reader)",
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
    EXPECT_EQ(qavtest::inChild([] {}, [&] { return save(named("New"), path); }, 5),
              "Cannot write " + path + ": " + c.error);
    EXPECT_EQ(entries(dir.path()), before);
    EXPECT_EQ(statOf(path).st_mode & S_IFMT, type);
  }
}

TEST(OptionsSave, AFileTheUserMayNotWriteIsRefusedAndKept) {
  TempDir dir;
  spit(dir.optionsFile(), kOld);
  ::chmod(dir.optionsFile().c_str(), 0444);
  const std::string path = dir.optionsFile();
  // As a user other than root: the folder is writable, the file is not.
  const std::string user = qavtest::inChildAsUser(dir.path(), [&] {
    if (::geteuid() == 0) return std::string("still root");
    return save(named("New"), path);
  });
  EXPECT_EQ(user, "Cannot write " + path + ": Permission denied");
  EXPECT_EQ(slurp(path), kOld);
  EXPECT_EQ(entries(dir.path()), std::set<std::string>{"QAV!.OPT"});
  EXPECT_EQ(statOf(path).st_mode & 07777, 0444u);
}

TEST(OptionsSave, RootMayWriteAReadOnlyFileAsOpeningItWouldAllow) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root";
  TempDir dir;
  spit(dir.optionsFile(), kOld);
  ::chmod(dir.optionsFile().c_str(), 0444);
  EXPECT_EQ(save(named("New"), dir.optionsFile()), "");
  EXPECT_EQ(slurp(dir.optionsFile()), qav::formatOptions(named("New")));
  EXPECT_EQ(statOf(dir.optionsFile()).st_mode & 07777, 0444u);
}

TEST(OptionsSave, RootSavesOnlyItsOwnFileAndKeepsItsGroupAndPermissions) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root";
  TempDir dir;
  const std::string path = dir.optionsFile();
  spit(path, kOld);
  ::chmod(path.c_str(), 0640);
  // Another user's file: that user could swap it for a link at any moment.
  ASSERT_EQ(::chown(path.c_str(), qavtest::kNobody, qavtest::kNobody), 0);
  EXPECT_EQ(save(named("New"), path),
            "Cannot write " + path +
                ": it belongs to nobody, not to root (root saves only its own "
                "files)");
  EXPECT_EQ(slurp(path), kOld);
  // Root's own file of another group keeps that group and its permissions.
  ASSERT_EQ(::chown(path.c_str(), 0, qavtest::kNobody), 0);
  EXPECT_EQ(save(named("New"), path), "");
  const struct stat st = statOf(path);
  EXPECT_EQ(st.st_uid, 0u);
  EXPECT_EQ(st.st_gid, qavtest::kNobody);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(slurp(path), qav::formatOptions(named("New")));
  EXPECT_EQ(entries(dir.path()), std::set<std::string>{"QAV!.OPT"});
}

TEST(OptionsSave, GoesOnlyWhereTheNameLedWhenTheFileWasRead) {
  // The program reads QAV!.OPT, and before it saves, the name is made to lead
  // elsewhere: the save is refused and neither file changes.
  struct Case {
    const char* what;
    bool linkedAtRead;
  };
  const Case cases[] = {{"a link turned to another file", true},
                        {"a file replaced by a link", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const std::string path = dir.optionsFile();
    spit(dir.file("mine.opt"), kOld);
    spit(dir.file("other"), "not for the options\n");
    if (c.linkedAtRead)
      fs::create_symlink("mine.opt", path);
    else
      spit(path, kOld);
    Options o;
    qav::readOptions(o, path);
    fs::remove(path);
    fs::create_symlink("other", path);
    EXPECT_EQ(save(named("New"), path),
              "Cannot write " + path + ": it leads to another file than when it was read");
    EXPECT_EQ(slurp(dir.file("other")), "not for the options\n");
    EXPECT_EQ(slurp(dir.file("mine.opt")), kOld);
    // Led back where it was, the name takes the save.
    fs::remove(path);
    if (c.linkedAtRead)
      fs::create_symlink("mine.opt", path);
    else
      spit(path, kOld);
    EXPECT_EQ(save(named("New"), path), "");
    EXPECT_EQ(slurp(path), qav::formatOptions(named("New")));
  }
}

TEST(OptionsSave, RootFollowsNoLinkOfAnotherUserToAFileNotTheirs) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root";
  TempDir dir;
  const std::string path = dir.optionsFile();
  const std::string secret = dir.file("secret");
  const std::string theirs = dir.file("theirs.opt");
  spit(secret, kOld);  // a root-only file, in the options file's form even
  ::chmod(secret.c_str(), 0600);
  spit(theirs, kOld);
  ASSERT_EQ(::chown(theirs.c_str(), qavtest::kNobody, qavtest::kNobody), 0);
  const auto linkOfNobody = [&](const std::string& to) {
    fs::remove(path);
    fs::create_symlink(to, path);
    ASSERT_EQ(::lchown(path.c_str(), qavtest::kNobody, qavtest::kNobody), 0);
  };

  linkOfNobody(secret);
  Options o;
  EXPECT_EQ(qavtest::stopLineInChild([&] { qav::readOptions(o, path); }),
            "Cannot read " + path +
                ": it is a link of nobody to a file of root, which root does not follow");
  EXPECT_EQ(save(named("New"), path),
            "Cannot write " + path + ": it is a link of nobody to a file of root");
  EXPECT_EQ(slurp(secret), kOld);

  // To that user's own file the link is followed for reading; the save is
  // still refused, as the file is not root's.
  linkOfNobody(theirs);
  EXPECT_EQ(qavtest::stopLineInChild([&] { qav::readOptions(o, path); }), "read");
  EXPECT_EQ(save(named("New"), path),
            "Cannot write " + path +
                ": it belongs to nobody, not to root (root saves only its own "
                "files)");
  EXPECT_EQ(slurp(theirs), kOld);
}

TEST(OptionsSave, AUserSaveOfItsOwnFileKeepsItsPermissions) {
  TempDir dir;
  const std::string path = dir.optionsFile();
  const std::string out = qavtest::inChildAsUser(dir.path(), [&] {
    spit(path, kOld);
    ::chmod(path.c_str(), 0604);
    const std::string error = save(named("New"), path);
    return error.empty() ? slurp(path) : error;
  });
  EXPECT_EQ(out, qav::formatOptions(named("New")));
  EXPECT_EQ(statOf(path).st_mode & 07777, 0604u);
}

TEST(OptionsSave, EveryHardLinkOfTheFileShowsTheNewValues) {
  TempDir dir;
  spit(dir.optionsFile(), kOld);
  fs::create_hard_link(dir.optionsFile(), dir.file("other.opt"));
  const ino_t inode = statOf(dir.optionsFile()).st_ino;

  EXPECT_EQ(save(named("New"), dir.optionsFile()), "");
  EXPECT_EQ(slurp(dir.optionsFile()), qav::formatOptions(named("New")));
  EXPECT_EQ(slurp(dir.file("other.opt")), qav::formatOptions(named("New")));
  EXPECT_EQ(statOf(dir.optionsFile()).st_ino, inode);
  EXPECT_EQ(statOf(dir.optionsFile()).st_nlink, 2u);
  EXPECT_EQ(entries(dir.path()), (std::set<std::string>{"QAV!.OPT", "other.opt"}));

  // A shorter content leaves nothing of the longer one behind.
  EXPECT_EQ(save(named(""), dir.optionsFile()), "");
  EXPECT_EQ(slurp(dir.file("other.opt")), qav::formatOptions(named("")));
}

TEST(OptionsSave, ASignalDuringTheSaveLeavesNoTemporaryFile) {
  // Past the file size limit the system sends SIGXFSZ in the middle of the
  // write; by default it ends the process. The signal may end the save, but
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
      [&] { return save(named("New"), path); });
  EXPECT_EQ(out, "(child ended by signal " + std::to_string(SIGXFSZ) + ")");
  EXPECT_EQ(slurp(path), kOld);
  EXPECT_EQ(entries(dir.path()), std::set<std::string>{"QAV!.OPT"});
}

TEST(OptionsSave, KilledSavesKeepTheFileWholeAndTheNextSaveClearsWhatTheyLeft) {
  TempDir dir;
  const std::string path = dir.optionsFile();
  qav::writeOptions(named("Old"), path);
  const std::set<std::string> whole = {qav::formatOptions(named("Old")),
                                       qav::formatOptions(named("New"))};
  std::mt19937 rng(12);
  for (int round = 0; round < 40; ++round) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      for (int i = 0;; ++i) qav::writeOptions(named(i % 2 ? "New" : "Old"), path);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(rng() % 3000));
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    ASSERT_EQ(whole.count(slurp(path)), 1u) << "round " << round << ": " << slurp(path);
  }
  qav::writeOptions(named("Last"), path);
  EXPECT_EQ(entries(dir.path()), std::set<std::string>{"QAV!.OPT"});
}

TEST(OptionsSave, RemovesOnlyWhatEarlierSavesLeft) {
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

  EXPECT_EQ(save(named("New"), dir.optionsFile()), "");
  EXPECT_EQ(entries(dir.path()), kept);
  EXPECT_EQ(slurp(dir.optionsFile()), qav::formatOptions(named("New")));
  ::close(lockHolder);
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

TEST(OptionsSave, TwoSavesAtOnceEachLandWhole) {
  // Two programs save the same file over and over at the same time: neither
  // save may take the other's temporary file away before it is renamed.
  qavtest::ScratchDir dir{"qavopt", true};
  const std::string path = dir.file("QAV!.OPT");
  qav::writeOptions(named("Old"), path);
  constexpr int kSaves = 3000;
  const auto saver = [&](const std::string& name) {
    return [&path, name] {
      for (int i = 0; i < kSaves; ++i) {
        const std::string error = save(named(name), path);
        if (!error.empty()) return "save " + std::to_string(i) + ": " + error;
      }
      return std::string("done");
    };
  };
  const int one = startChild(saver("One"));
  const int two = startChild(saver("Two"));
  EXPECT_EQ(childResult(one), "done");
  EXPECT_EQ(childResult(two), "done");
  const std::string last = slurp(path);
  EXPECT_TRUE(last == qav::formatOptions(named("One")) || last == qav::formatOptions(named("Two")))
      << last;
  EXPECT_EQ(entries(dir.path()), std::set<std::string>{"QAV!.OPT"});
}

}  // namespace
