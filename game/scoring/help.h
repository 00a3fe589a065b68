// The help screens (F1 "Use of Keys", F2 "Help - Rules") and the positioning
// operations that the text screens, the sheets and the dialog write with.
#pragma once

#include "game/dialog/game.h"

namespace qav {

// Cursor to (ROW, COL), colours PRINTCLR on TABLECLR. (LINEAT)
void lineAt(Game& g);
// ROW moves down `rows` rows, then lineAt. (LINEDOWN1, LINEDOWN2, LINEDOWN3)
void lineDown(Game& g, int rows);

// F1: the "Use of Keys" screen on page 2, a key, back to the table.
void useOfKeysScreen(Game& g);
// F2: the "Help - Rules" screen on page 2, a key, back to the table.
void helpRulesScreen(Game& g);

}  // namespace qav
