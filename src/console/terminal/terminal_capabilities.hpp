// SPDX-License-Identifier: MIT
// The capabilities of the terminal curses has set up, read from its terminal
// description, for the frame writer.
#pragma once

#include "console/terminal/frame_writer.hpp"

namespace morvelis::terminal {

// Only while a curses session is open (it sets the description up).
TerminalCapabilities read_capabilities(ColourDepth depth);

// A capability string ready to write: delays ($<5>) taken out, which no terminal of
// today needs and which would otherwise reach it as text. Empty when not offered.
std::string capability_text(const char* name);

}  // namespace morvelis::terminal
