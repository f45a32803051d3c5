// SPDX-License-Identifier: MIT
// Writing to the terminal: the frames of the frame writer, the strings of the
// description and the last screen, each with one write() where it can.
#pragma once

#include <string_view>

namespace morvelis::terminal {

// Writes all of `text` to `fd`, retrying after signals; gives up when the terminal is gone.
void write_all(int fd, std::string_view text);

}  // namespace morvelis::terminal
