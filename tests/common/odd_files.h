// What may stand where a data file should be without being a regular file,
// and the error stop a read of it ends in, run in a child process so that a
// read that blocks fails the test after a few seconds instead of hanging it.
#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "console/types.h"
#include "tests/common/in_child.h"

namespace qavtest {

struct OddFile {
  const char* what;
  std::function<void(const std::string&)> make;  // makes it at the path
};

inline const std::vector<OddFile>& notRegularFiles() {
  static const std::vector<OddFile> files = {
      {"a pipe with no writer", [](const std::string& p) { ::mkfifo(p.c_str(), 0644); }},
      {"a link to an endless device",
       [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); }},
      {"a link to the empty device",
       [](const std::string& p) { std::filesystem::create_symlink("/dev/null", p); }},
      {"a folder", [](const std::string& p) { std::filesystem::create_directory(p); }},
  };
  return files;
}

// The line of the error stop that read ends in ("read" when it ends in none).
inline std::string stopLineInChild(const std::function<void()>& read) {
  return inChild([] {},
                 [&] {
                   try {
                     read();
                   } catch (const console::SystemError& e) {
                     return e.line();
                   }
                   return std::string("read");
                 },
                 5);
}

}  // namespace qavtest
