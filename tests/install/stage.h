// The package installed from the build folder under test with cmake
// --install: into a scratch DESTDIR with the prefix /usr (removed afterwards),
// or straight into a prefix, as one user installs it for himself.
#pragma once

#include <filesystem>
#include <string>

#include "tests/common/scratch_dir.h"

namespace installtest {

class Stage {
 public:
  Stage();  // installs; throws std::runtime_error with cmake's output on failure

  const std::filesystem::path& root() const { return dir_.path(); }  // the DESTDIR

  // cmake --install --prefix prefix, with no DESTDIR.
  static void installInto(const std::filesystem::path& prefix);
  std::filesystem::path usr() const { return root() / "usr"; }
  std::filesystem::path command() const { return usr() / "bin" / "qav-rummy"; }

 private:
  qavtest::ScratchDir dir_{"qav-stage"};
};

// The bytes of a file ("" when it cannot be read).
std::string slurp(const std::filesystem::path& path);
void spit(const std::filesystem::path& path, const std::string& bytes);

}  // namespace installtest
