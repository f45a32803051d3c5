// SPDX-License-Identifier: MIT
// Terminfo's own functions, behind names of the program's: the one place besides the
// reading of the description (terminal_type.cpp) that includes <term.h>, whose macros
// for every capability name (lines, clear_screen...) would clash with the program's
// own names anywhere else.
#pragma once

#include <string>

namespace morvelis::terminal {

// A capability string of the description set up now, ready to write: delays ($<5>)
// taken out, which no terminal of today needs and which would otherwise reach it as
// text. Empty when not offered.
std::string capability_text(const char* name);
// The same for a capability of one number (cuu with a count), filled in.
std::string capability_text(const char* name, int parameter);
// A number (-1: absent) and a flag of the description.
int capability_number(const char* name);
bool capability_flag(const char* name);

// `pattern`, a capability string with parameters, filled in with `values`.
std::string filled_in(const std::string& pattern, int value);
std::string filled_in(const std::string& pattern, int first, int second);

}  // namespace morvelis::terminal
