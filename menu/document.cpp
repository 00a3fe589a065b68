// The documentation loader: splits the file into its sections by the next
// expected heading marker and stops at the end line.
#include "menu/document.h"

#include <fstream>
#include <sstream>

#include "console/data_files.h"
#include "console/types.h"

namespace menu {

namespace {

// One line of the stream without its line end; false at the end of the data.
bool readLine(std::streambuf& buf, std::string& out) {
  out.clear();
  using Traits = std::streambuf::traits_type;
  for (;;) {
    const int c = buf.sbumpc();
    if (c == Traits::eof()) return !out.empty();
    if (c == '\n') return true;
    if (c == '\r') {
      if (buf.sgetc() == '\n') buf.sbumpc();
      return true;
    }
    out.push_back(static_cast<char>(c));
  }
}

bool startsWith(const std::string& line, std::string_view marker) {
  return line.compare(0, marker.size(), marker) == 0;
}

}  // namespace

const std::string& Documentation::line(int n) const {
  static const std::string kEmpty;
  if (n < 1 || n > lineCount()) return kEmpty;
  return lines[static_cast<size_t>(n - 1)];
}

Documentation parseDocumentation(std::istream& in) {
  Documentation doc;
  int expected = 1;  // the section whose heading comes next; 9 = the end line
  bool ended = false;
  std::string text;
  std::streambuf* buf = in.rdbuf();
  while (buf != nullptr && readLine(*buf, text)) {
    const int number = doc.lineCount() + 1;
    if (expected == kSections + 1 && startsWith(text, kEndMarker)) {
      ended = true;
      break;
    }
    if (number > kMaxDocLines) {
      // No room to store it: the rest of the file is left out.
      doc.faults.tooLong = true;
      break;
    }
    if (expected <= kSections && startsWith(text, kMarkers[static_cast<size_t>(expected - 1)])) {
      doc.secStart[static_cast<size_t>(expected)] = number;
      ++expected;
    }
    if (static_cast<int>(text.size()) > kDocWidth) ++doc.faults.wideLines;
    doc.lines.push_back(text);
  }
  const int end = doc.lineCount() + 1;
  doc.secStart[kSections + 1] = end;
  for (int k = expected; k <= kSections; ++k) doc.secStart[static_cast<size_t>(k)] = end;
  if (expected <= kSections)
    doc.faults.missingSection = expected;
  else if (!ended && !doc.faults.tooLong)
    doc.faults.noEndLine = true;
  return doc;
}

Documentation parseDocumentation(std::string_view text) {
  std::istringstream in{std::string(text)};
  return parseDocumentation(in);
}

Documentation readDocumentationFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in.is_open()) throw console::dataFileNotFound(path);
  return parseDocumentation(in);
}

}  // namespace menu
