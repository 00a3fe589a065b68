// The options file QAV!.OPT: its exact bytes, the item reader that takes the
// fifteen values back, and the file's read and write.
#include "shared/options.h"

#include <array>
#include <map>
#include <string_view>

#include "console/types.h"
#include "shared/data_file.h"

namespace qav {

namespace {

constexpr char kEndOfData = 26;

// Where each options file name led when this program read it: the save goes
// back to that file only, so a link changed in between cannot steer it to
// another one.
std::map<std::string, std::string>& readTargets() {
  static std::map<std::string, std::string> targets;
  return targets;
}

// The numeric items in file order, with their names for error messages.
struct NumericItem {
  int16_t Options::*field;
  const char* name;
};
constexpr std::array<NumericItem, 14> kNumericItems{{
    {&Options::TABLECLR, "TABLECLR"},
    {&Options::DECKCLR, "DECKCLR"},
    {&Options::FACECLR, "FACECLR"},
    {&Options::PRINTCLR, "PRINTCLR"},
    {&Options::ARROWCLR, "ARROWCLR"},
    {&Options::NOTECLR, "NOTECLR"},
    {&Options::GAMEPTS, "GAMEPTS"},
    {&Options::GINBONUS, "GINBONUS"},
    {&Options::UNDERBONUS, "UNDERBONUS"},
    {&Options::BOXBONUS, "BOXBONUS"},
    {&Options::GAMEBONUS, "GAMEBONUS"},
    {&Options::BLITZBONUS, "BLITZBONUS"},
    {&Options::OKLAHOMA, "OKLAHOMA"},
    {&Options::HOLLYWOOD, "HOLLYWOOD"},
}};
constexpr int kItemsOnLine[] = {6, 6, 2};  // numbers per line; the name ends line 3

// A piece of the file fit to show in a message: printable ASCII only, short.
std::string shown(std::string_view raw) {
  std::string out;
  for (char c : raw.substr(0, 20)) out.push_back(c >= 32 && c < 127 ? c : '?');
  if (raw.size() > 20) out += "...";
  return out;
}

// A valid file is 54 bytes or so; the reader looks at no more than this.
constexpr size_t kMaxFileBytes = 1 << 16;

// Reads items from the file's bytes; the data end at the byte 26 or at the
// end. Data that run on past kMaxFileBytes are cut there, and an item that
// reaches the cut is reported as a file too large rather than read in part.
class ItemReader {
 public:
  explicit ItemReader(std::string_view bytes) : data_(bytes.substr(0, bytes.find(kEndOfData))) {
    if (data_.size() > kMaxFileBytes) {
      data_ = data_.substr(0, kMaxFileBytes);
      cut_ = true;
    }
  }

  int16_t number(int item, const char* name) {
    skipBlanks();
    if (atEnd()) pastEnd();
    const size_t start = pos_;
    while (!atEnd() && !isSeparator(data_[pos_])) ++pos_;
    if (atEnd() && cut_) tooLarge();
    std::string_view raw = data_.substr(start, pos_ - start);
    while (!raw.empty() && raw.back() == ' ') raw.remove_suffix(1);
    skipSeparator();
    return toInt16(raw, item, name);
  }

  std::string name() {
    skipBlanks();
    if (atEnd()) pastEnd();
    if (data_[pos_] == '"') {
      const size_t close = data_.find('"', pos_ + 1);
      // A name whose closing quote is missing was cut off.
      if (close == std::string_view::npos) pastEnd();
      std::string text(data_.substr(pos_ + 1, close - pos_ - 1));
      pos_ = close + 1;
      return text;
    }
    const size_t start = pos_;
    while (!atEnd() && !isSeparator(data_[pos_])) ++pos_;
    if (atEnd() && cut_) tooLarge();
    return std::string(data_.substr(start, pos_ - start));
  }

 private:
  [[noreturn]] void pastEnd() const {
    if (cut_) tooLarge();
    throw console::SystemError("Input past end");
  }
  [[noreturn]] static void tooLarge() {
    throw console::SystemError(std::string("Bad ") + kOptionsFile +
                               ": the file is too large (over 64 KiB)");
  }
  static bool isSeparator(char c) { return c == ',' || c == '\r' || c == '\n'; }
  bool atEnd() const { return pos_ >= data_.size(); }
  void skipBlanks() {
    while (!atEnd() && data_[pos_] == ' ') ++pos_;
  }
  // One comma, or one line end (CR LF, CR or LF).
  void skipSeparator() {
    if (atEnd()) return;
    const char c = data_[pos_++];
    if (c == '\r' && !atEnd() && data_[pos_] == '\n') ++pos_;
  }

  static int16_t toInt16(std::string_view raw, int item, const char* name) {
    const std::string where =
        std::string("Bad ") + kOptionsFile + ": " + name + " (item " + std::to_string(item) + ")";
    size_t i = 0;
    const bool negative = !raw.empty() && raw[0] == '-';
    if (!raw.empty() && (raw[0] == '-' || raw[0] == '+')) i = 1;
    if (i == raw.size())
      throw console::SystemError(where + " is not a number: \"" + shown(raw) + "\"");
    long value = 0;
    for (; i < raw.size(); ++i) {
      if (raw[i] < '0' || raw[i] > '9')
        throw console::SystemError(where + " is not a number: \"" + shown(raw) + "\"");
      // Stop growing once far outside 16 bits; the range check below reports it.
      if (value < 100000) value = value * 10 + (raw[i] - '0');
    }
    if (negative) value = -value;
    if (value < -32768 || value > 32767)
      throw console::SystemError(where + " is outside -32768..32767: " + shown(raw));
    return static_cast<int16_t>(value);
  }

  std::string_view data_;
  size_t pos_ = 0;
  bool cut_ = false;  // the data went on past what is looked at
};

}  // namespace

std::string storableName(std::string_view name) {
  std::string out(name);
  for (char& c : out) {
    if (c == '"') c = '\'';
    if (c == kEndOfData) c = ' ';
  }
  return out;
}

std::string formatOptions(const Options& o) {
  std::string out;
  size_t next = 0;
  for (int count : kItemsOnLine) {
    for (int k = 0; k < count; ++k, ++next) {
      if (k > 0) out += ',';
      out += std::to_string(o.*kNumericItems[next].field);
    }
    if (next < kNumericItems.size()) out += "\r\n";
  }
  out += ",\"" + storableName(o.PLAYERNAME) + "\"\r\n";
  out += kEndOfData;
  return out;
}

void parseOptions(std::string_view bytes, Options& o) {
  ItemReader in(bytes);
  Options read;
  for (size_t i = 0; i < kNumericItems.size(); ++i)
    read.*kNumericItems[i].field = in.number(static_cast<int>(i) + 1, kNumericItems[i].name);
  read.PLAYERNAME = in.name();
  o = read;  // nothing changes unless the whole file was good
}

void readOptions(Options& o, const std::string& path) {
  DataFile file(path);
  // One byte more than the reader looks at tells a file cut short from one
  // that ends there.
  parseOptions(file.read(kMaxFileBytes + 1), o);
  readTargets()[path] = file.target();
}

void writeOptions(const Options& o, const std::string& path) {
  const auto read = readTargets().find(path);
  // The reader stops at the end byte, so a file of several names may be
  // rewritten in place and every name shows the new options.
  writeDataFile(path, formatOptions(o),
                read == readTargets().end() ? std::nullopt : std::optional(read->second),
                kEndOfData);
}

}  // namespace qav
