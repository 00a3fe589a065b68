// The package installed from the build folder under test into a scratch
// DESTDIR with cmake --install and the prefix /usr, removed afterwards.
#pragma once

#include <filesystem>
#include <string>

#include "tests/common/scratch_dir.h"

namespace installtest {

class Stage {
 public:
  Stage();  // installs; throws std::runtime_error with cmake's output on failure

  const std::filesystem::path& root() const { return dir_.path(); }  // the DESTDIR
  std::filesystem::path usr() const { return root() / "usr"; }
  std::filesystem::path command() const { return usr() / "bin" / "qav-rummy"; }
  std::filesystem::path shipped() const { return usr() / "share" / "qav-rummy"; }

 private:
  qavtest::ScratchDir dir_{"qav-stage"};
};

// The bytes of a file ("" when it cannot be read).
std::string slurp(const std::filesystem::path& path);
void spit(const std::filesystem::path& path, const std::string& bytes);

}  // namespace installtest
