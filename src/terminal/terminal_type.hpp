// SPDX-License-Identifier: MIT
// Whether the terminal named by TERM can show the game, and whether the process has the
// file descriptors it needs, so that each refusal is one line of the program's own that
// names the cause. The description is read once, before anything is written to the
// terminal, and stays set up for the program's life.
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
// Reads the description of TERM and sets it up for terminfo's strings; throws
// TerminalStartError when TERM is unset, too long to name a terminal, names no known
// terminal, a generic type (such as "unknown") or a terminal that cannot place its
// cursor, or when the description cannot be read for lack of memory or of file
// descriptors. Writes nothing to the terminal.
void read_terminal_description();

// EMFILE when the process cannot open one more file for its limit of open files,
// ENFILE for the system's, else 0.
int file_descriptor_shortage();
// The refusal for `shortage`, naming the limit.
std::string too_many_open_files(int shortage);

}  // namespace morvelis::terminal
