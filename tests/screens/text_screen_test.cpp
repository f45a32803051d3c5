// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "screens/text_screen.hpp"
#include "support/headless_platform.hpp"
#include "support/screen_assertions.hpp"

namespace morvelis::testing {
namespace {

// Draws lists of placed texts on a headless console and reads the rows back. The first test prints
// a line beforehand to show that drawing clears it, and looks for spill into rows beside the full
// ones; the second puts several texts in one row.
TEST(TextScreen, RowsFillingAllEightyColumnsLeaveTheirNeighboursInPlace) {
    HeadlessPlatform platform;
    Console console(platform);
    console.print_text("left over from before");
    const std::string full(80, '#');
    const std::string right_half(40, '#');
    // The 40 characters from column 41 end in column 80 (41 + 40 - 1), so they touch the right
    // edge as the full rows do.
    const ScreenText texts[] = {
        {3, 1, full}, {4, 1, "next row"}, {15, 1, full}, {20, 25, "after the gap"}, {23, 41, right_half},
    };
    draw_text_screen(console, texts);
    const Screen& screen = console.screen();
    EXPECT_EQ(row(screen, 1), "");
    EXPECT_EQ(row(screen, 3), full);
    EXPECT_EQ(row(screen, 4), "next row");
    EXPECT_EQ(row(screen, 15), full);
    for (int r = 16; r <= 19; ++r) EXPECT_TRUE(blank(screen, r)) << "row " << r;
    EXPECT_EQ(row(screen, 20), std::string(24, ' ') + "after the gap");
    EXPECT_EQ(row(screen, 23), std::string(40, ' ') + right_half);
    EXPECT_TRUE(blank(screen, 24));
    EXPECT_TRUE(blank(screen, 25));
}

TEST(TextScreen, TextsOfOneRowStandAtTheirColumns) {
    HeadlessPlatform platform;
    Console console(platform);
    const ScreenText texts[] = {{9, 5, "a"}, {9, 7, "bc"}, {9, 19, "text"}};
    draw_text_screen(console, texts);
    const Screen& screen = console.screen();
    // Four blanks put "a" in column 5; "bc" ends in column 8, so ten blanks lead to column 19.
    EXPECT_EQ(row(screen, 9), "    a bc          text");
}

}  // namespace
}  // namespace morvelis::testing
