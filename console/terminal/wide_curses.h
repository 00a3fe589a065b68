// ncurses with its wide-character interface (the only way this backend uses it).
#pragma once

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <curses.h>
#include <term.h>

// term.h defines macros named after every terminfo capability (lines, columns,
// bell, ...); none of them is used here, and they clash with ordinary names.
#undef lines
#undef columns
#undef bell
#undef newline
