// The launcher's rules for the per-user folder, in-process: which folder the
// environment names, making it, using it only when it is the user's alone,
// and how the shipped files come into it (the options never replaced, the
// documentation following a newer shipped one only while the user has not
// changed it, a copy killed at any moment leaving nothing behind).
#include "launcher/user_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>

#include "launcher/data_home.h"
#include "launcher/error.h"
#include "launcher/files.h"
#include "tests/common/scratch_dir.h"
#include "tests/install/stage.h"
#include "tests/options/test_files.h"

namespace {

namespace fs = std::filesystem;
using installtest::slurp;
using installtest::spit;
using launcher::LauncherError;

TEST(UserFolder, ChosenFromTheEnvironment) {
  struct Case {
    const char* name;
    std::optional<std::string> xdg, home, account;
    std::string expected;  // "" when no folder can be named
  };
  const Case cases[] = {
      {"XDG_DATA_HOME absolute", "/x/data", "/home/u", "/acct", "/x/data/qav-rummy"},
      {"XDG_DATA_HOME unset", std::nullopt, "/home/u", "/acct", "/home/u/.local/share/qav-rummy"},
      {"XDG_DATA_HOME empty", "", "/home/u", "/acct", "/home/u/.local/share/qav-rummy"},
      {"XDG_DATA_HOME relative", "data", "/home/u", "/acct", "/home/u/.local/share/qav-rummy"},
      {"HOME unset", std::nullopt, std::nullopt, "/acct", "/acct/.local/share/qav-rummy"},
      {"HOME empty", std::nullopt, "", "/acct", "/acct/.local/share/qav-rummy"},
      {"XDG_DATA_HOME needs no home", "/x", std::nullopt, std::nullopt, "/x/qav-rummy"},
      {"no home anywhere", std::nullopt, std::nullopt, std::nullopt, ""},
  };
  for (const Case& c : cases) {
    launcher::Environment env{c.xdg, c.home, [&c] { return c.account; }};
    if (c.expected.empty()) {
      EXPECT_THROW(launcher::userFolder(env), LauncherError) << c.name;
    } else {
      EXPECT_EQ(launcher::userFolder(env), fs::path(c.expected)) << c.name;
    }
  }
}

fs::perms permissionsOf(const fs::path& path) {
  return fs::status(path).permissions() & fs::perms::all;
}

TEST(UserFolder, MadeWithItsParentsForTheUserAlone) {
  qavtest::ScratchDir scratch{"qav-folder"};
  fs::permissions(scratch.path(), fs::perms(0755));
  const fs::path folder = scratch.path() / "a" / "b" / "qav-rummy";
  launcher::UserFolder{folder};
  EXPECT_TRUE(fs::is_directory(folder));
  for (const fs::path& made : {scratch.path() / "a", scratch.path() / "a" / "b", folder})
    EXPECT_EQ(permissionsOf(made), fs::perms::owner_all) << made;
  EXPECT_EQ(permissionsOf(scratch.path()), fs::perms(0755)) << "a folder already there is kept";
  EXPECT_TRUE(fs::is_empty(folder)) << "the write check leaves nothing behind";
  launcher::UserFolder{folder};  // a second start finds it made
}

TEST(UserFolder, OneThatCannotBeMadeOrWrittenIsNamed) {
  qavtest::ScratchDir scratch{"qav-folder"};
  spit(scratch.path() / "file", "x");
  fs::create_directory(scratch.path() / "readonly");
  fs::permissions(scratch.path() / "readonly", fs::perms(0500));
  struct Case {
    const char* name;
    fs::path folder;
    bool needsNonRoot;  // root writes in any folder
  };
  const Case cases[] = {
      {"below a file", scratch.path() / "file" / "qav-rummy", false},
      {"a file in its place", scratch.path() / "file", false},
      {"a folder without write permission", scratch.path() / "readonly", true},
      {"below a folder without write permission", scratch.path() / "readonly" / "qav-rummy", true},
  };
  for (const Case& c : cases) {
    if (c.needsNonRoot && geteuid() == 0) continue;
    try {
      launcher::UserFolder{c.folder};
      ADD_FAILURE() << c.name << ": no error";
    } catch (const LauncherError& e) {
      EXPECT_NE(std::string(e.what()).find(c.folder.string() + ": "), std::string::npos)
          << c.name << ": " << e.what();
    }
  }
  fs::permissions(scratch.path() / "readonly", fs::perms::owner_all);
}

// One start's filling of the folder; what it had to say.
std::vector<std::string> fill(const fs::path& shipped, const fs::path& folder) {
  return launcher::fillFolder(shipped, launcher::UserFolder(folder));
}

std::set<std::string> namesIn(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.insert(entry.path().filename().string());
  return names;
}

// The message a folder is refused with ("" when it is taken).
std::string refusal(const fs::path& folder) {
  try {
    launcher::UserFolder{folder};
  } catch (const LauncherError& e) {
    return e.what();
  }
  return "";
}

TEST(UserFolder, OneThatIsNotTheUsersAloneIsRefusedAndLeftAsItIs) {
  // Another user could change what the game reads, or swap a file for a
  // link that a save then writes through.
  struct Case {
    const char* name;
    bool needsRoot;  // to give a folder away
    std::function<void(const fs::path&)> make;
    std::string wrong;  // what the message says is wrong
  };
  const Case cases[] = {
      {"another user's", true,
       [](const fs::path& f) {
         ASSERT_EQ(::chown(f.c_str(), qavtest::kNobody, qavtest::kNobody), 0);
       },
       " belongs to nobody, not to you (root): "},
      {"writable by every user", false,
       [](const fs::path& f) { fs::permissions(f, fs::perms(0777)); },
       " can be written by every user (mode 0777): "},
      {"writable by every user, sticky", false,
       [](const fs::path& f) { fs::permissions(f, fs::perms(01777)); },
       " can be written by every user (mode 1777): "},
      {"writable by a group of other users", true,
       [](const fs::path& f) {
         ASSERT_EQ(::chown(f.c_str(), 0, qavtest::kNobody), 0);
         fs::permissions(f, fs::perms(0770));
       },
       " can be written by the group nogroup (mode 0770): "},
  };
  for (const Case& c : cases) {
    if (c.needsRoot && ::geteuid() != 0) continue;
    SCOPED_TRACE(c.name);
    qavtest::ScratchDir scratch{"qav-folder"};
    const fs::path folder = scratch.path() / "qav-rummy";
    fs::create_directory(folder);
    installtest::spit(folder / "QAV!.OPT", "theirs");
    c.make(folder);
    const std::string message = refusal(folder);
    EXPECT_EQ(message.find("the folder " + folder.string() + c.wrong), 0u) << message;
    EXPECT_EQ(namesIn(folder), std::set<std::string>{"QAV!.OPT"});
  }
}

TEST(UserFolder, NoFolderIsMadeInAFolderOfAnotherUser) {
  // Root started with a user's HOME: ~/.local, ~/.local/share and the folder
  // would be root's, and the user could use none of them.
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to give a home away";
  qavtest::ScratchDir home{"qav-home"};
  ASSERT_EQ(::chown(home.path().c_str(), qavtest::kNobody, qavtest::kNobody), 0);
  const std::string message = refusal(home.path() / ".local" / "share" / "qav-rummy");
  EXPECT_EQ(message,
            "will not make the folder " + (home.path() / ".local").string() + " in " +
                home.path().string() +
                ", which belongs to nobody, not to you (root): the game makes folders "
                "only in folders of your own.\n"
                "Start qav-rummy as nobody, or set XDG_DATA_HOME to a folder of your own.");
  EXPECT_TRUE(fs::is_empty(home.path()));
}

TEST(UserFolder, AnEmptyFolderBecomesPrivateAndOneInUseKeepsItsMode) {
  struct Case {
    const char* name;
    fs::perms mode;
    bool holdsAFile;
    fs::perms after;  // fs::perms::none: refused
  };
  const Case cases[] = {
      {"empty, made by an install", fs::perms(0755), false, fs::perms(0700)},
      {"empty, made with an open umask", fs::perms(0777), false, fs::perms(0700)},
      {"in use, readable by others", fs::perms(0755), true, fs::perms(0755)},
      {"in use, writable by others", fs::perms(0777), true, fs::perms::none},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qavtest::ScratchDir scratch{"qav-folder"};
    const fs::path folder = scratch.path() / "qav-rummy";
    fs::create_directory(folder);
    if (c.holdsAFile) installtest::spit(folder / "notes", "mine");
    fs::permissions(folder, c.mode);
    EXPECT_EQ(refusal(folder).empty(), c.after != fs::perms::none);
    EXPECT_EQ(permissionsOf(folder), c.after == fs::perms::none ? c.mode : c.after);
  }
}

// Shipped files of one release, in a folder of their own.
struct Release {
  qavtest::ScratchDir dir{"qav-shipped"};
  std::string opt, doc;
  Release(std::string o, std::string d) : opt(std::move(o)), doc(std::move(d)) {
    spit(dir.path() / "QAV!.OPT", opt);
    spit(dir.path() / "QAV!.DOC", doc);
  }
};

TEST(UserFolder, FirstStartCopiesBothFilesAndNothingElse) {
  const Release shipped("options 1\r\n", "documentation 1\r\n");
  qavtest::ScratchDir folder{"qav-user"};
  fill(shipped.dir.path(), folder.path());
  EXPECT_EQ(slurp(folder.path() / "QAV!.OPT"), shipped.opt);
  EXPECT_EQ(slurp(folder.path() / "QAV!.DOC"), shipped.doc);
  // No temporary file is left over.
  EXPECT_EQ(namesIn(folder.path()),
            (std::set<std::string>{"QAV!.OPT", "QAV!.DOC", ".QAV!.DOC.shipped"}));
}

TEST(UserFolder, AStartAfterAnUpgradeKeepsWhatTheUserMade) {
  // What the user's folder holds when a newer release starts for the first time.
  enum class Before { kOlderStart, kDocEdited, kDocByHand, kDocLinked, kOptEdited, kOptLinked };
  struct Case {
    const char* name;
    Before before;
    const char* doc;  // what QAV!.DOC then holds: "new", "old", or the user's text
    const char* opt;  // what QAV!.OPT then holds: "new", "old", or the user's text
  };
  const Case cases[] = {
      {"an older start: its documentation follows", Before::kOlderStart, "new", "old"},
      {"documentation edited", Before::kDocEdited, "my notes\r\n", "old"},
      {"documentation put there by hand", Before::kDocByHand, "my own\r\n", "new"},
      {"documentation a link", Before::kDocLinked, "linked\r\n", "old"},
      {"options edited", Before::kOptEdited, "new", "my options\r\n"},
      {"options a link that leads nowhere", Before::kOptLinked, "new", ""},
  };
  const Release older("options 1\r\n", "documentation 1\r\n");
  const Release newer("options 2\r\n", "documentation 2\r\n");
  for (const Case& c : cases) {
    qavtest::ScratchDir folder{"qav-user"};
    const fs::path doc = folder.path() / "QAV!.DOC";
    const fs::path opt = folder.path() / "QAV!.OPT";
    if (c.before != Before::kDocByHand) fill(older.dir.path(), folder.path());
    switch (c.before) {
      case Before::kOlderStart:
        break;
      case Before::kDocEdited:
        spit(doc, "my notes\r\n");
        break;
      case Before::kDocByHand:
        spit(doc, "my own\r\n");
        break;
      case Before::kDocLinked:
        spit(folder.path() / "elsewhere", "linked\r\n");
        fs::remove(doc);
        fs::create_symlink("elsewhere", doc);
        break;
      case Before::kOptEdited:
        spit(opt, "my options\r\n");
        break;
      case Before::kOptLinked:
        fs::remove(opt);
        fs::create_symlink("nowhere", opt);
        break;
    }
    fill(newer.dir.path(), folder.path());

    const std::string docWanted = std::string(c.doc) == "new"   ? newer.doc
                                  : std::string(c.doc) == "old" ? older.doc
                                                                : c.doc;
    const std::string optWanted = std::string(c.opt) == "new"   ? newer.opt
                                  : std::string(c.opt) == "old" ? older.opt
                                                                : c.opt;
    EXPECT_EQ(slurp(doc), docWanted) << c.name;
    EXPECT_EQ(slurp(opt), optWanted) << c.name;
    // A link stays a link: the user's arrangement stands.
    EXPECT_EQ(fs::is_symlink(doc), c.before == Before::kDocLinked) << c.name;
    EXPECT_EQ(fs::is_symlink(opt), c.before == Before::kOptLinked) << c.name;
  }
}

TEST(UserFolder, ADocumentationEqualToTheShippedOneFollowsLaterReleases) {
  // Copied by hand, but the very text shipped: it is the shipped one, so the
  // next release replaces it.
  const Release first("options\r\n", "documentation 1\r\n");
  const Release second("options\r\n", "documentation 2\r\n");
  qavtest::ScratchDir folder{"qav-user"};
  spit(folder.path() / "QAV!.DOC", first.doc);
  fill(first.dir.path(), folder.path());
  fill(second.dir.path(), folder.path());
  EXPECT_EQ(slurp(folder.path() / "QAV!.DOC"), second.doc);
  // Deleted, it comes back.
  fs::remove(folder.path() / "QAV!.DOC");
  fill(second.dir.path(), folder.path());
  EXPECT_EQ(slurp(folder.path() / "QAV!.DOC"), second.doc);
}

TEST(UserFolder, OddFilesInTheFolderNeitherBlockNorFillMemory) {
  const Release shipped("options\r\n", "documentation\r\n");
  // A pipe as the note: opening it to read would wait for a writer forever.
  {
    qavtest::ScratchDir folder{"qav-user"};
    fill(shipped.dir.path(), folder.path());
    fs::remove(folder.path() / ".QAV!.DOC.shipped");
    ASSERT_EQ(::mkfifo((folder.path() / ".QAV!.DOC.shipped").c_str(), 0600), 0);
    spit(folder.path() / "QAV!.DOC", "my notes\r\n");
    fill(shipped.dir.path(), folder.path());
    EXPECT_EQ(slurp(folder.path() / "QAV!.DOC"), "my notes\r\n");
  }
  // A documentation far larger than anything shipped is the user's: only its
  // beginning is looked at.
  {
    qavtest::ScratchDir folder{"qav-user"};
    const fs::path doc = folder.path() / "QAV!.DOC";
    spit(doc, "big");
    fs::resize_file(doc, std::uintmax_t{1} << 34);  // sparse: 16 GiB of nothing
    fill(shipped.dir.path(), folder.path());
    EXPECT_EQ(fs::file_size(doc), std::uintmax_t{1} << 34);
    const std::optional<std::string> head = launcher::readFile(doc);
    ASSERT_TRUE(head.has_value());
    EXPECT_LE(head->size(), launcher::kMaxReadBytes + (1 << 14));
  }
}

TEST(UserFolder, ANoteThatCannotBeUsedStopsNothingAndIsNamed) {
  // The note only records which documentation was shipped: whatever is wrong
  // with it, the start goes on, says what, and leaves QAV!.DOC alone.
  const Release older("options\r\n", "documentation 1\r\n");
  const Release newer("options\r\n", "documentation 2\r\n");
  fs::permissions(newer.dir.path(), fs::perms(0755));  // for the other user too
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> spoil;  // the note's path
    std::string problem;                         // what the notice says of it
    bool asOtherUser;                            // root reads any file
  };
  const Case cases[] = {
      {"a folder", [](const fs::path& n) { fs::create_directories(n / "inside"); },
       "the note {} is not a regular file", false},
      {"unreadable",
       [](const fs::path& n) {
         spit(n, "0123456789abcdef 17\n");
         fs::permissions(n, fs::perms::none);
       },
       "cannot read {}: Permission denied", true},
  };
  for (const Case& c : cases) {
    for (const bool docThere : {true, false}) {
      SCOPED_TRACE(std::string(c.name) +
                   (docThere ? ", documentation there" : ", no documentation"));
      qavtest::ScratchDir folder{"qav-user"};
      const fs::path note = folder.path() / ".QAV!.DOC.shipped";
      const fs::path doc = folder.path() / "QAV!.DOC";
      fill(older.dir.path(), folder.path());
      fs::remove(note);
      if (!docThere) fs::remove(doc);
      c.spoil(note);
      std::string problem = c.problem;
      problem.replace(problem.find("{}"), 2, note.string());
      const std::string expected =
          problem + ", so QAV!.DOC there is not kept up to date with the package.";
      const auto start = [&] {
        std::string out;
        try {
          for (const std::string& notice : fill(newer.dir.path(), folder.path())) out += notice;
        } catch (const LauncherError& e) {
          out = std::string("stopped: ") + e.what();
        }
        return out;
      };
      const std::string notices =
          c.asOtherUser ? qavtest::inChildAsUser(folder.path(), start) : start();
      EXPECT_EQ(notices, expected);
      // Present, the documentation stays; missing, it comes back.
      EXPECT_EQ(slurp(doc), docThere ? older.doc : newer.doc);
    }
  }
}

