// SPDX-License-Identifier: MIT
// The one way this folder includes curses: the wide-character interface, and real
// functions instead of the short macros (erase, move, clear...) that would clash
// with C++ member names.
#pragma once

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#ifndef NCURSES_NOMACROS
#define NCURSES_NOMACROS 1
#endif

// Not term.h: it defines every capability name (lines, cursor_visible...) as a macro.
#include <curses.h>
