// SPDX-License-Identifier: MIT
// Writing straight to the terminal, past curses' buffer: the frames of the frame
// writer and the last screen.
#pragma once

#include <string_view>

namespace morvelis::terminal {

// Writes all of `text` to `fd`, retrying after signals; gives up when the terminal is gone.
void write_all(int fd, std::string_view text);

}  // namespace morvelis::terminal
