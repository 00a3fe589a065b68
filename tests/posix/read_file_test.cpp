// A bounded read takes only a regular file, never waits on what stands in its
// place, and reads no more than it is asked to, whatever the file's size.
#include "posix/read_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>

#include "tests/common/in_child.h"
#include "tests/options/test_files.h"

namespace {

namespace fs = std::filesystem;
using qavtest::spit;

// What a read found, in a few words.
std::string outcome(const posix::FileRead& r) {
  if (r.notRegular) return "not regular";
  if (r.error != 0) return "error " + std::to_string(r.error);
  return "read \"" + r.bytes + "\"";
}

TEST(ReadRegularFile, OnlyARegularFileIsReadAndNothingWaits) {
  struct Case {
    const char* what;
    std::function<void(const std::string&)> make;  // at the path
    posix::Links links;
    std::string found;
  };
  const auto file = [](const std::string& p) { spit(p, "bytes"); };
  const auto linked = [](const std::string& p) {
    spit(p + ".real", "bytes");
    fs::create_symlink(fs::path(p).filename().string() + ".real", p);
  };
  const Case cases[] = {
      {"a file", file, posix::Links::kFollow, "read \"bytes\""},
      {"a link to a file", linked, posix::Links::kFollow, "read \"bytes\""},
      {"a link to a file, links refused", linked, posix::Links::kRefuse,
       "error " + std::to_string(ELOOP)},
      {"nothing", [](const std::string&) {}, posix::Links::kFollow,
       "error " + std::to_string(ENOENT)},
      {"a link that leads nowhere", [](const std::string& p) { fs::create_symlink("gone", p); },
       posix::Links::kFollow, "error " + std::to_string(ENOENT)},
      {"a pipe without a writer", [](const std::string& p) { ::mkfifo(p.c_str(), 0600); },
       posix::Links::kFollow, "not regular"},
      {"an endless device", [](const std::string& p) { fs::create_symlink("/dev/zero", p); },
       posix::Links::kFollow, "not regular"},
      {"a folder", [](const std::string& p) { fs::create_directory(p); }, posix::Links::kFollow,
       "not regular"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    qavtest::ScratchDir dir{"qav-read"};
    const std::string path = dir.file("f");
    c.make(path);
    // In a child, so a read that blocks fails the test instead of hanging it.
    EXPECT_EQ(qavtest::inChild(
                  [] {}, [&] { return outcome(posix::readRegularFile(path, 100, c.links)); }, 5),
              c.found);
    const posix::UniqueFd folder(::open(dir.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    EXPECT_EQ(
        qavtest::inChild(
            [] {},
            [&] { return outcome(posix::readRegularEntry(folder.get(), "f", 100, c.links)); }, 5),
        c.found);
  }
}

TEST(ReadRegularFile, ReadsNoMoreThanTheLimit) {
  qavtest::ScratchDir dir{"qav-read"};
  const std::string path = dir.file("big");
  spit(path, "head");
  fs::resize_file(path, std::uintmax_t{1} << 34);  // sparse: 16 GiB of nothing
  for (const size_t limit : {size_t{0}, size_t{3}, size_t{100000}}) {
    const posix::FileRead r = posix::readRegularFile(path, limit);
    EXPECT_TRUE(r.ok()) << limit;
    EXPECT_EQ(r.bytes.size(), limit);
    EXPECT_EQ(r.bytes.substr(0, 4), std::string("head").substr(0, limit));
  }
}

TEST(ReadRegularFile, AFileThatCannotBeOpenedSaysWhy) {
  qavtest::ScratchDir dir{"qav-read"};
  const std::string path = dir.file("secret");
  spit(path, "x");
  ::chmod(path.c_str(), 0);
  const std::string out = qavtest::inChildAsUser(dir.path(), [&] {
    return ::geteuid() == 0 ? "still root" : outcome(posix::readRegularFile(path, 10));
  });
  EXPECT_EQ(out, "error " + std::to_string(EACCES));
}

}  // namespace
