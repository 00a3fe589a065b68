// The glyph each character code is drawn as: the PC character set's own on
// a terminal whose locale's character set is UTF-8. Otherwise every
// cell goes out as a printable ASCII character or as a symbol of the
// terminal's line-drawing set (frames, arrows, shades where the set has
// them), so no byte above 127 is sent. The set is switched on and off by the
// terminal description's own controls (smacs, rmacs), and what the terminal
// sends for each symbol comes from its acsc.
#pragma once

#include <array>
#include <string>

namespace console::terminal {

// The character-type locale from the environment (LC_ALL, LC_CTYPE, LANG);
// true when its character set is UTF-8.
bool useEnvironmentLocale();
// Typed characters and glyphs as UTF-8 whatever the environment says: the
// character type falls back to C.UTF-8 where it is not UTF-8 already.
void useUtf8Locale();

// The Unicode character shown for each character code.
using GlyphTable = std::array<char32_t, 256>;
// The PC character set's glyphs (console/cp437.h), for a UTF-8 terminal.
GlyphTable cp437Glyphs();

class LineDrawing {
 public:
  // Reads the running terminal's description and switches the line drawing
  // on; false, and off, when the terminal has no line-drawing set.
  bool init();

  // The Unicode character each character code is drawn as: the set's symbol
  // where the code's glyph has one and the terminal draws it (its Unicode
  // form, e.g. U+2500 for both single and double horizontal lines), the
  // nearest ASCII otherwise. Only for a line drawing that is on.
  GlyphTable glyphs() const;

  // Appends a glyph: UTF-8 while the line drawing is off; otherwise ASCII as
  // itself and a symbol of glyphs() through the set (a glyph that is neither
  // comes out as '?').
  void append(std::string& out, char32_t glyph);
  // The terminal's attributes were set anew, which may switch the set off.
  void attributesChanged();
  // Whether an ASCII character sent now shows as itself.
  bool plain() const { return !on_ || shift_ == Shift::kAscii; }
  // Sent once at the start, and again when the terminal comes back.
  std::string enter() const;
  // Sent at the end: the ordinary characters again.
  std::string leave() const;

 private:
  enum class Shift { kUnknown, kAscii, kLines };
  bool on_ = false;
  Shift shift_ = Shift::kUnknown;
  std::array<char, 128>
      sends_{};  // symbol name ('q', 'x', ...) -> byte the terminal takes, 0: none
  std::string smacs_, rmacs_, enacs_;
};

}  // namespace console::terminal
