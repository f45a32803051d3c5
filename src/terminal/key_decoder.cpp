// SPDX-License-Identifier: MIT
#include "terminal/key_decoder.hpp"

#include "terminal/cp737.hpp"

namespace morvelis::terminal {
namespace {

std::optional<Key> character(std::uint32_t code) {
    switch (code) {
        case 0: return extended(scan::ctrl_2);
        case 10:
        case 13: return byte_key(13);
        case 8:
        case 127: return byte_key(8);
        default: break;
    }
    if (code < 0x20) return byte_key(static_cast<std::uint8_t>(code));  // Esc, Tab, Ctrl+letters
    if (auto byte = cp737_byte(static_cast<char32_t>(code))) return byte_key(*byte);
    return std::nullopt;
}

}  // namespace

std::optional<Key> alt_key(std::uint32_t character) {
    if (character >= 'a' && character <= 'z') return extended(scan::alt_letter[character - 'a']);
    if (character >= 'A' && character <= 'Z') return extended(scan::alt_letter[character - 'A']);
    if (character >= '1' && character <= '9')
        return extended(static_cast<std::uint8_t>(scan::alt_1 + character - '1'));
    if (character == '0') return extended(scan::alt_1 + 9);
    if (character == '-') return extended(scan::alt_minus);
    if (character == '=') return extended(scan::alt_equals);
    return std::nullopt;
}

std::optional<Key> decode_key(TerminalInput input) { return character(input.code); }

}  // namespace morvelis::terminal
