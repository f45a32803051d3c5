// SPDX-License-Identifier: MIT
// Whether the terminal named by TERM can show the game, and whether the process has the
// file descriptors it needs, so that each refusal is one line of the program's own that
// names the cause. The description is read once, by curses as it starts, where it can
// start; only when it cannot (and in the background, where it may not yet) is it read
// again here to tell why.
#pragma once

#include <string>
#include <string_view>

namespace morvelis::terminal {

// `text` as it may be shown on a terminal: printable ASCII stays, a backslash and a
// double quote get a backslash, every other byte becomes an escape (\e, \a, \n, \xNN),
// so a hostile value cannot move the cursor, retitle the window or clear the screen.
std::string escaped_for_message(std::string_view text);

// Throws TerminalStartError when TERM is unset or empty.
void check_terminal_type_set();
// Reads the description of TERM and throws TerminalStartError when TERM is unset, too
// long to name a terminal, names no known terminal or a terminal that cannot place its
// cursor, or when the description cannot be read for lack of memory or of file
// descriptors. Not while a curses screen is open: it lets go of the description set up.
void check_terminal_type();
// Throws TerminalStartError when the description curses has set up cannot place the
// cursor.
void check_cursor_placement();

// EMFILE when the process cannot open one more file for its limit of open files,
// ENFILE for the system's, else 0.
int file_descriptor_shortage();
// The refusal for `shortage`, naming the limit.
std::string too_many_open_files(int shortage);

}  // namespace morvelis::terminal
