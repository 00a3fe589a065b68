// Fuzz target for the history file. Whatever its bytes, the reader takes the
// lines that are whole and names the others by number in at most a bounded
// number of plain notes; every match it takes is one the writer can store
// and reads back from its own line unchanged; the file read from disk gives
// what the bytes give; and the report of what was read is plain text.
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>

#include "history/history_file.h"
#include "history/history_line.h"
#include "history/report.h"
#include "history/summary.h"
#include "tests/common/plain_text.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const Scratch scratch;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  const history::HistoryRead read = history::parseHistory(bytes);
  FUZZ_CHECK(read.notes.size() <= history::kMaxNotes + 1, "more notes than the bound");
  for (const std::string& note : read.notes)
    FUZZ_CHECK(qavtest::isPlainText(note, '\n') && note.find('\n') == std::string::npos,
               "a note is not one line of plain text");
  const size_t lines = static_cast<size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1;
  FUZZ_CHECK(read.matches.size() + read.skipped <= lines, "more lines taken than the file has");
  for (const history::MatchRecord& m : read.matches) {
    FUZZ_CHECK(history::recordProblem(m).empty(), "a match read is one the writer refuses");
    const history::ParsedLine back = history::parseLine(history::formatLine(m));
    FUZZ_CHECK(back.record && *back.record == m, "a match read does not read back from its line");
  }

  // The same bytes as the file on disk.
  const std::string path = scratch.file("QAV!.HIS");
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  const history::HistoryRead fromFile = history::readHistory(path);
  FUZZ_CHECK(fromFile.error.empty() && fromFile.matches == read.matches &&
                 fromFile.skipped == read.skipped,
             "the file reads otherwise than its bytes");

  const history::Summary s = history::summarize(read.matches);
  FUZZ_CHECK(s.won + s.lost == s.matches, "won and lost do not add up to the matches");
  const std::string report = history::historyReport(read.matches, 5);
  FUZZ_CHECK(qavtest::isPlainText(report, '\n'), "the report is not plain text");
  return 0;
}
