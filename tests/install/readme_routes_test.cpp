// The README's ways to install: each builds in a folder of its own, so the
// removal line of one (the list of files its install wrote, kept in its build
// folder) removes only what that way installed, whichever ways were taken
// before it. Checked on the commands of the README's code blocks.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The lines of the README's code blocks, and the lines of its text.
struct Readme {
  std::vector<std::string> commands;
  std::string text;
};

Readme readReadme() {
  std::ifstream in(std::string(QAV_SOURCE_DIR) + "/README.md");
  Readme r;
  bool inBlock = false;
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with("```")) {
      inBlock = !inBlock;
      continue;
    }
    if (inBlock)
      r.commands.push_back(line);
    else
      r.text += line + "\n";
  }
  return r;
}

// Every match of the pattern's first group in text.
std::vector<std::string> captures(const std::string& text, const std::string& pattern) {
  std::vector<std::string> out;
  const std::regex re(pattern);
  for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator();
       ++it)
    out.push_back((*it)[1]);
  return out;
}

TEST(ReadmeRoutes, EachWayToInstallBuildsInItsOwnFolderAndRemovesOnlyWhatItInstalled) {
  const Readme readme = readReadme();
  ASSERT_FALSE(readme.commands.empty());
  // The build folder of each way, by its prefix (none: the default one).
  std::map<std::string, std::string> folderOfPrefix;
  std::multiset<std::string> folders;
  for (const std::string& line : readme.commands) {
    const std::vector<std::string> b = captures(line, R"(^cmake -S \. -B (\S+))");
    if (b.empty()) continue;
    const std::vector<std::string> prefix = captures(line, R"(-DCMAKE_INSTALL_PREFIX=(\S+))");
    folderOfPrefix[prefix.empty() ? "(default)" : prefix[0]] = b[0];
    folders.insert(b[0]);
  }
  ASSERT_EQ(folderOfPrefix.size(), 3u) << "~/.local, the package and /usr/local";
  for (const std::string& f : folders) EXPECT_EQ(folders.count(f), 1u) << f << " is shared";

  // Each way's commands name its own folder only.
  std::string current;
  for (const std::string& line : readme.commands) {
    const std::vector<std::string> b = captures(line, R"(^cmake -S \. -B (\S+))");
    if (!b.empty()) current = b[0];
    for (const std::string& named :
         captures(line, R"((?:--build|--install|cd|\./)\s*([A-Za-z0-9_.-]+)(?:[ /)]|$))"))
      if (folders.count(named) != 0) {
        EXPECT_EQ(named, current) << line;
      }
  }

  // Every removal line reads the list of files of a folder that one way
  // installs from, not the package's folder (the package manager removes that).
  const std::string all = readme.text + [&] {
    std::string s;
    for (const std::string& l : readme.commands) s += l + "\n";
    return s;
  }();
  const std::vector<std::string> removed = captures(all, R"(< (\S+)/install_manifest\.txt)");
  ASSERT_EQ(removed.size(), 2u) << "~/.local and /usr/local";
  std::set<std::string> installs;
  for (const std::string& line : readme.commands)
    for (const std::string& f : captures(line, R"(cmake --install (\S+))")) installs.insert(f);
  for (const std::string& f : removed) {
    EXPECT_EQ(installs.count(f), 1u) << f << " installs nothing by cmake --install";
    EXPECT_NE(f, folderOfPrefix["/usr"]) << "the package's folder";
  }
  EXPECT_EQ(folderOfPrefix["\"$HOME/.local\""], "b");
  EXPECT_NE(std::find(removed.begin(), removed.end(), "b"), removed.end());
}

}  // namespace
