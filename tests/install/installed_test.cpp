// The installed command as a new user meets it: started from another folder
// with an empty home, it makes the per-user folder with both files and starts
// the menu there, which leads into the installed game and back; a second start
// keeps the user's options; a folder it cannot use starts nothing; the
// options by their exit status; the installed tree holds the package's files
// only (the licence in Debian's form among them) and works wherever it is
// moved; installed for one user, the user's folder is theirs alone.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/harness.h"
#include "tests/install/stage.h"

namespace {

namespace fs = std::filesystem;
using console::ext;
using e2e::Terminal;
using e2e::TerminalOptions;
using installtest::slurp;
using installtest::spit;
using installtest::Stage;

const fs::path kData = fs::path(QAV_SOURCE_DIR) / "data";

bool atMainMenu(Terminal& t) {
  return t.waitText(10, 7, "1. Play QAV!") && t.waitText(18, 10, "Enter Selection No.");
}

// An empty home of the test's own; XDG_DATA_HOME unset unless a case sets it.
struct Home {
  qavtest::ScratchDir dir{"qav-home"};
  Home() { unsetenv("XDG_DATA_HOME"); }
  fs::path folder() const { return dir.path() / ".local" / "share" / "qav-rummy"; }
  TerminalOptions options() const {
    return TerminalOptions().inDir("/").withEnv("HOME", dir.path().string());
  }
};

// From the Play Options of a new game back to the menu: F8 at the table (an
// F8 that meets a press-any-key wait of the computer's first turn is taken as
// that key, so it is pressed again).
void backToMenu(Terminal& t, const std::string& playerName) {
  t.sendKey(console::ch('\r'));
  ASSERT_TRUE(t.waitText(20, 3, playerName)) << t.dump();
  bool asked = false;
  for (int i = 0; i < 5 && !asked; ++i) {
    t.sendKey(ext(console::sc::f(8)));
    asked = t.waitText(1, 15, "Exit to DOS", std::chrono::seconds(1));
  }
  ASSERT_TRUE(asked) << t.dump();
  t.sendText("y");
  ASSERT_TRUE(atMainMenu(t)) << t.dump();
}

// Leaves the menu by choice 5 and checks the terminal is given back as found.
void leave(Terminal& t) {
  t.sendText("5");
  EXPECT_EQ(t.waitExit(), 0);
  EXPECT_EQ(t.notRestored(), "") << t.dump();
}

TEST(Installed, FirstStartMakesTheFolderAndPlaysFromIt) {
  Stage stage;
  Home home;
  Terminal t(stage.command().string(), home.options());
  ASSERT_TRUE(atMainMenu(t)) << t.dump();
  EXPECT_EQ(slurp(home.folder() / "QAV!.OPT"), slurp(kData / "QAV!.OPT"));
  EXPECT_EQ(slurp(home.folder() / "QAV!.DOC"), slurp(kData / "QAV!.DOC"));
  EXPECT_EQ(fs::status(home.folder()).permissions() & fs::perms::all, fs::perms::owner_all);

  // The menu starts the installed game beside it, which reads the user's
  // options there, and the game leads back.
  t.sendText("1");
  ASSERT_TRUE(t.waitText(1, 14, "Play Options")) << t.dump();
  backToMenu(t, "Player");
  leave(t);
}

TEST(Installed, SecondStartKeepsTheUsersOptions) {
  Stage stage;
  Home home;
  {
    Terminal first(stage.command().string(), home.options());
    ASSERT_TRUE(atMainMenu(first)) << first.dump();
    leave(first);
  }
  std::string mine = slurp(home.folder() / "QAV!.OPT");
  ASSERT_FALSE(mine.empty());
  mine.replace(mine.find("Player"), 6, "Mine  ");
  spit(home.folder() / "QAV!.OPT", mine);

  Terminal second(stage.command().string(), home.options());
  ASSERT_TRUE(atMainMenu(second)) << second.dump();
  EXPECT_EQ(slurp(home.folder() / "QAV!.OPT"), mine);
  // The game reads the user's file.
  second.sendText("1");
  ASSERT_TRUE(second.waitText(9, 25, "Mine")) << second.dump();
  backToMenu(second, "Mine");
  leave(second);
}

TEST(Installed, FolderFollowsXdgDataHome) {
  struct Case {
    const char* name;
    std::string xdg;  // relative to the scratch folder when it starts with '/'
    bool inHome;      // the default under HOME is expected
  };
  const Case cases[] = {
      {"absolute", "/data", false},
      {"empty", "", true},
      {"relative, ignored", "data", true},
  };
  Stage stage;
  for (const Case& c : cases) {
    Home home;
    qavtest::ScratchDir elsewhere{"qav-xdg"};
    const std::string xdg = c.xdg.starts_with("/") ? (elsewhere.path().string() + c.xdg) : c.xdg;
    const fs::path expected = c.inHome ? home.folder() : fs::path(xdg) / "qav-rummy";
    Terminal t(stage.command().string(), home.options().withEnv("XDG_DATA_HOME", xdg));
    ASSERT_TRUE(atMainMenu(t)) << c.name << "\n" << t.dump();
    EXPECT_TRUE(fs::exists(expected / "QAV!.OPT")) << c.name;
    EXPECT_TRUE(fs::exists(expected / "QAV!.DOC")) << c.name;
    leave(t);
  }
}

TEST(Installed, AFolderItCannotUseStartsNothing) {
  Stage stage;
  Home home;
  qavtest::ScratchDir scratch{"qav-xdg"};
  spit(scratch.path() / "file", "not a folder\n");
  fs::create_directory(scratch.path() / "taken");
  spit(scratch.path() / "taken" / "qav-rummy", "not a folder either\n");
  struct Case {
    fs::path xdg;
  };
  const Case cases[] = {{scratch.path() / "file"}, {scratch.path() / "taken"}};
  for (const Case& c : cases) {
    const std::string folder = (c.xdg / "qav-rummy").string();
    Terminal t(stage.command().string(),
               home.options().withSize(25, 200).withEnv("XDG_DATA_HOME", c.xdg.string()));
    EXPECT_EQ(t.waitExit(), 1) << folder;
    EXPECT_EQ(t.text(1).find("qav-rummy: cannot make the folder " + folder + ": Not a directory"),
              0u)
        << t.dump();
    EXPECT_NE(t.text(2).find("XDG_DATA_HOME"), std::string::npos) << t.dump();
    EXPECT_FALSE(fs::exists(home.folder())) << folder;
  }
}

TEST(Installed, OptionsByTheirExitStatus) {
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string firstLine;
  };
  const Case cases[] = {
      {{"--help"}, 0, "Usage: qav-rummy [-h | --help | --version | --history [N]]"},
      {{"-h"}, 0, "Usage: qav-rummy [-h | --help | --version | --history [N]]"},
      {{"--version"}, 0, std::string("qav-rummy ") + QAV_VERSION},
      {{"--bogus"}, 2, "qav-rummy: unknown option '--bogus'"},
      {{"-x"}, 2, "qav-rummy: unknown option '-x'"},
      {{"extra"}, 2, "qav-rummy: unexpected argument 'extra'"},
  };
  Stage stage;
  for (const Case& c : cases) {
    Home home;
    TerminalOptions options = home.options().withSize(25, 100);
    options.args = c.args;
    Terminal t(stage.command().string(), options);
    EXPECT_EQ(t.waitExit(), c.status) << c.args[0];
    EXPECT_EQ(t.text(1).substr(0, c.firstLine.size()), c.firstLine) << t.dump();
    // Nothing was made or started.
    EXPECT_FALSE(fs::exists(home.folder())) << c.args[0];
  }
}

