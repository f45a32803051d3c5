// SPDX-License-Identifier: MIT
#include "terminal/colours.hpp"

namespace morvelis::terminal {

ColourDepth choose_colour_depth(bool has_colours, int colours, int colour_pairs) {
    if (!has_colours) return ColourDepth::none;
    if (colours >= 16 && colour_pairs >= 129) return ColourDepth::sixteen;
    if (colours >= 8 && colour_pairs >= 64) return ColourDepth::eight;
    return ColourDepth::none;
}

int ansi_colour(int pc_colour) {
    // black, red, green, yellow, blue, magenta, cyan, white
    static constexpr int table[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    return table[pc_colour & 7];
}

Pen pen_for(std::uint8_t attribute, ColourDepth depth) {
    const int fg = attribute & 0x0F;
    const int bg = (attribute >> 4) & 0x07;
    Pen pen;
    pen.blink = (attribute & 0x80) != 0;
    switch (depth) {
        case ColourDepth::sixteen:
            pen.foreground = static_cast<short>(ansi_colour(fg) + (fg & 8));
            pen.background = static_cast<short>(ansi_colour(bg));
            break;
        case ColourDepth::eight:
            pen.foreground = static_cast<short>(ansi_colour(fg));
            pen.background = static_cast<short>(ansi_colour(bg));
            pen.bold = (fg & 8) != 0;
            break;
        case ColourDepth::none:
            // Anything on a coloured background is the inverse colours of the PC.
            pen.reverse = bg != 0;
            pen.bold = (fg & 8) != 0;
            break;
    }
    return pen;
}

}  // namespace morvelis::terminal
