// The PC attribute byte (bits 0-3 foreground, 4-6 background, 7 blink) in curses terms:
// a colour pair and video attributes, for terminals with 16, 8 or no colours.
#pragma once

#include <cstdint>

namespace morvelis::terminal {

enum class ColourDepth {
    none,     // monochrome: inverse and bold only
    eight,    // 8 colours; bright foregrounds are bold; pair 0 is light grey on black
    sixteen,  // 16 colours: bright foregrounds are colours 8-15; light grey on black is pair 0
};

// What the terminal offers decides the depth: 16 colours need 129 pairs (pairs 1-128
// are every foreground on every background), 8 colours need 64.
ColourDepth choose_colour_depth(bool has_colours, int colours, int colour_pairs);

// The colour of the ANSI/curses palette (0 black, 1 red, 2 green, 3 yellow, 4 blue,
// 5 magenta, 6 cyan, 7 white) for PC colour 0-7, whose order is black, blue, green,
// cyan, red, magenta, brown, light grey.
int ansi_colour(int pc_colour);

struct CellStyle {
    short pair = 0;
    unsigned attributes = 0;  // curses A_* bits
    friend bool operator==(const CellStyle&, const CellStyle&) = default;
};
CellStyle cell_style(std::uint8_t attribute, ColourDepth depth);

// The pairs to set up (1 to pair_count), and the curses colours of each.
int pair_count(ColourDepth depth);
struct PairColours {
    short foreground = 0;
    short background = 0;
    friend bool operator==(const PairColours&, const PairColours&) = default;
};
PairColours pair_colours(ColourDepth depth, short pair);

}  // namespace morvelis::terminal
