// SPDX-License-Identifier: MIT
// Turns what curses reads from the keyboard into the keystrokes of the PC keyboard the
// game knows: code page 737 bytes, and extended keys as byte 0 with a scan code.
#pragma once

#include <cstdint>
#include <optional>

#include "console/platform.hpp"

namespace morvelis::terminal {

// One result of get_wch: a character, or (function_key) a curses key code.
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

// PC scan codes of the extended keys.
namespace scan {
inline constexpr std::uint8_t up = 0x48;
inline constexpr std::uint8_t down = 0x50;
inline constexpr std::uint8_t left = 0x4B;
inline constexpr std::uint8_t right = 0x4D;
inline constexpr std::uint8_t home = 0x47;
inline constexpr std::uint8_t end = 0x4F;
inline constexpr std::uint8_t page_up = 0x49;
inline constexpr std::uint8_t page_down = 0x51;
inline constexpr std::uint8_t insert = 0x52;
inline constexpr std::uint8_t del = 0x53;
inline constexpr std::uint8_t keypad_centre = 0x4C;
inline constexpr std::uint8_t shift_tab = 0x0F;
inline constexpr std::uint8_t f1 = 0x3B;  // F1-F10 run on to 0x44
inline constexpr std::uint8_t f11 = 0x85;
inline constexpr std::uint8_t f12 = 0x86;
inline constexpr std::uint8_t shift_f1 = 0x54;  // Shift+F1-F10 run on to 0x5D
inline constexpr std::uint8_t shift_f11 = 0x87;
inline constexpr std::uint8_t shift_f12 = 0x88;
inline constexpr std::uint8_t ctrl_2 = 0x03;  // Ctrl+@: byte 0
inline constexpr std::uint8_t ctrl_left = 0x73;
inline constexpr std::uint8_t ctrl_right = 0x74;
inline constexpr std::uint8_t ctrl_end = 0x75;
inline constexpr std::uint8_t ctrl_page_down = 0x76;
inline constexpr std::uint8_t ctrl_home = 0x77;
inline constexpr std::uint8_t ctrl_page_up = 0x84;
inline constexpr std::uint8_t alt_1 = 0x78;  // Alt+1 to Alt+9, Alt+0 run on to 0x81
inline constexpr std::uint8_t alt_minus = 0x82;
inline constexpr std::uint8_t alt_equals = 0x83;
}  // namespace scan

}  // namespace morvelis::terminal
