// The locale choice and the line-drawing glyphs: which character code is
// which symbol of the set, and the shifts in and out of it.
#include "console/terminal/line_drawing.h"

#include <langinfo.h>

#include <cctype>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "console/cp437.h"
#include "console/terminal/terminfo.h"

namespace console::terminal {
namespace {

// The set's symbols by their names in the terminal description (the VT100's
// own characters for them) and the Unicode character each draws.
struct Symbol {
  char name;
  char32_t glyph;
};
constexpr Symbol kSymbols[] = {
    {'q', U'\u2500'}, {'x', U'\u2502'}, {'l', U'\u250c'}, {'k', U'\u2510'}, {'m', U'\u2514'},
    {'j', U'\u2518'}, {'t', U'\u251c'}, {'u', U'\u2524'}, {'w', U'\u252c'}, {'v', U'\u2534'},
    {'n', U'\u253c'}, {'a', U'\u2592'}, {'0', U'\u2588'}, {'-', U'\u2191'}, {'.', U'\u2193'},
    {'+', U'\u2192'}, {',', U'\u2190'}, {'f', U'\u00b0'}, {'g', U'\u00b1'}, {'~', U'\u00b7'},
    {'y', U'\u2264'}, {'z', U'\u2265'}, {'{', U'\u03c0'}, {'}', U'\u00a3'},
};

// The symbol each character code is drawn with where the terminal has it:
// single, double and mixed frame pieces alike by their shape, the shades as
// the one shade of the set, arrows and pointers as arrows. The suits are not
// here: the diamond of the set is no card suit, so all four take letters.
struct CodeSymbol {
  uint8_t code;
  char name;
};
constexpr CodeSymbol kCodeSymbols[] = {
    {196, 'q'}, {205, 'q'}, {179, 'x'}, {186, 'x'}, {218, 'l'}, {201, 'l'}, {213, 'l'}, {214, 'l'},
    {191, 'k'}, {187, 'k'}, {184, 'k'}, {183, 'k'}, {192, 'm'}, {200, 'm'}, {212, 'm'}, {211, 'm'},
    {217, 'j'}, {188, 'j'}, {190, 'j'}, {189, 'j'}, {195, 't'}, {204, 't'}, {198, 't'}, {199, 't'},
    {180, 'u'}, {185, 'u'}, {181, 'u'}, {182, 'u'}, {194, 'w'}, {203, 'w'}, {209, 'w'}, {210, 'w'},
    {193, 'v'}, {202, 'v'}, {207, 'v'}, {208, 'v'}, {197, 'n'}, {206, 'n'}, {216, 'n'}, {215, 'n'},
    {176, 'a'}, {177, 'a'}, {178, 'a'}, {219, '0'}, {24, '-'},  {30, '-'},  {25, '.'},  {31, '.'},
    {26, '+'},  {16, '+'},  {27, ','},  {17, ','},  {248, 'f'}, {241, 'g'}, {250, '~'}, {249, '~'},
    {7, '~'},   {243, 'y'}, {242, 'z'}, {227, '{'}, {156, '}'},
};

char32_t symbolGlyph(char name) {
  for (const Symbol& s : kSymbols)
    if (s.name == name) return s.glyph;
  return 0;
}

char symbolName(char32_t glyph) {
  for (const Symbol& s : kSymbols)
    if (s.glyph == glyph) return s.name;
  return 0;
}

bool codesetIsUtf8() {
  return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
}

bool namesUtf8(std::string_view name) {
  std::string lower;
  for (char c : name)
    lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  return lower.find("utf-8") != std::string::npos || lower.find("utf8") != std::string::npos;
}

}  // namespace

bool useEnvironmentLocale() {
  if (std::setlocale(LC_CTYPE, "") != nullptr) return codesetIsUtf8();
  // A locale that is named but not installed: the character set it names
  // is the terminal's all the same.
  for (const char* var : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(var);
    if (value != nullptr && *value != '\0') return namesUtf8(value);
  }
  return false;
}

void useUtf8Locale() {
  if (!codesetIsUtf8()) std::setlocale(LC_CTYPE, "C.UTF-8");
}

bool LineDrawing::init() {
  on_ = false;
  sends_.fill(0);
  const std::string acsc = terminfoTemplate("acsc");
  for (size_t i = 0; i + 1 < acsc.size(); i += 2) {
    const auto name = static_cast<unsigned char>(acsc[i]);
    const char byte = acsc[i + 1];
    // A control character would act instead of showing.
    if (name < 128 && static_cast<unsigned char>(byte) >= 32 && byte != 127 &&
        symbolGlyph(static_cast<char>(name)) != 0)
      sends_[name] = byte;
  }
  smacs_ = terminfoString("smacs");
  rmacs_ = terminfoString("rmacs");
  enacs_ = terminfoString("enacs");
  // Shifting in without a way back would turn all later text into symbols.
  if (smacs_.empty() != rmacs_.empty()) return false;
  bool any = false;
  for (char b : sends_) any |= b != 0;
  on_ = any;
  shift_ = Shift::kUnknown;
  return on_;
}

GlyphTable cp437Glyphs() {
  GlyphTable table{};
  for (int code = 0; code < 256; ++code)
    table[static_cast<size_t>(code)] = cp437ToUnicode(static_cast<uint8_t>(code));
  return table;
}

GlyphTable LineDrawing::glyphs() const {
  GlyphTable table{};
  for (int code = 0; code < 256; ++code)
    table[static_cast<size_t>(code)] =
        static_cast<unsigned char>(cp437ToAscii(static_cast<uint8_t>(code)));
  for (const CodeSymbol& cs : kCodeSymbols)
    if (sends_[static_cast<size_t>(cs.name)] != 0) table[cs.code] = symbolGlyph(cs.name);
  return table;
}

void LineDrawing::append(std::string& out, char32_t glyph) {
  if (!on_) {
    appendUtf8(out, glyph);
    return;
  }
  const char name = glyph >= 0x80 ? symbolName(glyph) : 0;
  const char byte = name != 0 ? sends_[static_cast<size_t>(name)] : 0;
  if (byte != 0) {
    if (shift_ != Shift::kLines) out += smacs_;
    shift_ = Shift::kLines;
    out.push_back(byte);
    return;
  }
  if (shift_ != Shift::kAscii) out += rmacs_;
  shift_ = Shift::kAscii;
  const bool printable = glyph >= 0x20 && glyph < 0x7f;
  out.push_back(printable ? static_cast<char>(glyph) : '?');
}

void LineDrawing::attributesChanged() {
  shift_ = Shift::kUnknown;
}

std::string LineDrawing::enter() const {
  return on_ ? enacs_ : std::string();
}

std::string LineDrawing::leave() const {
  return on_ ? rmacs_ : std::string();
}

}  // namespace console::terminal
