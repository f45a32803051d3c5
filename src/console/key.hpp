// SPDX-License-Identifier: MIT
// A keystroke of the PC keyboard, and the scan codes of its extended keys: what every
// Platform delivers and every dialogue reads.
#pragma once

#include <cstdint>

namespace morvelis {

// One keystroke: a code page 737 byte, or ch == 0 and the PC scan code of an extended key.
struct Key {
    std::uint8_t ch = 0;
    std::uint8_t scan = 0;
    friend bool operator==(const Key&, const Key&) = default;
};

constexpr Key byte_key(std::uint8_t ch) { return Key{ch, 0}; }
constexpr Key extended(std::uint8_t scan_code) { return Key{0, scan_code}; }

// The scan codes of the extended keys, as the PC's keyboard services give them.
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
inline constexpr std::uint8_t ctrl_2 = 0x03;  // Ctrl+@: byte 0

// The function keys: F1-F10 run on from each first code, F11 and F12 stand apart.
inline constexpr std::uint8_t f1 = 0x3B;
inline constexpr std::uint8_t shift_f1 = 0x54;
inline constexpr std::uint8_t ctrl_f1 = 0x5E;
inline constexpr std::uint8_t alt_f1 = 0x68;
inline constexpr std::uint8_t f11 = 0x85;
inline constexpr std::uint8_t f12 = 0x86;
inline constexpr std::uint8_t shift_f11 = 0x87;
inline constexpr std::uint8_t shift_f12 = 0x88;
inline constexpr std::uint8_t ctrl_f11 = 0x89;
inline constexpr std::uint8_t ctrl_f12 = 0x8A;
inline constexpr std::uint8_t alt_f11 = 0x8B;
inline constexpr std::uint8_t alt_f12 = 0x8C;

// The cursor and editing keys with Ctrl.
inline constexpr std::uint8_t ctrl_up = 0x8D;
inline constexpr std::uint8_t ctrl_down = 0x91;
inline constexpr std::uint8_t ctrl_left = 0x73;
inline constexpr std::uint8_t ctrl_right = 0x74;
inline constexpr std::uint8_t ctrl_home = 0x77;
inline constexpr std::uint8_t ctrl_end = 0x75;
inline constexpr std::uint8_t ctrl_page_up = 0x84;
inline constexpr std::uint8_t ctrl_page_down = 0x76;
inline constexpr std::uint8_t ctrl_insert = 0x92;
inline constexpr std::uint8_t ctrl_del = 0x93;

// ... and with Alt.
inline constexpr std::uint8_t alt_up = 0x98;
inline constexpr std::uint8_t alt_down = 0xA0;
inline constexpr std::uint8_t alt_left = 0x9B;
inline constexpr std::uint8_t alt_right = 0x9D;
inline constexpr std::uint8_t alt_home = 0x97;
inline constexpr std::uint8_t alt_end = 0x9F;
inline constexpr std::uint8_t alt_page_up = 0x99;
inline constexpr std::uint8_t alt_page_down = 0xA1;
inline constexpr std::uint8_t alt_insert = 0xA2;
inline constexpr std::uint8_t alt_del = 0xA3;

// Alt with the keys of the main block: the rows of letters 0x10-0x19, 0x1E-0x26 and
// 0x2C-0x32 (alt_letter, a to z), the row of digits 1-9 and 0 from alt_1 on, - and =.
inline constexpr std::uint8_t alt_letter[26] = {
    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
    0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C,
};
inline constexpr std::uint8_t alt_1 = 0x78;
inline constexpr std::uint8_t alt_minus = 0x82;
inline constexpr std::uint8_t alt_equals = 0x83;
}  // namespace scan

}  // namespace morvelis