TEST(UserFolder, ACopyKilledAtAnyMomentLeavesNothingBehind) {
  // A first start is killed while it copies the files, again and again. A
  // file is there whole or not at all; a signal that can be held back waits
  // until the temporary file is gone, and what a SIGKILL left, the next
  // start clears.
  const fs::path data = fs::path(QAV_SOURCE_DIR) / "data";
  const std::set<std::string> files = {"QAV!.OPT", "QAV!.DOC", ".QAV!.DOC.shipped"};
  std::mt19937 rng(18);
  for (const int sig : {SIGTERM, SIGKILL}) {
    SCOPED_TRACE(strsignal(sig));
    qavtest::ScratchDir folder{"qav-user"};
    for (int round = 0; round < 100; ++round) {
      const pid_t pid = ::fork();
      if (pid == 0) {
        for (;;) {
          for (const std::string& name : files) ::unlink((folder.path() / name).c_str());
          fill(data, folder.path());
        }
      }
      std::this_thread::sleep_for(std::chrono::microseconds(rng() % 4000));
      ::kill(pid, sig);
      int status = 0;
      ::waitpid(pid, &status, 0);
      ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << status;
      for (const std::string& name : namesIn(folder.path())) {
        if (files.count(name) == 1) {
          if (name != ".QAV!.DOC.shipped") {
            ASSERT_EQ(slurp(folder.path() / name), slurp(data / name)) << name;
          }
        } else {
          // Only a kill that cannot be held back may leave a temporary file.
          ASSERT_EQ(sig, SIGKILL) << "round " << round << " left " << name;
          ASSERT_TRUE(name.starts_with(".QAV!.OPT.tmp-") || name.starts_with(".QAV!.DOC.tmp-") ||
                      name.starts_with("..QAV!.DOC.shipped.tmp-"))
              << name;
        }
      }
    }
    fill(data, folder.path());
    EXPECT_EQ(namesIn(folder.path()), files);
  }
}

