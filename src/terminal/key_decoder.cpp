// SPDX-License-Identifier: MIT
#include "terminal/key_decoder.hpp"

#include "terminal/cp737.hpp"
#include "terminal/curses_wide.hpp"

namespace morvelis::terminal {
namespace {

std::optional<Key> function_key(std::uint32_t code) {
    switch (code) {
        case KEY_UP: return extended(scan::up);
        case KEY_DOWN: return extended(scan::down);
        case KEY_LEFT: return extended(scan::left);
        case KEY_RIGHT: return extended(scan::right);
        case KEY_HOME:
        case KEY_A1: return extended(scan::home);
        case KEY_END:
        case KEY_C1: return extended(scan::end);
        case KEY_PPAGE:
        case KEY_A3: return extended(scan::page_up);
        case KEY_NPAGE:
        case KEY_C3: return extended(scan::page_down);
        case KEY_B2: return extended(scan::keypad_centre);
        case KEY_IC: return extended(scan::insert);
        case KEY_DC: return extended(scan::del);
        case KEY_BTAB: return extended(scan::shift_tab);
        case KEY_ENTER: return byte_key(13);
        case KEY_BACKSPACE: return byte_key(8);
        default: break;
    }
    // Terminals report Shift+F1 to Shift+F12 as F13 to F24.
    if (code >= static_cast<std::uint32_t>(KEY_F(1)) && code <= static_cast<std::uint32_t>(KEY_F(24))) {
        const int n = static_cast<int>(code) - KEY_F(0);
        if (n <= 10) return extended(static_cast<std::uint8_t>(scan::f1 + n - 1));
        if (n == 11) return extended(scan::f11);
        if (n == 12) return extended(scan::f12);
        if (n <= 22) return extended(static_cast<std::uint8_t>(scan::shift_f1 + n - 13));
        return extended(n == 23 ? scan::shift_f11 : scan::shift_f12);
    }
    return std::nullopt;  // KEY_RESIZE, mouse events, keys the PC has no code for
}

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

std::optional<Key> decode_key(TerminalInput input) {
    return input.function_key ? function_key(input.code) : character(input.code);
}

}  // namespace morvelis::terminal
