// The line editor for the player's name: a fixed field at the cursor, with
// overwrite and insert modes, the usual editing keys and two sets of exit keys.
#pragma once

#include <string>

#include "console/console.h"

namespace qav {

enum class LineEditExits {
  kGame,     // Enter, Esc, Up, Down end the editing; PgUp and PgDn beep
  kOptions,  // Enter, Esc, Up, Down, PgUp, PgDn end the editing
};

// Edits text in a field of the given width starting at the console's cursor,
// in the current colours. Returns the edited text; the cursor is left visible.
// A longer text is cut to the width; a double quote and the byte 26 are refused
// with the tone, since the options file could not hold them.
std::string LINEEDIT(console::Console& con, std::string text, int width, LineEditExits exits);

}  // namespace qav