TEST(UserFolder, AMissingShippedFileIsAnIncompleteInstallation) {
  const Release shipped("options\r\n", "documentation\r\n");
  for (const char* name : {"QAV!.OPT", "QAV!.DOC"}) {
    qavtest::ScratchDir folder{"qav-user"};
    qavtest::ScratchDir broken{"qav-shipped"};
    fs::copy(shipped.dir.path(), broken.path());
    fs::remove(broken.path() / name);
    try {
      fill(broken.path(), folder.path());
      ADD_FAILURE() << name << ": no error";
    } catch (const LauncherError& e) {
      EXPECT_NE(std::string(e.what()).find((broken.path() / name).string()), std::string::npos)
          << e.what();
      EXPECT_NE(std::string(e.what()).find("incomplete"), std::string::npos) << e.what();
    }
  }
}

TEST(UserFolder, AWriteThatFailsLeavesNoTemporaryFile) {
  qavtest::ScratchDir folder{"qav-user"};
  // A folder cannot be replaced by a file.
  fs::create_directories(folder.path() / "QAV!.OPT" / "inside");
  const launcher::UserFolder open(folder.path());
  EXPECT_THROW(launcher::writeEntry(open.fd(), "QAV!.OPT", "bytes", open.path() / "QAV!.OPT"),
               LauncherError);
  EXPECT_EQ(namesIn(folder.path()), std::set<std::string>{"QAV!.OPT"});
}

}  // namespace
