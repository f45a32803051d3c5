#include "console/terminal/colours.hpp"

#include "console/terminal/curses_wide.hpp"

namespace morvelis::terminal {
namespace {

constexpr int light_grey = 7;

int foreground_of(std::uint8_t attribute) { return attribute & 0x0F; }
int background_of(std::uint8_t attribute) { return (attribute >> 4) & 0x07; }
bool blinks(std::uint8_t attribute) { return (attribute & 0x80) != 0; }

// With 8 colours the terminal has 64 pairs, pair 0 among them, and pair 0 cannot be
// chosen freely: it is light grey on black, the normal colours. The combination
// that would have number 0 (black on black) takes the free number 7.
short eight_colour_pair(int foreground, int background) {
    const int natural = foreground + 8 * background;
    if (natural == light_grey) return 0;
    if (natural == 0) return light_grey;
    return static_cast<short>(natural);
}

}  // namespace

ColourDepth choose_colour_depth(bool has_colours, int colours, int colour_pairs) {
    if (!has_colours) return ColourDepth::none;
    // Both numbers must suffice: 256 colours with only 64 pairs give eight, and 16 colours with 63
    // pairs give none.
    if (colours >= 16 && colour_pairs >= 129) return ColourDepth::sixteen;
    if (colours >= 8 && colour_pairs >= 64) return ColourDepth::eight;
    return ColourDepth::none;
}

int ansi_colour(int pc_colour) {
    static constexpr int table[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                     COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};
    return table[pc_colour & 7];
}

CellStyle cell_style(std::uint8_t attribute, ColourDepth depth) {
    const int fg = foreground_of(attribute);
    const int bg = background_of(attribute);
    CellStyle style;
    if (blinks(attribute)) style.attributes |= A_BLINK;
    switch (depth) {
        case ColourDepth::sixteen:
            // The normal colours are curses' own pair 0, white on black, which curses
            // returns the terminal to at the end of every refresh: a frame that ends
            // on a normal cell then needs no reset of the colours, and normal cells
            // need no colour sequence at all (a slide step shrinks from 38 to 4 bytes).
            style.pair = fg == light_grey && bg == 0 ? 0 : static_cast<short>(1 + fg + 16 * bg);
            break;
        case ColourDepth::eight:
            style.pair = eight_colour_pair(fg & 7, bg);
            if (fg & 8) style.attributes |= A_BOLD;
            break;
        case ColourDepth::none:
            // Anything on a coloured background is the inverse colours of the PC.
            if (bg != 0) style.attributes |= A_REVERSE;
            if (fg & 8) style.attributes |= A_BOLD;
            break;
    }
    return style;
}

int pair_count(ColourDepth depth) {
    switch (depth) {
        case ColourDepth::sixteen: return 128;
        case ColourDepth::eight: return 63;
        case ColourDepth::none: return 0;
    }
    return 0;
}

PairColours pair_colours(ColourDepth depth, short pair) {
    switch (depth) {
        case ColourDepth::sixteen: {
            const int fg = (pair - 1) % 16;
            const int bg = (pair - 1) / 16;
            return {static_cast<short>(ansi_colour(fg) + (fg & 8)), static_cast<short>(ansi_colour(bg))};
        }
        case ColourDepth::eight: {
            int natural = pair;
            if (natural == light_grey) natural = 0;
            return {static_cast<short>(ansi_colour(natural % 8)), static_cast<short>(ansi_colour(natural / 8))};
        }
        case ColourDepth::none: break;
    }
    return {};
}

}  // namespace morvelis::terminal
