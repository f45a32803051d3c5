// SPDX-License-Identifier: MIT
// Code page 737 (Greek, with the box-drawing range of the PC) against Unicode: the
// glyph each byte of the screen model is drawn as, the byte a typed character stands
// for, and the look-alikes used where the terminal cannot show Unicode.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace morvelis::terminal {

// The glyph of a screen byte. The control bytes 0x01-0x1F and 0x7F are drawn as the
// PC shows them (☺ ☻ ♥ ... ⌂); 0x00 is a blank and 0xFF the no-break space.
char32_t cp737_glyph(std::uint8_t byte);

// The byte a typed character stands for, or nothing when code page 737 lacks it.
std::optional<std::uint8_t> cp737_byte(char32_t code_point);

// How a byte is drawn when the locale is not UTF-8: `acs` names a character of the
// curses line-drawing set ('q' a horizontal line, 'l' an upper left corner, ...) or
// is 0; `ascii` is a printable ASCII look-alike, used where there is no `acs` and
// wherever line drawing is unavailable. Greek letters become the Latin letters of the
// Greek keyboard layout, the spelling the game's texts use.
struct FallbackGlyph {
    char ascii = ' ';
    char acs = 0;
};
FallbackGlyph fallback_glyph(std::uint8_t byte);

void append_utf8(std::string& out, char32_t code_point);

}  // namespace morvelis::terminal
