// SPDX-License-Identifier: MIT
// The PC attribute byte as the pen of a terminal with 16, 8 or no colours.
#include <gtest/gtest.h>

#include <set>

#include "terminal/colours.hpp"

namespace morvelis::terminal {
namespace {

// PC colours as the ANSI colours number them (0 black, 1 red, 2 green, 3 yellow, 4 blue,
// 5 magenta, 6 cyan, 7 white).
short ansi_number(int pc) {
    static constexpr short table[8] = {0, 4, 2, 6, 1, 5, 3, 7};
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
    EXPECT_EQ(ansi_colour(0), 0);
    EXPECT_EQ(ansi_colour(1), 4);
    EXPECT_EQ(ansi_colour(3), 6);
    EXPECT_EQ(ansi_colour(4), 1);
    EXPECT_EQ(ansi_colour(6), 3);  // brown
    EXPECT_EQ(ansi_colour(7), 7);  // light grey
    EXPECT_EQ(ansi_colour(9), 4);  // the bright half has the same hue
}

TEST(SixteenColours, EveryAttributeHasItsOwnColoursAndBlinkOnlyFromBitSeven) {
    std::set<std::pair<short, short>> colours;
    for (int attribute = 0; attribute < 256; ++attribute) {
        const int fg = attribute & 0x0F;
        const int bg = (attribute >> 4) & 0x07;
        const Pen pen = pen_for(static_cast<std::uint8_t>(attribute), ColourDepth::sixteen);
        EXPECT_EQ(pen.foreground, ansi_number(fg) + (fg & 8)) << attribute;
        EXPECT_EQ(pen.background, ansi_number(bg)) << attribute;
        EXPECT_EQ(pen.blink, (attribute & 0x80) != 0) << attribute;
        EXPECT_FALSE(pen.bold || pen.reverse) << attribute;
        if (attribute < 0x80) colours.insert({pen.foreground, pen.background});
    }
    EXPECT_EQ(colours.size(), 128u);
    // The normal colours are explicit, never the terminal's own default.
    EXPECT_EQ(pen_for(0x07, ColourDepth::sixteen), (Pen{7, 0}));
}

TEST(EightColours, BrightIsBold) {
    for (int attribute = 0; attribute < 256; ++attribute) {
        const int fg = attribute & 0x0F;
        const int bg = (attribute >> 4) & 0x07;
        const Pen pen = pen_for(static_cast<std::uint8_t>(attribute), ColourDepth::eight);
        EXPECT_EQ(pen.foreground, ansi_number(fg)) << attribute;
        EXPECT_EQ(pen.background, ansi_number(bg)) << attribute;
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
