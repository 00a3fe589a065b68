// A fresh folder of a test's own for the files it hands to the programs,
// removed with everything in it when the test is done.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace qavtest {

class ScratchDir {
 public:
  // prefix names the folder; inMemory puts it in /dev/shm where the machine
  // has it (for the fuzz targets, which write a file at every run).
  explicit ScratchDir(const std::string& prefix = "qav", bool inMemory = false) {
    namespace fs = std::filesystem;
    const fs::path base =
        inMemory && fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string name = (base / (prefix + "-XXXXXX")).string();
    if (::mkdtemp(name.data()) == nullptr)
      throw std::runtime_error("cannot make a folder under " + base.string());
    path_ = name;
  }
  ~ScratchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  std::string file(const std::string& name) const { return (path_ / name).string(); }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace qavtest
