// SPDX-License-Identifier: MIT
// The last screen as plain text for the shell: once curses has given the terminal
// back, the model is printed with what the terminal description offers, so the final
// screen (an error line among it) stays readable above the shell's prompt. It is text
// left in the shell, not the game: it never blinks, and it reads the same on a light
// and on a dark terminal.
#pragma once

#include <string>

#include "console/screen.hpp"
#include "console/terminal/frame_writer.hpp"

namespace morvelis::terminal {

// With colours, every row is 80 columns of the game's own colours on its explicit
// background, so the screen stands as one block whatever the terminal's theme. Without
// them, what has a coloured background is in inverse video and bright text bold, where
// the terminal has them, and the rest in its own colours. Each row ends with the
// attributes reset and a newline; blank rows at the bottom are left out, so the prompt
// follows the last line that shows something. Without UTF-8 the look-alikes are used.
std::string final_frame(const Screen& screen, bool utf8, const TerminalCapabilities& capabilities);

}  // namespace morvelis::terminal
