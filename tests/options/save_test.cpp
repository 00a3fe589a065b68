// What a save of the options file replaces and what it leaves: links kept,
// files the user may not write refused, owners kept, no temporary file left
// by a signal or a kill, and the leftovers of earlier killed saves removed
// without touching anything that may be the user's.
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

  EXPECT_EQ(save(named("New"), dir.optionsFile()), "");
  EXPECT_TRUE(fs::is_symlink(dir.optionsFile()));
  EXPECT_EQ(fs::read_symlink(dir.optionsFile()), "keep/mine.opt");
  EXPECT_EQ(slurp(dir.file("keep/mine.opt")), qav::formatOptions(named("New")));
  // The temporary file was made beside the target and renamed there.
  EXPECT_EQ(entries(dir.path()), (std::set<std::string>{"QAV!.OPT", "keep"}));
  EXPECT_EQ(entries(dir.file("keep")), std::set<std::string>{"mine.opt"});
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

TEST(OptionsSave, ASaveByRootKeepsTheOwnerGroupAndPermissions) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root";
  TempDir dir;
  spit(dir.optionsFile(), kOld);
  ASSERT_EQ(::chown(dir.optionsFile().c_str(), qavtest::kNobody, qavtest::kNobody), 0);
  ::chmod(dir.optionsFile().c_str(), 0640);
  EXPECT_EQ(save(named("New"), dir.optionsFile()), "");
  const struct stat st = statOf(dir.optionsFile());
  EXPECT_EQ(st.st_uid, qavtest::kNobody);
  EXPECT_EQ(st.st_gid, qavtest::kNobody);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(slurp(dir.optionsFile()), qav::formatOptions(named("New")));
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
  const Case cases[] = {
      {"QAV!.OPT.a1B2c3", [&](const std::string& p) { spit(p, partial); }, true},
      {"QAV!.OPT.ZZ9yy0", [&](const std::string& p) { spit(p, ""); }, true},
      {"QAV!.OPT.bak", [&](const std::string& p) { spit(p, partial); }, false},
      {"QAV!.OPT.a1B2c3d", [&](const std::string& p) { spit(p, partial); }, false},
      {"QAV!.OPT.a1-2c3", [&](const std::string& p) { spit(p, partial); }, false},
      {"QAV!.OPTXa1B2c3", [&](const std::string& p) { spit(p, partial); }, false},
      {"qav!.opt.a1B2c3", [&](const std::string& p) { spit(p, partial); }, false},
      {"QAV!.OPT.big000", [&](const std::string& p) { spit(p, std::string(70000, 'x')); }, false},
      {"QAV!.OPT.link00",
       [&](const std::string& p) {
         spit(p + ".target", partial);
         fs::create_symlink(p + ".target", p);
       },
       false},
      {"QAV!.OPT.dir000", [&](const std::string& p) { fs::create_directory(p); }, false},
      {"QAV!.OPT.fifo00", [&](const std::string& p) { ::mkfifo(p.c_str(), 0600); }, false},
      {"QAV!.OPT.twin00",
       [&](const std::string& p) {
         spit(p, partial);
         fs::create_hard_link(p, p + "-twin");
       },
       false},
      {"QAV!.OPT.busy00",
       [&](const std::string& p) {
         spit(p, partial);
         lockHolder = ::open(p.c_str(), O_RDONLY);
         ::flock(lockHolder, LOCK_EX);
       },
       false},
      {"QAV!.OPT.other0",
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

}  // namespace
