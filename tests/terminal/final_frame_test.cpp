// SPDX-License-Identifier: MIT
// The last screen as text for the shell, with what each kind of terminal offers.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <tuple>

#include <fcntl.h>
#include <unistd.h>

#include "console/screen.hpp"
#include "fake_terminals.hpp"
#include "terminal/final_frame.hpp"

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

std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

TEST(FinalFrame, ColourRowsRunTheFullWidthOnTheirOwnBackgroundAndNeverBlink) {
    const std::string normal = "\x1b(B\x1b[0;37;40m";
    const std::string reset = "\x1b(B\x1b[m";
    EXPECT_EQ(final_frame(sample(), true, xterm_like()),
              normal + "Hi!" + blanks(77) + reset + "\n" +  //
                  normal + blanks(80) + reset + "\n" +      //
                  "\x1b(B\x1b[0;30;47mα╔ \x1b[37;40m" + blanks(77) + reset + "\n" +
                  "\x1b(B\x1b[0;93;44m☼\x1b[37;40m   \x1b[90mx\x1b[37m" + blanks(75) + reset + "\n");
}

TEST(FinalFrame, EightColoursShowBrightAsBold) {
    const std::string reset = "\x1b[m\x0f";
    const std::string frame = final_frame(sample(), true, linux_like());
    EXPECT_NE(
        frame.find(reset + "\x1b[1;33;44m☼" + reset + "\x1b[37;40m   \x1b[1;30mx" + reset + "\x1b[37;40m "),
        std::string::npos)
        << frame;
    EXPECT_EQ(frame.find("\x1b[5m"), std::string::npos) << frame;
}

TEST(FinalFrame, WithoutColoursInverseWhereTheBackgroundIsColouredAndNothingAfterTheText) {
    const std::string reset = "\x1b[m\x0f";
    EXPECT_EQ(final_frame(sample(), true, vt100_like()),
              reset + "Hi!" + reset + "\n" +             //
                  "\n" +                                 //
                  reset + "\x1b[7mα╔ " + reset + "\n" +  //
                  reset + "\x1b[1;7m☼" + reset + "   \x1b[1mx" + reset + "\n");
}

TEST(FinalFrame, PlainTextWhereTheTerminalOffersNoAttributes) {
    EXPECT_EQ(final_frame(sample(), false, without_attributes()), "Hi!\n\na+ \n*   x\n");
}

TEST(FinalFrame, TheLastRowAndABlankScreen) {
    Screen screen;
    put(screen, 25, 80, '.', 0x07);
    const std::string frame = final_frame(screen, true, vt100_like());
    EXPECT_EQ(frame, std::string(24, '\n') + "\x1b[m\x0f" + blanks(79) + "." + "\x1b[m\x0f\n");
    EXPECT_EQ(final_frame(Screen{}, true, xterm_like()), "");
}

// What a crash handler writes with `crash` for `screen`, read back through a pipe.
std::string written_on_crash(const CrashScreen& crash, const Screen& screen, int terminal_rows = 25) {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) return "pipe failed";
    crash.write_to(ends[1], screen, terminal_rows);
    ::close(ends[1]);
    std::string out;
    char buffer[4096];
    for (ssize_t n; (n = ::read(ends[0], buffer, sizeof buffer)) > 0;)
        out.append(buffer, static_cast<std::size_t>(n));
    ::close(ends[0]);
    return out;
}

// The text a terminal would show: every escape sequence (ESC, the bytes up to and
// including a letter) and shift byte taken out.
std::string without_escapes(const std::string& bytes) {
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\x1b') {
            ++i;
            while (i < bytes.size() && !std::isalpha(static_cast<unsigned char>(bytes[i]))) ++i;
        } else if (bytes[i] != '\x0f') {
            out += bytes[i];
        }
    }
    return out;
}

TEST(CrashScreen, PrintsTheFinalFrameWithEachPenFromAReset) {
    const std::string normal = "\x1b(B\x1b[0;37;40m";
    const std::string reset = "\x1b(B\x1b[m";
    EXPECT_EQ(written_on_crash(CrashScreen(xterm_like(), true, false), sample()),
              normal + "Hi!" + blanks(77) + reset + "\n" +  //
                  normal + blanks(80) + reset + "\n" +      //
                  "\x1b(B\x1b[0;30;47mα╔ " + normal + blanks(77) + reset + "\n" + "\x1b(B\x1b[0;93;44m☼" +
                  normal + "   \x1b(B\x1b[0;90;40mx" + normal + blanks(75) + reset + "\n");
}

TEST(CrashScreen, ShowsWhatTheFinalFrameShowsOnEveryKindOfTerminal) {
    Screen full;
    for (int row = 1; row <= screen_rows; ++row) {
        for (int column = 1; column <= screen_columns; ++column) {
            put(full, row, column, static_cast<std::uint8_t>(row * 80 + column),
                static_cast<std::uint8_t>(row * 7 + column));
        }
    }
    for (const auto& [name, caps, utf8] :
         {std::tuple{"xterm", xterm_like(), true}, std::tuple{"linux", linux_like(), true},
          std::tuple{"vt100", vt100_like(), true}, std::tuple{"plain", without_attributes(), false}}) {
        SCOPED_TRACE(name);
        for (const Screen& screen : {sample(), full, Screen{}}) {
            const std::string crash = written_on_crash(CrashScreen(caps, utf8, false), screen);
            EXPECT_EQ(without_escapes(crash), without_escapes(final_frame(screen, utf8, caps)));
            EXPECT_EQ(crash.find("\x1b[5m"), std::string::npos);
        }
    }
}

struct PromptCase {
    const char* name;
    int last_row;  // the last row that shows something, 0 for none
    int terminal_rows;
    const char* written;
};

const PromptCase prompt_cases[] = {
    {"BlankScreen", 0, 25, "\x1b[1;1H"},
    {"BelowTheLastRowShown", 22, 25, "\x1b[23;1H"},
    {"OnALargerTerminal", 10, 50, "\x1b[11;1H"},
    {"ScreenToTheLastRow", 25, 25, "\x1b[25;1H\n"},
    {"TwentyFourRowsFull", 24, 24, "\x1b[24;1H\n"},
};

class WithoutAlternateScreen : public ::testing::TestWithParam<PromptCase> {};

TEST_P(WithoutAlternateScreen, TheScreenStaysAndThePromptGoesBelowIt) {
    const PromptCase& c = GetParam();
    Screen screen;
    if (c.last_row > 0) put(screen, c.last_row, 40, 'x', 0x07);
    const PromptPlace place = prompt_place(screen, ColourDepth::eight, c.terminal_rows);
    EXPECT_EQ(written_on_crash(CrashScreen(linux_like(), true, true), screen, c.terminal_rows), c.written);
    EXPECT_EQ(linux_like().move_to(place.row, 0) + (place.scroll ? "\n" : ""), c.written);
}

INSTANTIATE_TEST_SUITE_P(Rows, WithoutAlternateScreen, ::testing::ValuesIn(prompt_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace morvelis::terminal
