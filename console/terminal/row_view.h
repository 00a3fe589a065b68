// The 25-row page on a terminal of 24 rows: one row of the page that is blank
// at the moment is left out. The choice keeps the same row while it stays
// blank, so the screen does not jump; a new choice is the lowest blank row.
//
// Why the lowest: the pages keep their last rows free (the table's message
// area ends at row 24 and row 25 stays blank in the game, the menu, the
// viewers, the help screens, the score sheets and the dialogs), so most pages
// show every row where it belongs; where row 25 holds text (the
// documentation pager's key bar, the options program's notes) the blank row
// above it goes, and only the rows below the choice move up. A row with the
// visible cursor on it is never left out, nor is any row with a character or
// a second colour in it, so no text is ever hidden.
#pragma once

#include "console/console.h"

namespace console::terminal {

// Whether a row (1..25) of the page shows nothing: every cell a blank
// (codes 0, 32, 255) on one and the same background.
bool rowIsBlank(const Page& page, int row);

// The row (1..25) to leave out, or 0 when none can be: previous is the row
// left out so far (0: none), cursorRow the row of the visible cursor (0: no
// cursor shown).
int rowToLeaveOut(const Page& page, int cursorRow, int previous);

}  // namespace console::terminal
