// SPDX-License-Identifier: MIT
// Turns a character typed on the terminal into the keystroke of the PC keyboard the
// game knows: a code page 737 byte, or an extended key as byte 0 with a scan code.
#pragma once

#include <cstdint>
#include <optional>

#include "console/platform.hpp"

namespace morvelis::terminal {

// A character read from the terminal: a byte, to the sequence decoder, or a character
// of the locale it assembled.
struct TerminalInput {
    std::uint32_t code = 0;
};

// The keystroke, or nothing for a character the game has no key for (one code page
// 737 lacks).
std::optional<Key> decode_key(TerminalInput input);

// The Alt combination of a character as the PC keyboard gives it: byte 0 and the scan
// code of the key, for letters (either case), digits, "-" and "="; nothing for others.
std::optional<Key> alt_key(std::uint32_t character);

}  // namespace morvelis::terminal
