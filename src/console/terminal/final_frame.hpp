// The last screen as plain text for the shell: once curses has given the terminal
// back, the model is printed with SGR colours so the final screen (an error line
// among it) stays readable above the shell's prompt.
#pragma once

#include <string>

#include "console/screen.hpp"

namespace morvelis::terminal {

// Each row is written with its colours and ends in ESC[0m and a newline. Blank cells on
// black at the end of a row and blank rows at the bottom are left out, so the prompt
// follows the last line that shows something. Without UTF-8 the look-alikes are used.
std::string final_frame(const Screen& screen, bool utf8);

}  // namespace morvelis::terminal