// Every file the install put down, relative to the DESTDIR.
std::set<std::string> installedFiles(const fs::path& root) {
  std::set<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(root))
    if (!entry.is_directory()) files.insert(fs::relative(entry.path(), root).string());
  return files;
}

TEST(Installed, InstallsThePackageFilesOnly) {
  Stage stage;
  const std::set<std::string> expected = {
      "usr/bin/qav-rummy",
      "usr/libexec/qav-rummy/qavmenu",
      "usr/libexec/qav-rummy/qav",
      "usr/libexec/qav-rummy/qavopt",
      "usr/share/games/qav-rummy/QAV!.OPT",
      "usr/share/games/qav-rummy/QAV!.DOC",
      "usr/share/man/man6/qav-rummy.6.gz",
      "usr/share/applications/qav-rummy.desktop",
      "usr/share/icons/hicolor/scalable/apps/qav-rummy.svg",
      "usr/share/doc/qav-rummy/copyright",
      "usr/share/doc/qav-rummy/changelog.gz",
  };
  EXPECT_EQ(installedFiles(stage.root()), expected);
  // Copied as they are (the icon is checked as XML by the test
  // install.DesktopEntryAndIconAreValid).
  struct Copied {
    const char* installed;
    const char* source;
  };
  const Copied copies[] = {
      {"share/games/qav-rummy/QAV!.OPT", "QAV!.OPT"},
      {"share/games/qav-rummy/QAV!.DOC", "QAV!.DOC"},
      {"share/icons/hicolor/scalable/apps/qav-rummy.svg", "qav-rummy.svg"},
      {"share/doc/qav-rummy/copyright", "copyright"},
  };
  for (const Copied& c : copies)
    EXPECT_TRUE(slurp(stage.usr() / c.installed) == slurp(kData / c.source)) << c.installed;

  // gzip -9n: deflate, no file name or time stored, best compression.
  const std::string page = slurp(stage.usr() / "share/man/man6/qav-rummy.6.gz");
  ASSERT_GE(page.size(), 10u);
  EXPECT_EQ(page.substr(0, 8), std::string("\x1f\x8b\x08\x00\x00\x00\x00\x00", 8));
  EXPECT_EQ(page[8], '\x02');

  const std::string desktop = slurp(stage.usr() / "share/applications/qav-rummy.desktop");
  for (const char* line :
       {"Exec=qav-rummy\n", "Icon=qav-rummy\n", "Terminal=true\n", "Categories=Game;CardGame;\n"})
    EXPECT_NE(desktop.find(line), std::string::npos) << line;
}

