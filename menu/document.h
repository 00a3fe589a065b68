// The documentation file QAV!.DOC in memory: its stored lines, where each of
// its eight sections starts, and what was found wrong with its form.
#pragma once

#include <array>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

namespace menu {

constexpr int kSections = 8;
constexpr int kMaxDocLines = 500;
// Width of the screen a documentation line is written for.
constexpr int kDocWidth = 40;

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
  bool any() const { return missingSection != 0 || noEndLine || tooLong || wideLines != 0; }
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
// lone LF also ends a line.
Documentation parseDocumentation(std::istream& in);
Documentation parseDocumentation(std::string_view text);

// Reads the named file; a missing file is the error stop "File not found".
Documentation readDocumentationFile(const std::string& path);

}  // namespace menu
