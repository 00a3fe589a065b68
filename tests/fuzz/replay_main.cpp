// The replay program of a fuzz target built without libFuzzer: every file
// named, and every file in a folder named (recursively), goes once through
// the target. A missing folder is passed over, so a target may have no found
// inputs yet. Exits 0 when every input passed and at least one was run.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

int replay(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::fprintf(stderr, "%s (%zu bytes)\n", file.c_str(), bytes.size());
  std::vector<uint8_t> data(bytes.begin(), bytes.end());
  LLVMFuzzerTestOneInput(data.data(), data.size());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  int runs = 0;
  for (int i = 1; i < argc; ++i) {
    const fs::path p = argv[i];
    std::error_code ec;
    if (fs::is_directory(p, ec)) {
      for (const auto& e : fs::recursive_directory_iterator(p))
        if (e.is_regular_file()) runs += replay(e.path());
    } else if (fs::is_regular_file(p, ec)) {
      runs += replay(p);
    }
  }
  std::fprintf(stderr, "%d inputs passed\n", runs);
  return runs > 0 ? 0 : 1;
}
