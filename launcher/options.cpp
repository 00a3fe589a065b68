// Reads the command line and holds the usage text.
#include "launcher/options.h"

#include <algorithm>
#include <optional>

#include "history/match_record.h"
#include "history/report.h"

namespace launcher {

namespace {

constexpr std::string_view kHistory = "--history";

// The N of --history N: a whole number of matches the file can hold.
std::optional<size_t> matchCount(const std::string& text) {
  if (text.empty() || text.size() > 5 ||
      !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  const size_t n = std::stoul(text);
  if (n < 1 || n > static_cast<size_t>(history::kMaxMatches)) return std::nullopt;
  return n;
}

// --history, --history N or --history=N, and nothing after it.
Parsed parseHistory(const std::vector<std::string>& args) {
  std::vector<std::string> values(args.begin() + 1, args.end());
  if (args.front() != kHistory)
    values.insert(values.begin(), args.front().substr(kHistory.size() + 1));
  if (values.empty()) return {Action::kHistory, {}, history::kDefaultShown};
  if (values.size() > 1) return {Action::kUsageError, "unexpected argument '" + values[1] + "'"};
  const std::optional<size_t> n = matchCount(values.front());
  if (!n)
    return {Action::kUsageError, "--history takes a number of matches from 1 to " +
                                     std::to_string(history::kMaxMatches) + ", not '" +
                                     values.front() + "'"};
  return {Action::kHistory, {}, *n};
}

// An option that takes no argument: anything after it is refused as an
// argument after --history N is.
Parsed alone(const std::vector<std::string>& args, Action action) {
  if (args.size() > 1) return {Action::kUsageError, "unexpected argument '" + args[1] + "'"};
  return {action, {}};
}

}  // namespace

Parsed parseArguments(const std::vector<std::string>& args) {
  if (args.empty()) return {};
  const std::string& first = args.front();
  if (first == "--help" || first == "-h") return alone(args, Action::kHelp);
  if (first == "--version") return alone(args, Action::kVersion);
  if (first == kHistory || first.starts_with(std::string(kHistory) + "="))
    return parseHistory(args);
  if (first.size() > 1 && first[0] == '-')
    return {Action::kUsageError, "unknown option '" + first + "'"};
  return {Action::kUsageError, "unexpected argument '" + first + "'"};
}

std::string usageText(const std::string& folder) {
  return "Usage: qav-rummy [-h | --help | --version | --history [N]]\n"
         "Gin rummy against the computer on a 40 x 25 colour text screen.\n"
         "\n"
         "Each start makes sure the folder\n"
         "  " +
         folder +
         "\n"
         "holds the options file QAV!.OPT and the documentation QAV!.DOC (copies of\n"
         "the shipped ones where they are missing) and starts the menu there.\n"
         "\n"
         "  -h, --help     show this text and end\n"
         "  --version      show the version and end\n"
         "  --history [N]  show how your finished matches went (kept in QAV!.HIS there)\n"
         "                 and list the last N (10) of them, then end\n"
         "\n"
         "In a hand: + or Ins takes a card, - or Del discards, F10 goes gin or knocks,\n"
         "F1 shows the keys, F8 leads back to the menu. Alt+1 ... Alt+0 act as\n"
         "F1 ... F10 where the terminal keeps those keys. More in qav-rummy(6).\n";
}

}  // namespace launcher
