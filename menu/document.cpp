// The documentation loader: splits the file into its sections by the next
// expected heading marker and stops at the end line.
#include "menu/document.h"

#include <algorithm>

#include "shared/data_file.h"

namespace menu {

namespace {

// One line of the text from pos without its line end, cut to the longest
// line the file may hold; false at the end of the text. cut tells whether the
// line was longer.
bool readLine(std::string_view text, size_t& pos, std::string& out, bool& cut) {
  if (pos >= text.size()) return false;
  const size_t end = std::min(text.find_first_of("\r\n", pos), text.size());
  const size_t length = end - pos;
  cut = length > static_cast<size_t>(kMaxLineLength);
  out.assign(text.substr(pos, std::min(length, static_cast<size_t>(kMaxLineLength))));
  pos = end;
  if (end < text.size()) {
    pos = end + 1;
    if (text[end] == '\r' && pos < text.size() && text[pos] == '\n') ++pos;
  }
  return true;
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

Documentation parseDocumentation(std::string_view text) {
  Documentation doc;
  const bool cutShort = text.size() > kMaxDocBytes;
  text = text.substr(0, kMaxDocBytes);
  int expected = 1;  // the section whose heading comes next; 9 = the end line
  bool ended = false;
  std::string line;
  size_t pos = 0;
  bool longLine = false;
  while (readLine(text, pos, line, longLine)) {
    const int number = doc.lineCount() + 1;
    if (expected == kSections + 1 && startsWith(line, kEndMarker)) {
      ended = true;
      break;
    }
    if (number > kMaxDocLines) {
      // No room to store it: the rest of the file is left out.
      doc.faults.tooLong = true;
      break;
    }
    if (expected <= kSections && startsWith(line, kMarkers[static_cast<size_t>(expected - 1)])) {
      doc.secStart[static_cast<size_t>(expected)] = number;
      ++expected;
    }
    if (static_cast<int>(line.size()) > kDocWidth) ++doc.faults.wideLines;
    if (longLine) ++doc.faults.longLines;
    doc.lines.push_back(line);
  }
  const int end = doc.lineCount() + 1;
  doc.secStart[kSections + 1] = end;
  for (int k = expected; k <= kSections; ++k) doc.secStart[static_cast<size_t>(k)] = end;
  doc.faults.tooBig = cutShort && !ended && !doc.faults.tooLong;
  if (expected <= kSections)
    doc.faults.missingSection = expected;
  else if (!ended && !doc.faults.tooLong && !doc.faults.tooBig)
    doc.faults.noEndLine = true;
  return doc;
}

Documentation readDocumentationFile(const std::string& path) {
  qav::DataFile file(path);
  // One byte more than the parser looks at tells a file cut short from one
  // that ends there.
  return parseDocumentation(file.read(kMaxDocBytes + 1));
}

}  // namespace menu
