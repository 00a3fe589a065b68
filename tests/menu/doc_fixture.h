// Small documentation files for the menu tests, and a scratch folder to keep
// them in while a test runs.
#pragma once

#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "menu/document.h"
#include "tests/common/scratch_dir.h"

namespace menutest {

// A documentation text in the expected form. Section k holds sizes[k-1] lines
// (at least its heading); line j of section k reads "<marker>k.j" for the
// heading and "k.j" after it. Lines ends are CR LF; the preface lines come
// before the first heading and the tail after the end line.
inline std::string sectionedDoc(const std::array<int, menu::kSections>& sizes,
                                const std::vector<std::string>& preface = {},
                                const std::string& tail = "") {
  std::string out;
  for (const auto& line : preface) out += line + "\r\n";
  for (int k = 1; k <= menu::kSections; ++k) {
    const std::string number = std::to_string(k) + ".";
    out += std::string(menu::kMarkers[static_cast<size_t>(k - 1)]) + number + "1\r\n";
    for (int j = 2; j <= sizes[static_cast<size_t>(k - 1)]; ++j)
      out += number + std::to_string(j) + "\r\n";
  }
  out += "*****\r\n" + tail;
  return out;
}

// A scratch folder that writes the documentation file.
class Scratch : public qavtest::ScratchDir {
 public:
  Scratch() : ScratchDir("qavmenu") {}
  // Writes the bytes as QAV!.DOC and gives its path.
  std::string doc(const std::string& bytes) const {
    const std::string path = file("QAV!.DOC");
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
};

}  // namespace menutest
