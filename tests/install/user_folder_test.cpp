// The launcher's rules for the per-user folder, in-process: which folder the
// environment names, making it, and how the shipped files come into it (the
// options never replaced, the documentation following a newer shipped one
// only while the user has not changed it).
#include "launcher/user_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "launcher/data_home.h"
#include "launcher/error.h"
#include "launcher/files.h"
#include "tests/common/scratch_dir.h"
#include "tests/install/stage.h"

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
  launcher::makeFolder(folder);
  EXPECT_TRUE(fs::is_directory(folder));
  for (const fs::path& made : {scratch.path() / "a", scratch.path() / "a" / "b", folder})
    EXPECT_EQ(permissionsOf(made), fs::perms::owner_all) << made;
  EXPECT_EQ(permissionsOf(scratch.path()), fs::perms(0755)) << "a folder already there is kept";
  EXPECT_TRUE(fs::is_empty(folder)) << "the write check leaves nothing behind";
  launcher::makeFolder(folder);  // a second start finds it made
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
      launcher::makeFolder(c.folder);
      ADD_FAILURE() << c.name << ": no error";
    } catch (const LauncherError& e) {
      EXPECT_NE(std::string(e.what()).find(c.folder.string() + ": "), std::string::npos)
          << c.name << ": " << e.what();
    }
  }
  fs::permissions(scratch.path() / "readonly", fs::perms::owner_all);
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

std::set<std::string> namesIn(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.insert(entry.path().filename().string());
  return names;
}

TEST(UserFolder, FirstStartCopiesBothFilesAndNothingElse) {
  const Release shipped("options 1\r\n", "documentation 1\r\n");
  qavtest::ScratchDir folder{"qav-user"};
  launcher::fillFolder(shipped.dir.path(), folder.path());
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
    if (c.before != Before::kDocByHand) launcher::fillFolder(older.dir.path(), folder.path());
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
    launcher::fillFolder(newer.dir.path(), folder.path());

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
  launcher::fillFolder(first.dir.path(), folder.path());
  launcher::fillFolder(second.dir.path(), folder.path());
  EXPECT_EQ(slurp(folder.path() / "QAV!.DOC"), second.doc);
  // Deleted, it comes back.
  fs::remove(folder.path() / "QAV!.DOC");
  launcher::fillFolder(second.dir.path(), folder.path());
  EXPECT_EQ(slurp(folder.path() / "QAV!.DOC"), second.doc);
}

TEST(UserFolder, OddFilesInTheFolderNeitherBlockNorFillMemory) {
  const Release shipped("options\r\n", "documentation\r\n");
  // A pipe as the note: opening it to read would wait for a writer forever.
  {
    qavtest::ScratchDir folder{"qav-user"};
    launcher::fillFolder(shipped.dir.path(), folder.path());
    fs::remove(folder.path() / ".QAV!.DOC.shipped");
    ASSERT_EQ(::mkfifo((folder.path() / ".QAV!.DOC.shipped").c_str(), 0600), 0);
    spit(folder.path() / "QAV!.DOC", "my notes\r\n");
    launcher::fillFolder(shipped.dir.path(), folder.path());
    EXPECT_EQ(slurp(folder.path() / "QAV!.DOC"), "my notes\r\n");
  }
  // A documentation far larger than anything shipped is the user's: only its
  // beginning is looked at.
  {
    qavtest::ScratchDir folder{"qav-user"};
    const fs::path doc = folder.path() / "QAV!.DOC";
    spit(doc, "big");
    fs::resize_file(doc, std::uintmax_t{1} << 34);  // sparse: 16 GiB of nothing
    launcher::fillFolder(shipped.dir.path(), folder.path());
    EXPECT_EQ(fs::file_size(doc), std::uintmax_t{1} << 34);
    const std::optional<std::string> head = launcher::readFile(doc);
    ASSERT_TRUE(head.has_value());
    EXPECT_LE(head->size(), launcher::kMaxReadBytes + (1 << 14));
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
      launcher::fillFolder(broken.path(), folder.path());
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
  // A folder that is not empty cannot be renamed over.
  fs::create_directories(folder.path() / "QAV!.OPT" / "inside");
  EXPECT_THROW(launcher::writeFileAtomically(folder.path(), "QAV!.OPT", "bytes"), LauncherError);
  EXPECT_EQ(namesIn(folder.path()), std::set<std::string>{"QAV!.OPT"});
}

}  // namespace
