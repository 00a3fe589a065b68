// Reads the command line and holds the usage text.
#include "launcher/options.h"

namespace launcher {

Parsed parseArguments(const std::vector<std::string>& args) {
  if (args.empty()) return {};
  const std::string& first = args.front();
  if (first == "--help" || first == "-h") return {Action::kHelp, {}};
  if (first == "--version") return {Action::kVersion, {}};
  if (first.size() > 1 && first[0] == '-')
    return {Action::kUsageError, "unknown option '" + first + "'"};
  return {Action::kUsageError, "unexpected argument '" + first + "'"};
}

std::string usageText(const std::string& folder) {
  return "Usage: qav-rummy [-h | --help | --version]\n"
         "Gin rummy against the computer on a 40 x 25 colour text screen.\n"
         "\n"
         "Each start makes sure the folder\n"
         "  " +
         folder +
         "\n"
         "holds the options file QAV!.OPT and the documentation QAV!.DOC (copies of\n"
         "the shipped ones where they are missing) and starts the menu there.\n"
         "\n"
         "  -h, --help  show this text and end\n"
         "  --version   show the version and end\n"
         "\n"
         "In a hand: + or Ins takes a card, - or Del discards, F10 goes gin or knocks,\n"
         "F1 shows the keys, F8 leads back to the menu. Alt+1 ... Alt+0 act as\n"
         "F1 ... F10 where the terminal keeps those keys. More in qav-rummy(6).\n";
}

}  // namespace launcher
