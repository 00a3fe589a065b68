// The options program's save around the safe replace (tests/posix/ tests the
// replace itself): the save goes only where the name led when the file was
// read, root keeps out of other users' links, and a refused save is the error
// stop that names the file and why.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "console/types.h"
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

}  // namespace
