// The last screen as text for the shell.
#include <gtest/gtest.h>

#include "console/screen.hpp"
#include "console/terminal/final_frame.hpp"

namespace morvelis::terminal {
namespace {

void put(Screen& screen, int row, int column, std::uint8_t ch, std::uint8_t attribute) {
    screen.cell(row, column) = Cell{ch, attribute};
}

Screen sample() {
    Screen screen;
    put(screen, 1, 1, 'H', 0x07);
    put(screen, 1, 2, 'i', 0x07);
    put(screen, 1, 3, '!', 0x07);
    // Row 2 blank.
    put(screen, 3, 1, 0x98, 0x70);  // α in inverse colours
    put(screen, 3, 2, 0xC9, 0xF0);  // ╔ blinking
    put(screen, 3, 3, ' ', 0x70);   // a blank on grey still shows
    put(screen, 4, 1, 0x0F, 0x1E);  // ☼ yellow on blue
    put(screen, 4, 5, 'x', 0x08);   // dark grey, after blanks
    return screen;
}

TEST(FinalFrame, RowsWithTheirColoursUpToTheLastThatShowsSomething) {
    EXPECT_EQ(final_frame(sample(), true),
              "\x1b[0;37;40mHi!\x1b[0m\n"
              "\x1b[0m\n"
              "\x1b[0;30;47mα\x1b[0;5;30;47m╔\x1b[0;30;47m \x1b[0m\n"
              "\x1b[0;93;44m☼\x1b[0;37;40m   \x1b[0;90;40mx\x1b[0m\n");
}

TEST(FinalFrame, LookAlikesWithoutUtf8) {
    EXPECT_EQ(final_frame(sample(), false),
              "\x1b[0;37;40mHi!\x1b[0m\n"
              "\x1b[0m\n"
              "\x1b[0;30;47ma\x1b[0;5;30;47m+\x1b[0;30;47m \x1b[0m\n"
              "\x1b[0;93;44m*\x1b[0;37;40m   \x1b[0;90;40mx\x1b[0m\n");
}

TEST(FinalFrame, FullRowsAndTheLastRow) {
    Screen screen;
    for (int column = 1; column <= screen_columns; ++column) put(screen, 1, column, ' ', 0x70);
    put(screen, 25, 80, '.', 0x07);
    std::string expected = "\x1b[0;30;47m" + std::string(80, ' ') + "\x1b[0m\n";
    for (int row = 2; row <= 24; ++row) expected += "\x1b[0m\n";
    expected += "\x1b[0;37;40m" + std::string(79, ' ') + ".\x1b[0m\n";
    EXPECT_EQ(final_frame(screen, true), expected);
}

TEST(FinalFrame, BlankScreenPrintsNothing) { EXPECT_EQ(final_frame(Screen{}, true), ""); }

}  // namespace
}  // namespace morvelis::terminal