// The paragraphs of a Debian copyright file, each as its fields; a field's
// continuation lines are joined to it by line ends, with a lone "." standing
// for an empty line, as the format writes them.
using Paragraph = std::vector<std::pair<std::string, std::string>>;
std::vector<Paragraph> paragraphs(const std::string& text) {
  std::vector<Paragraph> result(1);
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty()) {
      if (!result.back().empty()) result.emplace_back();
    } else if (line[0] == ' ' && !result.back().empty()) {
      result.back().back().second += "\n" + (line == " ." ? std::string() : line.substr(1));
    } else {
      const size_t colon = line.find(':');
      const size_t value = line.find_first_not_of(' ', colon + 1);
      result.back().emplace_back(line.substr(0, colon),
                                 value == std::string::npos ? "" : line.substr(value));
    }
  }
  if (result.back().empty()) result.pop_back();
  return result;
}

std::string field(const Paragraph& p, const std::string& name) {
  for (const auto& [key, value] : p)
    if (key == name) return value;
  return "";
}

TEST(Installed, CopyrightFileStatesTheLicenceOfLicenseFile) {
  Stage stage;
  const std::vector<Paragraph> copyright =
      paragraphs(slurp(stage.usr() / "share/doc/qav-rummy/copyright"));
  ASSERT_EQ(copyright.size(), 3u);
  EXPECT_EQ(field(copyright[0], "Format"),
            "https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/");
  EXPECT_EQ(field(copyright[0], "Upstream-Name"), "qav-rummy");
  EXPECT_EQ(field(copyright[1], "Files"), "*");
  EXPECT_EQ(field(copyright[1], "Copyright"), "the qav-rummy authors");
  EXPECT_EQ(field(copyright[1], "License"), "MIT");

  // The licence's own paragraph holds the text of LICENSE after its title and
  // copyright line, word for word.
  const std::string license = slurp(fs::path(QAV_SOURCE_DIR) / "LICENSE");
  EXPECT_TRUE(license.starts_with("MIT License\n\nCopyright the qav-rummy authors\n\n"));
  const size_t text = license.find("Permission is hereby granted");
  ASSERT_NE(text, std::string::npos);
  EXPECT_EQ(field(copyright[2], "License"),
            "MIT\n" + license.substr(text, license.size() - text - 1));
}

TEST(Installed, InstalledForOneUserTheFolderIsTheUsersAlone) {
  // With the prefix ~/.local, share/qav-rummy/ is the user's own folder: the
  // install leaves it to the command, which makes it for the user alone, and
  // deleting it to start afresh brings it back whole at the next start.
  Home home;
  const fs::path prefix = home.dir.path() / ".local";
  Stage::installInto(prefix);
  EXPECT_FALSE(fs::exists(home.folder()));
  for (const char* start : {"first start", "after the folder was deleted"}) {
    Terminal t((prefix / "bin" / "qav-rummy").string(), home.options());
    ASSERT_TRUE(atMainMenu(t)) << start << "\n" << t.dump();
    EXPECT_EQ(slurp(home.folder() / "QAV!.OPT"), slurp(kData / "QAV!.OPT")) << start;
    EXPECT_EQ(slurp(home.folder() / "QAV!.DOC"), slurp(kData / "QAV!.DOC")) << start;
    EXPECT_EQ(fs::status(home.folder()).permissions() & fs::perms::all, fs::perms::owner_all)
        << start;
    leave(t);
    fs::remove_all(home.folder());
  }
}

TEST(Installed, InstalledForOneUserAReinstallKeepsTheUsersOptions) {
  Home home;
  const fs::path prefix = home.dir.path() / ".local";
  Stage::installInto(prefix);
  {
    Terminal first((prefix / "bin" / "qav-rummy").string(), home.options());
    ASSERT_TRUE(atMainMenu(first)) << first.dump();
    leave(first);
  }
  spit(home.folder() / "QAV!.OPT",
       "1,2,3,15,15,15\r\n100,25,10,25,100,100\r\n0,0,\"Mine   \"\r\n\x1a");
  const std::string mine = slurp(home.folder() / "QAV!.OPT");
  Stage::installInto(prefix);
  Terminal second((prefix / "bin" / "qav-rummy").string(), home.options());
  ASSERT_TRUE(atMainMenu(second)) << second.dump();
  EXPECT_EQ(slurp(home.folder() / "QAV!.OPT"), mine);
  EXPECT_EQ(slurp(home.folder() / "QAV!.DOC"), slurp(kData / "QAV!.DOC"));
  leave(second);
}

TEST(Installed, MovedTreeStillPlays) {
  Stage stage;
  Home home;
  const fs::path moved = stage.root() / "somewhere" / "else";
  fs::create_directories(moved.parent_path());
  fs::rename(stage.usr(), moved);
  Terminal t((moved / "bin" / "qav-rummy").string(), home.options());
  ASSERT_TRUE(atMainMenu(t)) << t.dump();
  EXPECT_EQ(slurp(home.folder() / "QAV!.DOC"), slurp(kData / "QAV!.DOC"));
  leave(t);
}

}  // namespace
