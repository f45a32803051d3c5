// SPDX-License-Identifier: MIT
// The PC attribute byte (bits 0-3 foreground, 4-6 background, 7 blink) in terminal
// terms: the colours and video attributes of a pen, for terminals with 16, 8 or no
// colours.
#pragma once

#include <cstdint>

namespace morvelis::terminal {

enum class ColourDepth {
    none,     // monochrome: inverse and bold only
    eight,    // 8 colours; bright foregrounds are bold
    sixteen,  // 16 colours: bright foregrounds are colours 8-15
};

// What the terminal offers decides the depth: 16 colours need 129 pairs (every
// foreground on every background), 8 colours need 64.
ColourDepth choose_colour_depth(bool has_colours, int colours, int colour_pairs);

// The colour of the ANSI/curses palette (0 black, 1 red, 2 green, 3 yellow, 4 blue,
// 5 magenta, 6 cyan, 7 white) for PC colour 0-7, whose order is black, blue, green,
// cyan, red, magenta, brown, light grey.
int ansi_colour(int pc_colour);

// What the terminal is set to draw with. Colours are terminal colour numbers, -1 for
// the terminal's own default (only ever after a reset, or without colours).
struct Pen {
    short foreground = -1;
    short background = -1;
    bool blink = false;
    bool bold = false;
    bool reverse = false;
    friend bool operator==(const Pen&, const Pen&) = default;
};
Pen pen_for(std::uint8_t attribute, ColourDepth depth);

}  // namespace morvelis::terminal
