// The documentation file QAV!.DOC in memory: its stored lines, where each of
// its eight sections starts, and what was found wrong with its form.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace menu {

constexpr int kSections = 8;
constexpr int kMaxDocLines = 500;
// Width of the screen a documentation line is written for.
constexpr int kDocWidth = 40;
// The longest line the file may hold; a longer one is cut to it.
constexpr int kMaxLineLength = 255;
// How much of the file is read at most: 500 lines of 255 characters take a
// quarter of it, so only a file far outside the form reaches it.
constexpr size_t kMaxDocBytes = size_t{1} << 20;

// First five characters of each section's heading line, in file order, and
// of the end line.
constexpr std::array<std::string_view, kSections> kMarkers = {"INTRO", "RULES", "SCORI", "PLAY ",
                                                              "PLAYI", "KEYS ", "FUNCT", "CUSTO"};
constexpr std::string_view kEndMarker = "*****";

// Ways a file can depart from the expected form; the loader still gives a
// usable documentation in each case.
struct FormFaults {
  int missingSection = 0;  // first section (1..8) whose heading was never met; 0 = all found
  bool noEndLine = false;  // all headings found but no end line
  bool tooLong = false;    // more than 500 lines before the end line: the rest was left out
  int wideLines = 0;       // stored lines longer than the screen is wide
  int longLines = 0;       // lines longer than 255 characters, stored cut
  bool tooBig = false;     // no end line within the first kMaxDocBytes: the rest was left out
  bool any() const {
    return missingSection != 0 || noEndLine || tooLong || wideLines != 0 || longLines != 0 ||
           tooBig;
  }
};

struct Documentation {
  // Stored lines; line n (1-based) is lines[n - 1].
  std::vector<std::string> lines;
  // secStart[k], k = 1..8: number of the heading line of section k; secStart[9]:
  // the number the end line has (or would have). A section whose heading was
  // not found starts at secStart[9] and so holds no lines. Entry 0 is unused.
  std::array<int, kSections + 2> secStart{};
  FormFaults faults;

  int lineCount() const { return static_cast<int>(lines.size()); }
  // Line n, or an empty line for any number outside the stored lines.
  const std::string& line(int n) const;
  bool hasSection(int k) const { return secStart[k] < secStart[kSections + 1]; }
};

// Reads a documentation file's text. Lines end with CR LF; a lone CR or a
// lone LF also ends a line. At most kMaxDocBytes of the text are looked at,
// and lines are cut to kMaxLineLength, so memory and time stay bounded.
Documentation parseDocumentation(std::string_view text);

// Reads the named file (no more of it than the parser looks at); a missing
// file is the error stop "File not found", anything but a regular file "Not a
// regular file".
Documentation readDocumentationFile(const std::string& path);

}  // namespace menu
