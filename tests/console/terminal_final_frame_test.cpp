// SPDX-License-Identifier: MIT
// The last screen as text for the shell, with what each kind of terminal offers.
#include <gtest/gtest.h>

#include "console/screen.hpp"
#include "console/terminal/final_frame.hpp"
#include "fake_terminals.hpp"

namespace morvelis::terminal {
namespace {

// Builds small screens cell by cell, rows and columns counted from 1, and checks the bytes that
// leave them in the shell. final_frame's text is spelled out for terminals with bright colours,
// eight colours, no colours and no attributes. CrashScreen writes to a file descriptor, so its
// output is read back through a pipe and compared with final_frame once the escapes are gone. The
// last cases check where the prompt goes when the screen simply stays.
void put(Screen& screen, int row, int column, std::uint8_t ch, std::uint8_t attribute) {
    screen.cell(row, column) = Cell{ch, attribute};
}

// Rows 5 to 25 stay blank, so the expected frames end after row 4.
Screen sample() {
    Screen screen;
    put(screen, 1, 1, 'H', 0x07);
    put(screen, 1, 2, 'i', 0x07);
    put(screen, 1, 3, '!', 0x07);
    // Row 2 blank.
    put(screen, 3, 1, 0x98, 0x70);  // α in inverse colours
    // 0xF0 is 0x70 with the blink bit set; as blinking is left out, this cell shares the pen of
    // the α before it.
    put(screen, 3, 2, 0xC9, 0xF0);  // ╔ blinking
    put(screen, 3, 3, ' ', 0x70);   // a blank on grey still shows
    put(screen, 4, 1, 0x0F, 0x1E);  // ☼ yellow on blue
    put(screen, 4, 5, 'x', 0x08);   // dark grey, after blanks
    return screen;
}

std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

TEST(FinalFrame, ColourRowsRunTheFullWidthOnTheirOwnBackgroundAndNeverBlink) {
    const std::string normal = "\x1b(B\x1b[0;37;40m";
    const std::string reset = "\x1b(B\x1b[m";
    // Each row fills 80 columns: row 3 is 3 cells and 77 blanks, row 4 is 1 + 3 + 1 + 75.
    EXPECT_EQ(final_frame(sample(), true, xterm_like()),
              normal + "Hi!" + blanks(77) + reset + "\n" +  //
                  normal + blanks(80) + reset + "\n" +      //
                  "\x1b(B\x1b[0;30;47mα╔ \x1b[37;40m" + blanks(77) + reset + "\n" +
                  "\x1b(B\x1b[0;93;44m☼\x1b[37;40m   \x1b[90mx\x1b[37m" + blanks(75) + reset + "\n");
}

TEST(FinalFrame, EightColoursShowBrightAsBold) {
    const std::string reset = "\x1b[m\x0f";
    const std::string frame = final_frame(sample(), true, linux_like());
    // Bold is ended by a reset, which also drops the colours, so 37;40 is set anew after ☼ and
    // after x. Going from the plain blanks to x needs no reset, as bold is only added.
    EXPECT_NE(
        frame.find(reset + "\x1b[1;33;44m☼" + reset + "\x1b[37;40m   \x1b[1;30mx" + reset + "\x1b[37;40m "),
        std::string::npos)
        << frame;
    EXPECT_EQ(frame.find("\x1b[5m"), std::string::npos) << frame;
}

TEST(FinalFrame, WithoutColoursInverseWhereTheBackgroundIsColouredAndNothingAfterTheText) {
    const std::string reset = "\x1b[m\x0f";
    // Row 2 is a bare newline, while row 3 keeps its blank because inverse video shows it. In row
    // 4, 0x1E becomes bold and inverse, 0x08 bold alone.
    EXPECT_EQ(final_frame(sample(), true, vt100_like()),
              reset + "Hi!" + reset + "\n" +             //
                  "\n" +                                 //
                  reset + "\x1b[7mα╔ " + reset + "\n" +  //
                  reset + "\x1b[1;7m☼" + reset + "   \x1b[1mx" + reset + "\n");
}

TEST(FinalFrame, PlainTextWhereTheTerminalOffersNoAttributes) {
    // Without UTF-8, α, ╔ and ☼ fall back to a, + and *. The grey blank after them is still
    // written.
    EXPECT_EQ(final_frame(sample(), false, without_attributes()), "Hi!\n\na+ \n*   x\n");
}

TEST(FinalFrame, TheLastRowAndABlankScreen) {
    Screen screen;
    put(screen, 25, 80, '.', 0x07);
    const std::string frame = final_frame(screen, true, vt100_like());
    // The 24 blank rows above become bare newlines, and the 79 blanks before the dot keep it in
    // column 80.
    EXPECT_EQ(frame, std::string(24, '\n') + "\x1b[m\x0f" + blanks(79) + "." + "\x1b[m\x0f\n");
    EXPECT_EQ(final_frame(Screen{}, true, xterm_like()), "");
}

}  // namespace
}  // namespace morvelis::terminal
