// SPDX-License-Identifier: MIT
// The PC attribute byte as the pen of a terminal with 16, 8 or no colours.
#include <gtest/gtest.h>

#include <set>

#include "terminal/colours.hpp"
#include "terminal/curses_wide.hpp"

namespace morvelis::terminal {
namespace {

// PC colours in curses terms.
short curses_colour(int pc) {
    static constexpr short table[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                       COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};
    return table[pc & 7];
}

TEST(ColourDepth, ChosenByWhatTheTerminalOffers) {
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

TEST(SixteenColours, EveryAttributeHasItsOwnColoursAndBlinkOnlyFromBitSeven) {
    std::set<std::pair<short, short>> colours;
    for (int attribute = 0; attribute < 256; ++attribute) {
        const int fg = attribute & 0x0F;
        const int bg = (attribute >> 4) & 0x07;
        const Pen pen = pen_for(static_cast<std::uint8_t>(attribute), ColourDepth::sixteen);
        EXPECT_EQ(pen.foreground, curses_colour(fg) + (fg & 8)) << attribute;
        EXPECT_EQ(pen.background, curses_colour(bg)) << attribute;
        EXPECT_EQ(pen.blink, (attribute & 0x80) != 0) << attribute;
        EXPECT_FALSE(pen.bold || pen.reverse) << attribute;
        if (attribute < 0x80) colours.insert({pen.foreground, pen.background});
    }
    EXPECT_EQ(colours.size(), 128u);
    // The normal colours are explicit, never the terminal's own default.
    EXPECT_EQ(pen_for(0x07, ColourDepth::sixteen), (Pen{COLOR_WHITE, COLOR_BLACK}));
}

TEST(EightColours, BrightIsBold) {
    for (int attribute = 0; attribute < 256; ++attribute) {
        const int fg = attribute & 0x0F;
        const int bg = (attribute >> 4) & 0x07;
        const Pen pen = pen_for(static_cast<std::uint8_t>(attribute), ColourDepth::eight);
        EXPECT_EQ(pen.foreground, curses_colour(fg)) << attribute;
        EXPECT_EQ(pen.background, curses_colour(bg)) << attribute;
        EXPECT_EQ(pen.bold, (fg & 8) != 0) << attribute;
        EXPECT_EQ(pen.blink, (attribute & 0x80) != 0) << attribute;
        EXPECT_FALSE(pen.reverse) << attribute;
    }
}

TEST(NoColours, InverseAndBold) {
    const Pen plain{};
    EXPECT_EQ(pen_for(0x07, ColourDepth::none), plain);
    EXPECT_EQ(pen_for(0x70, ColourDepth::none), (Pen{-1, -1, false, false, true}));
    EXPECT_EQ(pen_for(0xF0, ColourDepth::none), (Pen{-1, -1, true, false, true}));
    EXPECT_EQ(pen_for(0x0F, ColourDepth::none), (Pen{-1, -1, false, true, false}));
    EXPECT_EQ(pen_for(0x1E, ColourDepth::none), (Pen{-1, -1, false, true, true}));
}

}  // namespace
}  // namespace morvelis::terminal
