// SPDX-License-Identifier: MIT
// Turns what curses reads from the keyboard into the keystrokes of the PC keyboard the
// game knows: code page 737 bytes, and extended keys as byte 0 with a scan code.
#pragma once

#include <cstdint>
#include <optional>

#include "console/platform.hpp"

namespace morvelis::terminal {

// One result of a curses read: a character (a byte, to the sequence decoder), or
// (function_key) a curses key code.
struct TerminalInput {
    bool function_key = false;
    std::uint32_t code = 0;
};

// The keystroke, or nothing for input the game has no key for (a character code page
// 737 lacks, an unknown function key, a resize).
std::optional<Key> decode_key(TerminalInput input);

// The Alt combination of a character as the PC keyboard gives it: byte 0 and the scan
// code of the key, for letters (either case), digits, "-" and "="; nothing for others.
std::optional<Key> alt_key(std::uint32_t character);

}  // namespace morvelis::terminal
