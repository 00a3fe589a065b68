// The installed command with a folder that is not the user's alone, or with
// odd text from outside: it names the folder and what is wrong and starts
// nothing; root with another user's HOME makes no folder there; control bytes
// in XDG_DATA_HOME or an argument reach the terminal escaped; a note of the
// shipped documentation that is in the way is named, and the game starts.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "tests/e2e/harness.h"
#include "tests/install/stage.h"
#include "tests/options/test_files.h"

namespace {

namespace fs = std::filesystem;
using e2e::Terminal;
using e2e::TerminalOptions;
using installtest::spit;
using installtest::Stage;

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// A home of the test's own, and the options of a start from "/" with it.
struct Home {
  qavtest::ScratchDir dir{"qav-home"};
  // The command would otherwise inherit the tester's own XDG_DATA_HOME and use that folder instead
  // of the one under the scratch home. Cases that need the variable set it in their options.
  Home() { unsetenv("XDG_DATA_HOME"); }
  // The wide screen keeps a message with long paths on one row, which the checks by row number
  // depend on.
  TerminalOptions options() const {
    return TerminalOptions().inDir("/").withSize(25, 200).withEnv("HOME", dir.path().string());
  }
};

TEST(FolderRules, AFolderNotTheUsersAloneStartsNothing) {
  struct Case {
    const char* name;
    // Giving a folder to another user takes root, so without it these cases are passed over and
    // only the last one runs.
    bool needsRoot;
    // Makes the data home (XDG_DATA_HOME); returns the first line expected.
    std::function<std::string(const fs::path&)> make;
  };
  // An empty string from make marks the case without XDG_DATA_HOME: its expected message depends
  // on the home folder and is put together in the loop. The other cases build a data home and
  // return their message themselves.
  const Case cases[] = {
      {"root with a user's HOME and no ~/.local yet", true,
       [](const fs::path&) { return std::string(); }},
      {"a folder of another user", true,
       [](const fs::path& xdg) {
         fs::create_directories(xdg / "qav-rummy");
         if (::chown((xdg / "qav-rummy").c_str(), qavtest::kNobody, qavtest::kNobody) != 0)
           ADD_FAILURE() << "chown";
         return "qav-rummy: the folder " + (xdg / "qav-rummy").string() +
                " belongs to nobody, not to you (root): another user could change what the game "
                "reads and writes there.";
       }},
      {"a folder every user may write in", false,
       [](const fs::path& xdg) {
         fs::create_directories(xdg / "qav-rummy");
         spit(xdg / "qav-rummy" / "QAV!.OPT", "not yours\r\n");
         // The mode is set in a step of its own because the umask would take bits away from a
         // folder just created.
         fs::permissions(xdg / "qav-rummy", fs::perms(0777));
         return "qav-rummy: the folder " + (xdg / "qav-rummy").string() +
                " can be written by every user (mode 0777): another user could change what the "
                "game reads and writes there.";
       }},
  };
  Stage stage;
  for (const Case& c : cases) {
    if (c.needsRoot && ::geteuid() != 0) continue;
    SCOPED_TRACE(c.name);
    Home home;
    TerminalOptions options = home.options();
    std::string first = c.make(home.dir.path() / "data");
    // XDG_DATA_HOME stays unset here, so the command turns to .local in the home, which now
    // belongs to someone else. The message must name .local, the first folder missing on the way,
    // and not the game's folder deeper down.
    if (first.empty()) {
      // The user's home, and root starting the command with it.
      ASSERT_EQ(::chown(home.dir.path().c_str(), qavtest::kNobody, qavtest::kNobody), 0);
      first = "qav-rummy: will not make the folder " + (home.dir.path() / ".local").string() +
              " in " + home.dir.path().string() +
              ", which belongs to nobody, not to you (root): the game makes folders only in "
              "folders of your own.";
    } else {
      options.withEnv("XDG_DATA_HOME", (home.dir.path() / "data").string());
    }
    // The paths are collected after the case has been set up and before the start, so that
    // anything the command adds or removes makes the two sets differ.
    std::set<fs::path> made;
    for (const auto& entry : fs::recursive_directory_iterator(home.dir.path()))
      made.insert(entry.path());
    Terminal t(stage.command().string(), options);
    EXPECT_EQ(t.waitExit(), 1) << t.dump();
    // Only the start of the first row is compared; the second row has to tell the user the way
    // out.
    EXPECT_EQ(t.text(1).substr(0, first.size()), first) << t.dump();
    EXPECT_TRUE(contains(t.text(2), "set XDG_DATA_HOME to a folder of your own")) << t.dump();
    std::set<fs::path> after;
    for (const auto& entry : fs::recursive_directory_iterator(home.dir.path()))
      after.insert(entry.path());
    EXPECT_EQ(after, made) << "nothing is made or changed";
  }
}

TEST(FolderRules, TextFromOutsideReachesTheTerminalEscaped) {
  Stage stage;
  Home home;
  // A title sequence, a switch to red and a lone byte 0x9b, which is not UTF-8 by itself. There is
  // no slash in it, so it can serve as the name of one folder.
  const std::string odd = "\x1b]0;pwned\x07\x1b[31mred\x9b";
  // The control characters are shown as escapes, but the stray byte appears as the replacement
  // character U+FFFD, unlike in a stored name, where it would be kept as an escape.
  const std::string shown = "\\x1b]0;pwned\\x07\\x1b[31mred\xEF\xBF\xBD";
  const fs::path xdg = home.dir.path() / odd;
  fs::create_directories(xdg);
  // A regular file where the folder belongs makes the start fail with an error that quotes the
  // whole path.
  spit(xdg / "qav-rummy", "a file in the folder's place\n");
  const std::string escaped = home.dir.path().string() + "/" + shown + "/qav-rummy";
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::string expected;  // on the screen
  };
  // The same text comes in by two ways, through the environment and as an argument, and goes out
  // in an error and in the usage.
  const Case cases[] = {
      {"in an error", {}, "qav-rummy: cannot make the folder " + escaped + ": Not a directory"},
      {"in the usage", {"--help"}, "  " + escaped},
      {"an argument", {odd}, "qav-rummy: unexpected argument '" + shown + "'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TerminalOptions options = home.options().withEnv("XDG_DATA_HOME", xdg.string());
    options.args = c.args;
    Terminal t(stage.command().string(), options);
    // The cases include both errors and --help, so the exit status isn't fixed beyond not being
    // -1.
    EXPECT_NE(t.waitExit(), -1) << t.dump();
    EXPECT_TRUE(contains(t.dump(), c.expected)) << t.dump();
    // Searching the text can't show that a colour sequence was obeyed, since it leaves no letters
    // behind; the colour of each cell does.
    for (int row = 1; row <= t.rows(); ++row)
      for (int col = 1; col <= t.cols(); ++col)
        ASSERT_NE(t.cell(row, col).fg, 4) << "turned red at " << row << ", " << col;
  }
}

TEST(FolderRules, ANoteInTheWayIsNamedAndTheGameStarts) {
  Stage stage;
  Home home;
  const fs::path folder = home.dir.path() / ".local" / "share" / "qav-rummy";
  // A folder stands where the note's file belongs, and it isn't empty, so neither removing nor
  // replacing it as a file can succeed.
  fs::create_directories(folder / ".QAV!.DOC.shipped" / "inside");
  // Without this the mode would depend on the umask, and a folder others may write in is refused
  // before the game starts, as the first test shows.
  fs::permissions(folder, fs::perms(0700));
  Terminal t(stage.command().string(), home.options());
  // The key is sent only once the menu is up, and a game that never gets there ends the test here.
  ASSERT_TRUE(t.waitFor([&] { return contains(t.dump(), "Enter Selection No."); })) << t.dump();
  // The blocked note doesn't keep the documentation itself from being put in the folder.
  EXPECT_TRUE(fs::exists(folder / "QAV!.DOC"));
  t.sendText("5");
  EXPECT_EQ(t.waitExit(), 0) << t.dump();
  // Looked for after the exit, on what the terminal then shows, so the message must outlast the
  // game's own screen.
  EXPECT_TRUE(contains(
      t.dump(),
      "qav-rummy: the note " + (folder / ".QAV!.DOC.shipped").string() +
          " is not a regular file, so QAV!.DOC there is not kept up to date with the package."))
      << t.dump();
}

}  // namespace
