// The notes page of the options program: drawn once on page 1 at start, then
// shown over the option screen whenever the user asks for it.
#pragma once

#include "console/console.h"

namespace qav::opt {

inline constexpr int kNotesPage = 1;

// Makes page 1 written and shown, clears it and draws the notes.
void drawNotes(console::Console& con);
// Shows page 1 until a key is pressed (the key is not used), then page 0.
void showNotes(console::Console& con);

}  // namespace qav::opt
