// The PC attribute byte in curses colour pairs and video attributes.
#include <gtest/gtest.h>

#include <set>

#include "console/terminal/colours.hpp"
#include "console/terminal/curses_wide.hpp"

namespace morvelis::terminal {
namespace {

constexpr unsigned blink = A_BLINK;
constexpr unsigned bold = A_BOLD;
constexpr unsigned reverse = A_REVERSE;

// PC colours in curses terms.
short curses_colour(int pc) {
    // The two orders differ in the places of red and blue: PC blue is 1 and red 4, in curses it is
    // the other way round. Masking with 7 gives a bright colour the hue of its dark one; callers
    // add the brightness themselves.
    static constexpr short table[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                       COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};
    return table[pc & 7];
}

TEST(ColourDepth, ChosenByWhatTheTerminalOffers) {
    // Without colour support the other two numbers don't matter. Sixteen foregrounds on eight
    // backgrounds take 128 pairs, so a terminal offering exactly 128 falls back to eight colours.
    EXPECT_EQ(choose_colour_depth(false, 256, 65536), ColourDepth::none);
    EXPECT_EQ(choose_colour_depth(true, 256, 65536), ColourDepth::sixteen);
    EXPECT_EQ(choose_colour_depth(true, 16, 256), ColourDepth::sixteen);
    EXPECT_EQ(choose_colour_depth(true, 16, 128), ColourDepth::eight);  // pair 0 is not free
    EXPECT_EQ(choose_colour_depth(true, 8, 64), ColourDepth::eight);
    EXPECT_EQ(choose_colour_depth(true, 8, 32), ColourDepth::none);
}

TEST(AnsiColour, PcOrderToCursesOrder) {
    EXPECT_EQ(ansi_colour(0), COLOR_BLACK);
    EXPECT_EQ(ansi_colour(1), COLOR_BLUE);
    EXPECT_EQ(ansi_colour(3), COLOR_CYAN);
    EXPECT_EQ(ansi_colour(4), COLOR_RED);
    EXPECT_EQ(ansi_colour(6), COLOR_YELLOW);  // brown
    EXPECT_EQ(ansi_colour(7), COLOR_WHITE);   // light grey
    EXPECT_EQ(ansi_colour(9), COLOR_BLUE);    // the bright half has the same hue
}

TEST(SixteenColours, EveryAttributeHasItsOwnPairWithItsColoursTheNormalOnesPairZero) {
    std::set<short> pairs;
    for (int attribute = 0; attribute < 256; ++attribute) {
        const int fg = attribute & 0x0F;
        const int bg = (attribute >> 4) & 0x07;
        const CellStyle style = cell_style(static_cast<std::uint8_t>(attribute), ColourDepth::sixteen);
        EXPECT_EQ(style.attributes, attribute & 0x80 ? blink : 0u) << attribute;
        if (fg == 7 && bg == 0) {
            EXPECT_EQ(style.pair, 0) << attribute;  // curses' own white on black
        } else {
            ASSERT_GE(style.pair, 1);
            ASSERT_LE(style.pair, pair_count(ColourDepth::sixteen));
            const PairColours colours = pair_colours(ColourDepth::sixteen, style.pair);
            EXPECT_EQ(colours.foreground, curses_colour(fg) + (fg & 8)) << attribute;
            EXPECT_EQ(colours.background, curses_colour(bg)) << attribute;
        }
        if (attribute < 0x80) pairs.insert(style.pair);
    }
    EXPECT_EQ(pairs.size(), 128u);
}

TEST(EightColours, BrightIsBoldAndNormalColoursArePairZero) {
    std::set<short> pairs;
    for (int attribute = 0; attribute < 256; ++attribute) {
        const int fg = attribute & 0x0F;
        const int bg = (attribute >> 4) & 0x07;
        const CellStyle style = cell_style(static_cast<std::uint8_t>(attribute), ColourDepth::eight);
        ASSERT_GE(style.pair, 0);
        ASSERT_LE(style.pair, pair_count(ColourDepth::eight));
        EXPECT_EQ(style.attributes, (attribute & 0x80 ? blink : 0u) | (fg & 8 ? bold : 0u)) << attribute;
        if ((fg & 7) == 7 && bg == 0) {
            EXPECT_EQ(style.pair, 0) << attribute;  // set up as light grey on black
        } else {
            const PairColours colours = pair_colours(ColourDepth::eight, style.pair);
            EXPECT_EQ(colours.foreground, curses_colour(fg)) << attribute;
            EXPECT_EQ(colours.background, curses_colour(bg)) << attribute;
        }
        pairs.insert(style.pair);
    }
    EXPECT_EQ(pairs.size(), 64u);
}

TEST(NoColours, InverseAndBold) {
    EXPECT_EQ(cell_style(0x07, ColourDepth::none), (CellStyle{0, 0}));
    EXPECT_EQ(cell_style(0x70, ColourDepth::none), (CellStyle{0, reverse}));
    EXPECT_EQ(cell_style(0xF0, ColourDepth::none), (CellStyle{0, reverse | blink}));
    EXPECT_EQ(cell_style(0x0F, ColourDepth::none), (CellStyle{0, bold}));
    EXPECT_EQ(cell_style(0x1E, ColourDepth::none), (CellStyle{0, reverse | bold}));
    EXPECT_EQ(pair_count(ColourDepth::none), 0);
}

}  // namespace
}  // namespace morvelis::terminal
