// The game's one key reader: accepted-key lists, the beep for a refused key,
// type-ahead dropped, and the function keys served at every wait of a hand
// (their screens come from the table screens, F7 and F8 ask first).
#pragma once

#include <span>

#include "console/legend.h"
#include "console/types.h"
#include "game/dialog/game.h"

namespace qav {

// Thrown by the key reader when F7 New Hand is confirmed; only the game loop
// catches it, and deals a new hand with the same dealer.
struct NewHandRequested {};

// Scan codes of the served ranges: F1..F9 and Shift-F1..Shift-F3.
constexpr int kFKeyLo = console::sc::f(1), kFKeyHi = console::sc::f(9);
constexpr int kDiagLo = console::sc::shiftF(1), kDiagHi = console::sc::shiftF(3);

// The keys the next read takes, each with what it does there: VALIDKEYS and
// VALIDEXT (in the order given) and keyLabels, for the key legend.
void offerKeys(KeyReader& r, std::span<const LabelledKey> keys);

// The key legend of the next read: the offered keys (keyLabels) that VALIDKEYS
// and VALIDEXT still take, then the function keys served that do something
// now, as the reader's table says (F1 keys, ..., F7 new deal, F8 menu).
console::Legend readerLegend(const GameState& s, const FunctionKeys& f);

// Function keys F1..F9 and Shift-F1..Shift-F3 are served from now on.
void serveFunctionKeys(KeyReader& r);
// No function key is served (the Play Options dialog, the confirmations).
void stopServingFunctionKeys(KeyReader& r);

// Reads one accepted key into K, KEYCODE, EXTKEY (VALIDKEYS / VALIDEXT and the
// served ranges decide); refused keys beep and are ignored. The console's key
// legend is readerLegend while it waits.
void readKey(Game& g);

// readKey plus the dispatch: stops the turn arrow's blink, serves the function
// keys and reads again, clears a shown message on the table page. A confirmed
// F7 throws NewHandRequested; a confirmed F8 starts qavmenu.
void getKey(Game& g);

// The "New Hand" (F7) and "Exit to DOS" (F8) confirmations; return only when
// answered N, with function keys served again and the table page shown.
void newHandConfirmation(Game& g);
void exitConfirmation(Game& g);

// Opens kViewerPage or kTextPage (written and shown, PRINTCLR on TABLECLR, cleared).
void openPage(Game& g, int page);
// Back to the table page, written and shown as it was.
void closePage(Game& g);

}  // namespace qav
