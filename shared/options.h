// The fifteen stored options and the options file QAV!.OPT that carries them
// from the options program to the game: three CR LF lines and the end byte 26.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace qav {

constexpr const char* kOptionsFile = "QAV!.OPT";

// The option values under their names; the defaults are the start values the
// options program sets before it reads the file.
struct Options {
  int16_t TABLECLR = 1;   // table (screen background) 0..7
  int16_t DECKCLR = 3;    // card backs 0..7
  int16_t FACECLR = 3;    // card faces 0..7
  int16_t PRINTCLR = 15;  // ordinary text 0..15
  int16_t ARROWCLR = 15;  // arrows 0..15
  int16_t NOTECLR = 15;   // notes and messages 0..15
  int16_t GAMEPTS = 100;  // points in a game
  int16_t GINBONUS = 25;
  int16_t UNDERBONUS = 10;
  int16_t BOXBONUS = 25;
  int16_t GAMEBONUS = 100;
  int16_t BLITZBONUS = 100;
  int16_t OKLAHOMA = 0;  // truth value: -1 yes, 0 no
  int16_t HOLLYWOOD = 0;
  std::string PLAYERNAME = "Player ";  // 0..7 characters
  bool operator==(const Options&) const = default;
};

// The most characters of the name a screen shows or the line editor takes.
constexpr int kNameLength = 7;
// The name as every screen shows it: its first kNameLength characters (a
// longer one can only come from a hand-made options file).
inline std::string shownName(std::string_view name) {
  return std::string(name.substr(0, static_cast<size_t>(kNameLength)));
}

// The name as the file can hold it: a double quote would end the quoted name
// early and the byte 26 would end the data, so they become ' and a blank.
std::string storableName(std::string_view name);
// The file's exact bytes for a set of values.
std::string formatOptions(const Options& o);
// Parses the file's bytes into o; throws console::SystemError ("Input past
// end" when it ends early, a clear message for an item that is no 16-bit
// number, and one for data that run on past 64 KiB, which no options file has).
void parseOptions(std::string_view bytes, Options& o);
// Reads the file; a missing file throws console::SystemError("File not found"),
// anything but a regular file "Not a regular file".
void readOptions(Options& o, const std::string& path = kOptionsFile);
// Writes the file so that a failure or a signal leaves the previous file as it
// was (see writeDataFile); throws console::SystemError on failure. A file this
// program read is written only where its name led at the read.
void writeOptions(const Options& o, const std::string& path = kOptionsFile);

}  // namespace qav
